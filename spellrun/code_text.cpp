/*
 * Tells code, SQL, paths and people's names apart from prose by the shape of the text alone.
 * LooksLikeVbStatement cuts a text in capitals into tokens and runs a recursive parser over them,
 * which must use up all the tokens for the answer to be yes. The other checks do not use the
 * parser: some look at the characters around a word, given by its offset in a piece of text, and
 * others read the source line a string stands in. StandsAsName splits the piece at blanks and
 * weighs the neighbouring words. No function keeps state between calls, so they can be asked in
 * any order.
 */
#include "spellrun/code_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

enum class Tok { Name, Number, String, Op, Open, Close, Comma, Dot, Colon, Hash, Other };

// Number and String tokens carry an empty text, since the parser asks only for their kind. The
// view points into the string given to Tokens, which must live as long as the tokens do.
struct Token {
    Tok kind;
    QStringView text; // names in capitals, for keyword tests (a view of the text in capitals)
};

bool IsNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The tokens of s, which is in capitals; their texts are views of it.
std::vector<Token> Tokens(const QString& s) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (IsNameStart(c)) {
            qsizetype j = i;
            // The mark after a name is taken as its suffix only if no name character follows. In
            // "RS!NAME" the "!" is therefore left to become a Dot token, and in "A&B" the "&"
            // stays an operator.
            while (j < n && IsNameChar(s[j]))
                ++j;
            // A type suffix: Left$, count%, total&.
            if (j < n && QStringLiteral("$%&!#@").contains(s[j]) &&
                (j + 1 == n || !IsNameChar(s[j + 1])))
                ++j;
            // The suffix is part of the text, so a name written with one equals no keyword.
            tokens.push_back({Tok::Name, QStringView(s).mid(i, j - i)});
            i = j;
        } else if (c.isDigit() ||
                   (c == QLatin1Char('&') && i + 1 < n &&
                    (s[i + 1] == QLatin1Char('H') || s[i + 1] == QLatin1Char('h')))) {
            // Starts past the first digit or the "&" of a hexadecimal number, so "1.5" and "&HFF"
            // are one token each. Letters straight after digits are swallowed too.
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('.')))
                ++j;
            tokens.push_back({Tok::Number, {}});
            i = j;
        } else if (c == QLatin1Char('"')) {
            qsizetype j = s.indexOf(QLatin1Char('"'), i + 1);
            // A string with no closing quote takes the rest of the text.
            j = j < 0 ? n : j + 1;
            tokens.push_back({Tok::String, {}});
            i = j;
        } else if (c == QLatin1Char('\'')) {
            break; // a remark of its own
        } else {
            Tok kind = Tok::Other;
            QStringView text = QStringView(s).mid(i, 1);
            if (QStringLiteral("=<>+-*/\\^&").contains(c)) {
                kind = Tok::Op;
                // For "<>", "<=" and ">=" the index moves on once here and once after the token is
                // stored, so both characters are used up. The parser can then tell "=" from "<="
                // by the text alone, as both have the kind Op.
                const QStringView two = QStringView(s).mid(i, 2);
                if (i + 1 < n && (two == QLatin1String("<>") || two == QLatin1String("<=") ||
                                  two == QLatin1String(">=")))
                    text = QStringView(s).mid(i++, 2);
            } else if (c == QLatin1Char('(')) {
                kind = Tok::Open;
            } else if (c == QLatin1Char(')')) {
                kind = Tok::Close;
            } else if (c == QLatin1Char(',')) {
                kind = Tok::Comma;
            } else if (c == QLatin1Char('.') || c == QLatin1Char('!')) {
                // "rs!Name" reaches a member as "rs.Name" does, so the parser need not tell the
                // two marks apart.
                kind = Tok::Dot;
            } else if (c == QLatin1Char(':')) {
                kind = Tok::Colon;
            } else if (c == QLatin1Char('#')) {
                kind = Tok::Hash;
            }
            tokens.push_back({kind, text});
            ++i;
        }
    }
    return tokens;
}

// A recursive parser of one statement of Visual Basic over the tokens, from a position.
class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens) : t(tokens) {}

    // Statements parted by colons; a colon at the very end is allowed. Many branches of Statement
    // return without checking what follows them, and the final test here catches what they leave.
    // "Call me later today" reads as a call of ME with LATER, TODAY is left over, and the text is
    // refused.
    bool Statements() {
        do {
            if (!Statement())
                return false;
        } while (Accept(Tok::Colon) && p < t.size());
        return p == t.size();
    }

private:
    // Held by reference, so the caller's vector must outlive the parser.
    const std::vector<Token>& t;
    // The next token to read. A method that fails does not put it back, so after a false it may
    // stand past tokens already taken.
    std::size_t p = 0;

    bool At(Tok kind) const { return p < t.size() && t[p].kind == kind; }
    // The word must be given in capitals, as the tokens are.
    bool AtWord(const char* word) const {
        return At(Tok::Name) && t[p].text == QLatin1String(word);
    }
    bool Accept(Tok kind) {
        if (!At(kind))
            return false;
        ++p;
        return true;
    }
    bool AcceptWord(const char* word) {
        if (!AtWord(word))
            return false;
        ++p;
        return true;
    }
    // A colon ends a statement just as the end of the tokens does; it is not taken here but left
    // for Statements.
    bool AtEnd() const { return p == t.size() || At(Tok::Colon); }
    // Takes one token at most, the first that matches.
    bool AcceptAny(std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (AcceptWord(w))
                return true;
        return false;
    }

    // A name, a member of it, an element of it or a call: a.b!c(1).d
    bool Target(bool* compound = nullptr) {
        // A leading dot is only looked at here and taken by the loop below, so ".Caption" inside a
        // With block is a target too. A dot with nothing after it is refused.
        if (!Accept(Tok::Name) && !(At(Tok::Dot) && p + 1 < t.size()))
            return false;
        // Tells a plain name from one with a member or brackets. Statement needs this to keep two
        // words of prose from passing as a call.
        bool joined = false;
        while (true) {
            if (Accept(Tok::Dot)) {
                if (!Accept(Tok::Name))
                    return false;
                joined = true;
            } else if (Accept(Tok::Open)) {
                if (!Arguments() || !Accept(Tok::Close))
                    return false;
                joined = true;
            } else {
                break;
            }
        }
        if (compound)
            *compound = joined;
        return true;
    }

    // Serves calls, array bounds and the parameters of procedures alike, hence the "As" and "To"
    // after an expression. The closing bracket is left for the caller, which must take it.
    bool Arguments() {
        if (At(Tok::Close))
            return true;
        do {
            AcceptAny({"BYVAL", "BYREF", "OPTIONAL"});
            // An argument left out, as in "Foo(, 2)". The continue goes to the loop's own test,
            // which takes the comma and moves on to the next argument.
            if (At(Tok::Comma) || At(Tok::Close))
                continue;
            if (!Expression())
                return false;
            if (AcceptWord("AS") && !Type())
                return false;
            if (AcceptWord("TO") && !Expression())
                return false;
        } while (Accept(Tok::Comma));
        return true;
    }

    // The type may be qualified by its library, as Target follows the dots.
    bool Type() {
        AcceptWord("NEW");
        return Target();
    }

    // A prefix is taken before each recursive call, so a chain such as "Not -x" uses up a token at
    // every level and must end. "#1", a file number, is a Hash and then a Number.
    bool Primary() {
        if (Accept(Tok::Number) || Accept(Tok::String))
            return true;
        if (Accept(Tok::Hash))
            return Primary();
        if (Accept(Tok::Op)) // a sign
            return Primary();
        if (AcceptAny({"NOT", "NEW", "ADDRESSOF", "TYPEOF"}))
            return Primary();
        if (Accept(Tok::Open)) {
            if (!Expression())
                return false;
            // A list in brackets is allowed for coordinates. In "Me.Line (0, 0)-(9, 9)" Target
            // takes the first pair as arguments, the minus is read as a sign, and the second pair
            // arrives here.
            while (Accept(Tok::Comma))
                if (!Expression())
                    return false;
            return Accept(Tok::Close);
        }
        return Target();
    }

    // Operands and operators in turn, without precedence: only whether the text has the form of an
    // expression matters, not how it would be grouped.
    bool Expression() {
        if (!Primary())
            return false;
        while (Accept(Tok::Op) ||
               AcceptAny({"AND", "OR", "XOR", "MOD", "LIKE", "IS", "EQV", "IMP"}))
            if (!Primary())
                return false;
        return true;
    }

    // An expression with at least one operator in it: a > b, Not x = 1.
    bool Condition() {
        // Looks back over the tokens the expression used. Only signs count as operators, not
        // words: "you and me" is an expression but no condition, as AND is a Name token.
        const std::size_t from = p;
        if (!Expression())
            return false;
        for (std::size_t k = from; k < p; ++k)
            if (t[k].kind == Tok::Op)
                return true;
        return false;
    }

    bool ExpressionList() {
        do {
            if (!Expression())
                return false;
        } while (Accept(Tok::Comma));
        return true;
    }

    // Dim a(1 To 2) As Long, b As New Foo
    bool Declarations() {
        AcceptWord("WITHEVENTS");
        do {
            if (!Accept(Tok::Name))
                return false;
            // Once a bracket is opened its contents and its end are required, while a name without
            // brackets goes straight on. Empty brackets, as for a dynamic array, pass because
            // Arguments accepts them.
            if (Accept(Tok::Open) && (!Arguments() || !Accept(Tok::Close)))
                return false;
            if (AcceptWord("AS") && !Type())
                return false;
            if (Accept(Tok::Op) && !Expression()) // Const x = 1
                return false;
        } while (Accept(Tok::Comma));
        return AtEnd();
    }

    bool Procedure() {
        // PROPERTY is still the current token here, as Statement only looks at it, whereas SUB and
        // FUNCTION have been taken already. Get, Let or Set must follow it.
        if (AcceptWord("PROPERTY") && !AcceptAny({"GET", "LET", "SET"}))
            return false;
        if (!Accept(Tok::Name))
            return false;
        // The library and alias of a Declare, both of which must be string literals.
        if (AcceptWord("LIB")) {
            if (!Accept(Tok::String))
                return false;
            if (AcceptWord("ALIAS") && !Accept(Tok::String))
                return false;
        }
        // The brackets are required even when empty, so "function name" in prose is no procedure.
        if (!Accept(Tok::Open) || !Arguments() || !Accept(Tok::Close))
            return false;
        if (AcceptWord("AS") && !Type())
            return false;
        return AtEnd();
    }

    // Keywords are tried first, and a branch whose keyword matched always returns its own answer.
    // A text that starts with a keyword is therefore never tried as an assignment or a call.
    bool Statement() {
        const std::size_t start = p;
        if (AcceptAny({"DIM", "REDIM", "STATIC", "CONST"})) {
            AcceptWord("PRESERVE");
            return Declarations();
        }
        if (AcceptAny({"PRIVATE", "PUBLIC", "GLOBAL", "FRIEND"})) {
            if (AcceptWord("DECLARE"))
                return AcceptAny({"FUNCTION", "SUB"}) && Procedure();
            if (AcceptAny({"SUB", "FUNCTION"}) || AtWord("PROPERTY"))
                return Procedure();
            if (AcceptAny({"CONST", "DIM"}))
                return Declarations();
            if (AcceptAny({"TYPE", "ENUM", "EVENT"}))
                return Accept(Tok::Name);
            // One bare name after the modifier is not enough. "Private matter" ends with p at
            // start + 2 and is refused, while "Private x As Long" goes to start + 4.
            return Declarations() && p > start + 2;
        }
        if (AcceptAny({"SUB", "FUNCTION"}) || AtWord("PROPERTY"))
            return Procedure();
        // "End" stands alone or before the name of a block, and nothing may follow, so "End of
        // file" is refused.
        if (AcceptWord("END"))
            return AtEnd() || (AcceptAny({"IF", "SUB", "FUNCTION", "WITH", "SELECT", "TYPE", "ENUM",
                                          "PROPERTY"}) &&
                               AtEnd());
        if (AcceptAny({"IF", "ELSEIF"})) {
            if (!Expression() || !AcceptWord("THEN"))
                return false;
            // A statement on the same line as Then is parsed by recursion, so it may be another
            // If.
            return AtEnd() || Statement();
        }
        // Else may be followed by a statement on its line, and Loop by While or Until with a
        // condition. One branch takes both forms for all of these words.
        if (AcceptAny({"ELSE", "WEND", "LOOP"}) || AcceptWord("RETURN"))
            return AtEnd() || ((AcceptAny({"WHILE", "UNTIL"})) && Condition()) || Statement();
        if (AcceptWord("NEXT"))
            return AtEnd() || (Accept(Tok::Name) && AtEnd());
        if (AcceptWord("FOR")) {
            // "For each of us" is refused here, as IN must come right after one name.
            if (AcceptWord("EACH"))
                return Accept(Tok::Name) && AcceptWord("IN") && Expression();
            // Accept has already moved past the operator, so its text is looked up at p - 1. The
            // test is needed because "<" or "+" would be taken as an Op too.
            if (!Target() || !(Accept(Tok::Op) && t[p - 1].text == QLatin1String("=")))
                return false;
            if (!Expression() || !AcceptWord("TO") || !Expression())
                return false;
            // Without Step the statement is complete; with it, an expression must follow.
            return !AcceptWord("STEP") || Expression();
        }
        // "Do it again" is refused, since only While or Until may follow.
        if (AcceptWord("DO"))
            return AtEnd() || (AcceptAny({"WHILE", "UNTIL"}) && Condition());
        // "while not ready" and "with thanks" are prose as well: a loop's condition holds an
        // operator, and With names a member or element.
        if (AcceptWord("WHILE"))
            return Condition();
        if (AcceptWord("WITH")) {
            bool compound = false;
            return Target(&compound) && compound && AtEnd();
        }
        if (AcceptWord("SELECT"))
            return AcceptWord("CASE") && Expression();
        // "Case Is > 5" passes without a rule of its own: IS is read as a name and ">" as the
        // operator after it.
        if (AcceptWord("CASE"))
            return AcceptWord("ELSE") || ExpressionList();
        if (AcceptWord("EXIT"))
            return AcceptAny({"SUB", "FUNCTION", "DO", "FOR", "PROPERTY"});
        if (AcceptAny({"GOTO", "GOSUB"}))
            return Accept(Tok::Name) || Accept(Tok::Number);
        // Of the statements that begin with On, only the error handlers are known. The target
        // after GoTo may be a number, as in "On Error GoTo 0".
        if (AcceptWord("ON")) {
            if (!AcceptWord("ERROR"))
                return false;
            return (AcceptWord("RESUME") && AcceptWord("NEXT")) ||
                   (AcceptWord("GOTO") && (Accept(Tok::Name) || Accept(Tok::Number)));
        }
        if (AcceptWord("RESUME"))
            return AtEnd() || AcceptWord("NEXT") || Accept(Tok::Name);
        if (AcceptWord("CALL"))
            return Target() && (AtEnd() || ExpressionList());
        if (AcceptAny({"SET", "LET"}))
            return Target() && Accept(Tok::Op) && t[p - 1].text == QLatin1String("=") &&
                   Expression();
        if (AcceptWord("OPTION"))
            return AcceptAny({"EXPLICIT", "BASE", "COMPARE"});
        // These words begin prose as well. "Load the file" is stopped only in Statements: THE is
        // taken as the operand and FILE is left over.
        if (AcceptAny({"UNLOAD", "LOAD", "ERASE", "KILL", "CLOSE"}))
            return AtEnd() || ExpressionList();
        // The "#" of the file number is what sets these apart from prose such as "Print the page".
        // It is only looked at here, as Primary takes it when the list is parsed.
        if (AcceptAny({"PRINT", "INPUT", "WRITE", "GET", "PUT"}))
            return At(Tok::Hash) && ExpressionList();
        // An assignment, or a call of a member or with brackets: x = 1, a.b = c, Foo(1), a.Show 1
        p = start;
        bool compound = false;
        if (!Target(&compound))
            return false;
        // Tested before the check for a compound target, because a plain name is enough on the
        // left of an assignment.
        if (At(Tok::Op) && t[p].text == QLatin1String("=")) {
            ++p;
            return Expression();
        }
        // A bare name followed by arguments, as in "MsgBox x", has the same shape as any two words
        // of prose, so it is not accepted as a call.
        if (!compound)
            return false;
        return AtEnd() || ExpressionList();
    }
};

// A position outside the string reads as a blank, so callers can look a character or two beyond a
// word, and loop outwards from it, without checking the bounds.
QChar At(const QString& s, qsizetype i) {
    return i >= 0 && i < s.size() ? s[i] : QChar(QLatin1Char(' '));
}

// Minus and slash are not among them, so "well-known" and "and/or" do not make their words
// operands in WrittenAsCode.
bool IsOperator(QChar c) {
    return QStringLiteral("=<>+*^").contains(c);
}

} // namespace

bool LooksLikeVbStatement(const QString& sText) {
    // The marks of a remark are taken off first, however many there are. Tokens stops at an
    // apostrophe, so with one left in front it would give no tokens at all.
    QStringView view = QStringView(sText).trimmed();
    while (view.startsWith(QLatin1Char('\'')))
        view = view.mid(1).trimmed();
    // In capitals once for the whole text: the tokens are views of it.
    const QString text = view.toString().toUpper();
    const std::vector<Token> tokens = Tokens(text);
    // A word or two alone reads as prose as well as code.
    if (tokens.size() < 2) {
        static const QLatin1String kAlone[] = {QLatin1String("ELSE"), QLatin1String("WEND"),
                                               QLatin1String("LOOP"), QLatin1String("NEXT"),
                                               QLatin1String("ENDIF")};
        return tokens.size() == 1 && tokens[0].kind == Tok::Name &&
               std::any_of(std::begin(kAlone), std::end(kAlone),
                           [&](QLatin1String word) { return tokens[0].text == word; });
    }
    return Parser(tokens).Statements();
}

bool WrittenAsCode(const QString& sWord, int offset, const QString& sPiece) {
    // The word must start at offset in the piece; end is the position just after it, and the tests
    // below look outwards from these two places.
    const qsizetype end = offset + sWord.size();
    // A call; "record(s)", a plural in prose, is none.
    if (At(sPiece, end) == QLatin1Char('(') &&
        !sPiece.mid(end, 4).startsWith(QLatin1String("(s)")) &&
        !sPiece.mid(end, 4).startsWith(QLatin1String("(es)")))
        return true;
    // A placeholder ("#longdate#") or the name of a markup tag ("<td>", "</b>", "<LINDENT=180>").
    const QChar before = At(sPiece, offset - 1), after = At(sPiece, end);
    if (before == QLatin1Char('#') && after == QLatin1Char('#'))
        return true;
    if (before == QLatin1Char('<') ||
        (before == QLatin1Char('/') && At(sPiece, offset - 2) == QLatin1Char('<'))) {
        if (after == QLatin1Char('>') || after == QLatin1Char('='))
            return true;
        // "<table border=1>": a tag with attributes; "<Initilize >" is prose in brackets.
        const qsizetype close = sPiece.indexOf(QLatin1Char('>'), end);
        if (after == QLatin1Char(' ') && close > end &&
            sPiece.mid(end, close - end).contains(QLatin1Char('=')))
            return true;
    }
    // An operand: an operator at once beside the word, with code on its other side ("x=1",
    // "a<>b", "i+ 1"); "Recive>" at the end of a string is no sum.
    const auto operand = [&sPiece](qsizetype k, int step) {
        // k is the first character beyond the operators, and step leads away from the word. One
        // blank may lie between: for "i" in "i+ 1", k is 2, a blank, and the character at 3 is a
        // digit, so "i" is an operand.
        const QChar c = At(sPiece, k);
        if (c.isLetterOrNumber() || c == QLatin1Char('(') || c == QLatin1Char(')'))
            return true;
        return c == QLatin1Char(' ') && At(sPiece, k + step).isLetterOrNumber();
    };
    qsizetype k = end;
    while (IsOperator(At(sPiece, k)))
        ++k;
    // k is past end only if at least one operator touches the word.
    if (k > end && operand(k, 1))
        return true;
    k = offset - 1;
    while (IsOperator(At(sPiece, k)))
        --k;
    // The same test to the left. For "b" in "a<>b" the offset is 3, k goes from 2 down to 0, and
    // the "a" found there makes "b" an operand.
    return k < offset - 1 && operand(k, -1);
}

bool ComparedAsKey(const QString& sLine, qsizetype start, const QString& sPiece) {
    // A string with a blank or other punctuation in it is taken for text to be read, not for a
    // key.
    if (sPiece.isEmpty() || !std::all_of(sPiece.begin(), sPiece.end(), [](QChar c) {
            return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') ||
                   c == QLatin1Char('-');
        }))
        return false;
    // start is the position of the string's first character, so one less also drops the opening
    // quote and leaves the code before it.
    const QString code = sLine.left(start - 1).trimmed();
    if (code.endsWith(QLatin1String("<>")))
        return true;
    // "<>" can only compare, but "=" also assigns, so the start of the statement has to decide.
    // "<=" and ">=" put strings in order and do not mark a key.
    if (!code.endsWith(QLatin1Char('=')) || code.endsWith(QLatin1String("<=")) ||
        code.endsWith(QLatin1String(">=")))
        return false;
    // The statement the string stands in, after any label or earlier statement on the line.
    const qsizetype colon = code.lastIndexOf(QLatin1String(": "));
    // With "Done: If Mode =" the colon is at 4, the statement from 6 on is "IF MODE =", and the
    // string after it counts as a key. "Mode =" alone is an assignment and does not.
    const QString statement = (colon >= 0 ? code.mid(colon + 2) : code).trimmed().toUpper();
    // The blank at the end of each keeps a variable whose name merely begins with IF from
    // matching.
    static const QLatin1String kConditions[] = {
        QLatin1String("IF "),        QLatin1String("ELSEIF "),   QLatin1String("WHILE "),
        QLatin1String("DO WHILE "),  QLatin1String("DO UNTIL "), QLatin1String("LOOP WHILE "),
        QLatin1String("LOOP UNTIL ")};
    return std::any_of(std::begin(kConditions), std::end(kConditions),
                       [&statement](QLatin1String c) { return statement.startsWith(c); });
}

namespace {

// The words of s in capitals, split at blanks and at the marks of SQL.
QStringList SqlWords(const QString& s) {
    QStringList words;
    QString word;
    for (const QChar c : s) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            word += c.toUpper();
            continue;
        }
        if (!word.isEmpty())
            words << word;
        word.clear();
        // These marks become words of their own because IsSql goes by position: "SELECT t.Name"
        // gives SELECT, T, "." and NAME. Other marks, such as "=" and quotes, only part words.
        if (c == QLatin1Char('*') || c == QLatin1Char(',') || c == QLatin1Char('(') ||
            c == QLatin1Char('.'))
            words << QString(c);
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

bool IsSql(const QString& sPiece) {
    const QStringList w = SqlWords(sPiece);
    if (w.size() < 2)
        return false;
    // A position past the last word matches nothing, so the tests below need no check of length.
    // "Select a file" fails them all: its third word is FILE, not FROM, a comma, a dot or a
    // bracket.
    const auto is = [&w](qsizetype i, const char* word) {
        return i < w.size() && w[i] == QLatin1String(word);
    };
    // A statement: SELECT * / DISTINCT / a list of names, INSERT INTO, DELETE FROM, UPDATE x SET.
    if (is(0, "SELECT"))
        return is(1, "*") || is(1, "DISTINCT") || is(1, "TOP") || is(2, ",") || is(2, ".") ||
               is(2, "(") || is(2, "FROM");
    if (is(0, "INSERT"))
        return is(1, "INTO");
    if (is(0, "DELETE"))
        return is(1, "FROM") || (is(1, "*") && is(2, "FROM"));
    // SET is the third word after a plain table name, or the fifth after a qualified one: UPDATE,
    // DB, ".", ITEMS, SET.
    if (is(0, "UPDATE"))
        return w.size() > 2 && (is(2, "SET") || (is(2, ".") && is(4, "SET")));
    // A clause that goes on one, written in capitals as SQL is: " WHERE Name = '".
    static const QLatin1String kClauses[] = {
        QLatin1String("WHERE "),    QLatin1String("FROM "),       QLatin1String("ORDER BY "),
        QLatin1String("GROUP BY "), QLatin1String("INNER JOIN "), QLatin1String("LEFT JOIN "),
        QLatin1String("VALUES"),    QLatin1String("AND "),        QLatin1String("HAVING ")};
    // Compared as written, not in the capitals of SqlWords, so "From here on" is not taken for a
    // clause.
    const QString text = sPiece.trimmed();
    return std::any_of(std::begin(kClauses), std::end(kClauses),
                       [&text](QLatin1String c) { return text.startsWith(c); });
}

} // namespace

// An odd number of single quotes before the word means it stands inside a value. In "WHERE Name =
// 'Smith'" Name has none before it and counts as SQL, while Smith has one and does not. A quote
// doubled inside a value adds two and leaves the parity as it was.
bool InSqlStatement(int offset, const QString& sPiece) {
    // A value between single quotes is the data's, and may be prose.
    if (sPiece.left(offset).count(QLatin1Char('\'')) % 2 == 1)
        return false;
    return IsSql(sPiece);
}

bool SlashJoinsProse(int offset, const QString& sPiece) {
    // Widens from the offset to the nearest blanks, so any position within the word gives the same
    // token.
    qsizetype from = offset, to = offset;
    while (from > 0 && !sPiece[from - 1].isSpace())
        --from;
    while (to < sPiece.size() && !sPiece[to].isSpace())
        ++to;
    QString token = sPiece.mid(from, to - from);
    // Punctuation around the words is prose's own.
    while (!token.isEmpty() && !token.back().isLetter())
        token.chop(1);
    while (!token.isEmpty() && !token.front().isLetter())
        token.remove(0, 1);
    if (!token.contains(QLatin1Char('/')))
        return false;
    // A digit, dot, colon or backslash left inside the token means it is something other than
    // words joined by a slash: "and/or," passes once its comma is gone, "c:/temp" does not.
    for (const QChar c : token)
        if (!c.isLetter() && c != QLatin1Char('/') && c != QLatin1Char('-') &&
            c != QLatin1Char('\''))
            return false;
    return !token.contains(QLatin1String("//"));
}

// The word must not be empty, as its first character is read at once. The tests go from the word
// itself to the run of text around it, and the first that matches decides.
bool InFragment(const QString& sWord, int offset, const QString& sPiece) {
    // Numbers with a suffix: 4th, 10px, 32bit.
    if (sWord.front().isDigit()) {
        qsizetype digits = 0;
        while (digits < sWord.size() && sWord[digits].isDigit())
            ++digits;
        // Up to four characters may follow the digits: "32bit" has two digits and three letters. A
        // word of digits alone is not caught here, nor one with a longer tail.
        if (digits < sWord.size() && sWord.size() - digits <= 4)
            return true;
    }
    // The run of the piece without blanks, quotes and brackets around the word.
    const auto bounds = [](QChar c) {
        return c.isSpace() || QStringLiteral("\"'()<>[]{},;").contains(c);
    };
    // Braces end the run, so a GUID written in them comes out as its bare 36 characters, the
    // length tested below before the pattern is tried.
    qsizetype from = offset, to = offset + sWord.size();
    while (from > 0 && !bounds(sPiece[from - 1]))
        --from;
    while (to < sPiece.size() && !bounds(sPiece[to]))
        ++to;
    const QString token = sPiece.mid(from, to - from);
    // A caption's text with its "&" quoted in a remark: "C&ancel", "T&ype".
    const qsizetype end = offset + sWord.size();
    // The "&" must touch a letter on both sides: "C&ancel" matches for either half, while "this &
    // that" does not.
    if ((At(sPiece, offset - 1) == QLatin1Char('&') && At(sPiece, offset - 2).isLetter()) ||
        (At(sPiece, end) == QLatin1Char('&') && At(sPiece, end + 1).isLetter()))
        return true;
    // A date or time picture: hh:nn:ss, yyyy-mm-dd.
    if (sWord.size() <= 4 && sWord.count(sWord.front()) == sWord.size() &&
        (token.contains(QLatin1Char(':')) || token.contains(QLatin1Char('-')) ||
         token.contains(QLatin1Char('/'))))
        return true;
    // A GUID, as class and interface identifiers are written: {2559a1f7-21d7-11d4-bdaf-...}.
    static const QRegularExpression guid(
        QStringLiteral("^[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}$"));
    if (token.size() == 36 && guid.match(token).hasMatch())
        return true;
    if (token.contains(QLatin1String("://")) ||
        token.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
        token.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return true;
    // A mail address needs something before the "@" and at least one character between it and the
    // next dot.
    const qsizetype at = token.indexOf(QLatin1Char('@'));
    if (at > 0 && token.indexOf(QLatin1Char('.'), at) > at + 1)
        return true;
    // A path: a drive, a share, or folders joined by "\".
    if (token.size() > 2 && token[1] == QLatin1Char(':') && token[0].isLetter() &&
        (token[2] == QLatin1Char('\\') || token[2] == QLatin1Char('/')))
        return true;
    // A single backslash anywhere in the run is enough, so "forms\main" is a path without any
    // drive.
    return token.startsWith(QLatin1String("\\\\")) || token.count(QLatin1Char('\\')) >= 1;
}

bool SetsCodeProperty(const QString& sLine) {
    // Must be in capitals, as the name read from the line is turned into capitals before it is
    // compared.
    static constexpr const char* kCodeProperties[] = {
        "KEY",        "TAG",          "NAME",         "DATAFIELD", "DATAMEMBER",
        "DATASOURCE", "RECORDSOURCE", "DATABASENAME", "CONNECT",   "CONNECTIONSTRING"};
    qsizetype i = 0;
    while (i < sLine.size() && (sLine[i] == QLatin1Char(' ') || sLine[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype from = i;
    while (i < sLine.size() && (sLine[i].isLetterOrNumber() || sLine[i] == QLatin1Char('_')))
        ++i;
    // The whole name must match. In "x.Tag = " the scan stops at the dot, no "=" is found there,
    // and the answer is false.
    const QString name = sLine.mid(from, i - from).toUpper();
    // A property of a control array's item: "Key(1)".
    if (i < sLine.size() && sLine[i] == QLatin1Char('(')) {
        while (i < sLine.size() && sLine[i] != QLatin1Char(')'))
            ++i;
        // Without a closing bracket this leaves i past the end of the line, which the next check
        // of the length catches.
        ++i;
    }
    while (i < sLine.size() && sLine[i] == QLatin1Char(' '))
        ++i;
    if (i >= sLine.size() || sLine[i] != QLatin1Char('='))
        return false;
    ++i;
    while (i < sLine.size() && sLine[i] == QLatin1Char(' '))
        ++i;
    // Only a string literal counts; a number, a variable or a call on the right gives false.
    if (i >= sLine.size() || sLine[i] != QLatin1Char('"'))
        return false;
    return std::any_of(std::begin(kCodeProperties), std::end(kCodeProperties),
                       [&name](const char* property) { return name == QLatin1String(property); });
}

namespace {

// One word of a piece in two spellings: core is what the name tests compare, while raw keeps the
// marks that some tests still need. The positions are those of the raw text in the piece.
struct NameToken {
    qsizetype from = 0, to = 0; // the token between blanks
    QString raw;                // as written
    QString core;               // without the marks around it
    bool endsRun = false;       // a mark after it ("Joyal,") ends a name
};

std::vector<NameToken> BlankSeparated(const QString& sPiece) {
    std::vector<NameToken> tokens;
    qsizetype i = 0;
    while (i < sPiece.size()) {
        while (i < sPiece.size() && sPiece[i].isSpace())
            ++i;
        const qsizetype from = i;
        while (i < sPiece.size() && !sPiece[i].isSpace())
            ++i;
        // Only blanks were left at the end of the piece.
        if (i == from)
            break;
        NameToken t{from, i, sPiece.mid(from, i - from), sPiece.mid(from, i - from), false};
        while (!t.core.isEmpty() && QStringLiteral("'/([\"").contains(t.core.front()))
            t.core.remove(0, 1);
        // A full stop ends a name, but stays with an initial ("D.").
        while (!t.core.isEmpty() && (QStringLiteral(",;:)]\"!?").contains(t.core.back()) ||
                                     (t.core.back() == QLatin1Char('.') && t.core.size() > 2))) {
            // "Smith." loses its stop and ends a run, but "D." is only two characters long and
            // keeps it, which IsInitial relies on. "D.," loses just the comma and still ends a
            // run.
            t.core.chop(1);
            t.endsRun = true;
        }
        // A token of marks alone, such as ":", is kept with an empty core, so NamesFollow can step
        // over it.
        tokens.push_back(t);
    }
    return tokens;
}

bool IsInitial(const QString& core) {
    return core.size() == 2 && core[0].isUpper() && core[1] == QLatin1Char('.');
}

// A small letter is required after the first, so abbreviations all in capitals are no names.
// Apostrophes and hyphens may stand inside; a digit, a slash or a full stop may not.
bool IsCapitalised(const QString& core) {
    if (core.size() < 2 || !core[0].isUpper())
        return false;
    bool lower = false;
    for (const QChar c : core.mid(1)) {
        if (!c.isLetter() && c != QLatin1Char('\'') && c != QLatin1Char('-'))
            return false;
        lower = lower || c.isLower();
    }
    return lower;
}

// A word in small letters without the marks before it ("'//Author" gives "author").
QString LowerFromLetter(const QString& core) {
    QString word = core.toLower();
    while (!word.isEmpty() && !word.front().isLetter())
        word.remove(0, 1);
    return word;
}

// Digits and hyphens only, which lets a span such as "1999-2003" pass. The length is not checked.
bool IsYear(const QString& core) {
    return !core.isEmpty() && core[0].isDigit() &&
           std::all_of(core.begin(), core.end(),
                       [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
}

// The word before a name that says a name follows.
bool NamesFollow(const std::vector<NameToken>& tokens, qsizetype before) {
    // Walks backwards by recursion and ends at the start of the piece. In "(c) 2000, Fredrik" it
    // is asked about "2000,", finds a year, and steps back to "(c)", which answers yes.
    if (before < 0)
        return false;
    const QString& core = tokens[size_t(before)].core;
    // Looked for in the raw text, because the core of "(c)" has lost its brackets and is just "c".
    if (tokens[size_t(before)].raw.contains(QChar(0xA9)) ||
        tokens[size_t(before)].raw.startsWith(QLatin1String("(c)"), Qt::CaseInsensitive))
        return true;
    const QString word = LowerFromLetter(core);
    // A year or a lone mark between: "(c) 2000, Fredrik", "Author : Abdalla".
    if (IsYear(core) || word.isEmpty())
        return NamesFollow(tokens, before - 1);
    static const QLatin1String kTriggers[] = {QLatin1String("by"), QLatin1String("author"),
                                              QLatin1String("authors"), QLatin1String("copyright")};
    if (std::any_of(std::begin(kTriggers), std::end(kTriggers),
                    [&word](QLatin1String t) { return word == t; }))
        return true;
    // "to" counts only right after a word that begins with "thank", as in "Thanks to".
    if (word != QLatin1String("to") || before == 0)
        return false;
    return LowerFromLetter(tokens[size_t(before - 1)].core).startsWith(QLatin1String("thank"));
}

} // namespace

// The parts of a token's core joined by "-" or "/" ("Hungler-Kuchler"), with where each starts
// in the core.
std::vector<std::pair<qsizetype, QString>> JoinedParts(const QString& core) {
    std::vector<std::pair<qsizetype, QString>> parts;
    qsizetype from = 0;
    // Runs one step past the last character so that the last part is stored too. "Hungler-Kuchler"
    // gives parts at 0 and 8, and a core without a joining mark gives itself as the only part.
    for (qsizetype i = 0; i <= core.size(); ++i)
        if (i == core.size() || core[i] == QLatin1Char('-') || core[i] == QLatin1Char('/')) {
            parts.emplace_back(from, core.mid(from, i - from));
            from = i + 1;
        }
    return parts;
}

bool IsJoiner(const QString& core) {
    return core == QLatin1String("and") || core == QLatin1String("&");
}

// True when the word at `offset`, in the token `at`, is one of two names joined: by "and" or "&"
// to a neighbouring token, or by "-" or "/" within its token.
bool NamesJoined(const std::vector<NameToken>& tokens, qsizetype at, int offset,
                 const std::function<bool(const QString&)>& plainWord) {
    // A capitalised word that is also a plain word in small letters proves nothing, as it may only
    // begin a sentence. The function is called without a check here, so it must not be empty.
    const auto name = [&plainWord](const QString& core) {
        return IsCapitalised(core) && !plainWord(core.toLower());
    };
    const NameToken& t = tokens[size_t(at)];
    const qsizetype coreAt = t.raw.indexOf(t.core);
    const std::vector<std::pair<qsizetype, QString>> parts = JoinedParts(t.core);
    if (parts.size() > 1) {
        // The word's place within the core, which leaves out the marks stripped from the front of
        // the token.
        const qsizetype inCore = offset - t.from - coreAt;
        bool capitalised = true, otherName = false;
        // For Kuchler in "Hungler-Kuchler" inCore is 8. The first part covers 0 to 7 and so is the
        // other name: if it is no plain word, and both parts are capitalised, the answer is yes.
        for (const auto& [from, part] : parts) {
            capitalised = capitalised && IsCapitalised(part);
            const bool mine = from <= inCore && inCore <= from + part.size();
            otherName = otherName || (!mine && name(part));
        }
        if (capitalised && otherName)
            return true;
    }
    const auto joinedTo = [&](qsizetype joiner, qsizetype other) {
        return other >= 0 && other < qsizetype(tokens.size()) &&
               IsJoiner(tokens[size_t(joiner)].core) && name(tokens[size_t(other)].core);
    };
    // A mark after the first name or after the joiner breaks the pair, so "Smith, and Jones" does
    // not join. Only the neighbour has to look like a name here; the word itself is not tested.
    return (at >= 2 && !tokens[size_t(at - 2)].endsRun && !tokens[size_t(at - 1)].endsRun &&
            joinedTo(at - 1, at - 2)) ||
           (!t.endsRun && at + 2 < qsizetype(tokens.size()) && !tokens[size_t(at + 1)].endsRun &&
            joinedTo(at + 1, at + 2));
}

// Tries for joined names first, then gathers the run of capitalised words and initials around the
// word. The run is a name if a word such as "by" leads into it, or if another member is an initial
// or a known name. In "by John Q. Public" the run starts at John and "by" settles it. Either
// function may be empty, and its test is then skipped.
bool StandsAsName(int offset, const QString& sPiece,
                  const std::function<bool(const QString&)>& knownAsName,
                  const std::function<bool(const QString&)>& plainWord) {
    const std::vector<NameToken> tokens = BlankSeparated(sPiece);
    qsizetype at = -1;
    for (size_t k = 0; k < tokens.size(); ++k)
        if (tokens[k].from <= offset && offset < tokens[k].to)
            at = qsizetype(k);
    const auto nameToken = [&tokens](qsizetype k) {
        return IsCapitalised(tokens[size_t(k)].core) || IsInitial(tokens[size_t(k)].core);
    };
    // The offset lies on a blank or outside the piece.
    if (at < 0)
        return false;
    // Must come before the test for a capitalised core, which refuses a slash and would turn
    // "Smith/Jones" away.
    if (plainWord && NamesJoined(tokens, at, offset, plainWord))
        return true;
    if (!IsCapitalised(tokens[size_t(at)].core))
        return false;
    qsizetype first = at, last = at;
    // The mark that ends a run stands after its token. Going left the token to be added is
    // therefore checked, while going right it is the last one already in the run.
    while (first > 0 && nameToken(first - 1) && !tokens[size_t(first - 1)].endsRun)
        --first;
    while (!tokens[size_t(last)].endsRun && last + 1 < qsizetype(tokens.size()) &&
           nameToken(last + 1))
        ++last;
    if (NamesFollow(tokens, first - 1))
        return true;
    // The word itself is passed over, since it is the one in question and cannot vouch for itself.
    for (qsizetype k = first; k <= last; ++k)
        if (k != at && (IsInitial(tokens[size_t(k)].core) ||
                        (knownAsName && knownAsName(tokens[size_t(k)].core))))
            return true;
    return false;
}
