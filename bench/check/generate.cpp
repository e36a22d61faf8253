/*
 * Writes a synthetic Visual Basic project with a known set of misspellings, so that a spell
 * checker's findings can be held against a list. GenerateProject makes one Generator for the run
 * and one MemberWriter for each member, to which the Write functions send finished lines.
 * Generator::Prose records a misspelling's column in the Line being built; MemberWriter::Write
 * later adds the file and line number and moves it to the shared list. All random numbers form one
 * sequence, so adding, dropping or reordering a draw changes what is generated after it.
 */
#include "generate.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Prose words, most frequent first; a word's weight falls with its rank as in natural text.
const char* const kWords[] = {
    "the",        "to",        "a",           "of",          "and",        "is",        "file",
    "not",        "be",        "you",         "for",         "in",         "this",      "it",
    "if",         "are",       "will",        "no",          "we",         "name",      "on",
    "from",       "all",       "with",        "that",        "can",        "new",       "record",
    "list",       "please",    "select",      "an",          "or",         "must",      "value",
    "data",       "error",     "first",       "has",         "been",       "check",     "now",
    "enter",      "save",      "open",        "at",          "user",       "current",   "was",
    "by",         "there",     "one",         "as",          "changes",    "report",    "before",
    "number",     "date",      "could",       "do",          "item",       "set",       "into",
    "order",      "time",      "when",        "get",         "then",       "text",      "next",
    "so",         "field",     "form",        "should",      "only",       "window",    "line",
    "program",    "database",  "customer",    "total",       "each",       "any",       "have",
    "other",      "used",      "find",        "need",        "more",       "than",      "out",
    "which",      "would",     "last",        "print",       "printer",    "settings",  "options",
    "default",    "again",     "try",         "sure",        "want",       "continue",  "delete",
    "remove",     "selected",  "items",       "entries",     "invalid",    "missing",   "required",
    "empty",      "cannot",    "found",       "path",        "folder",     "copy",      "backup",
    "restore",    "exists",    "overwrite",   "existing",    "while",      "loading",   "saving",
    "reading",    "writing",   "update",      "updated",     "updating",   "close",     "closing",
    "amount",     "due",       "payment",     "received",    "invoice",    "address",   "city",
    "state",      "phone",     "account",     "password",    "access",     "denied",    "contact",
    "system",     "help",      "about",       "version",     "connection", "lost",      "server",
    "network",    "later",     "cancel",      "operation",   "complete",   "completed", "warning",
    "message",    "show",      "hide",        "start",       "stop",       "end",       "begin",
    "page",       "pages",     "size",        "width",       "height",     "color",     "font",
    "style",      "format",    "column",      "row",         "table",      "query",     "search",
    "results",    "result",    "match",       "matches",     "string",     "array",     "index",
    "count",      "key",       "keys",        "while",       "loop",       "until",     "after",
    "during",     "between",   "zero",        "hundred",     "thousand",   "minimum",   "maximum",
    "limit",      "reached",   "exceeded",    "allowed",     "enabled",    "disabled",  "visible",
    "hidden",     "active",    "inactive",    "ready",       "busy",       "wait",      "waiting",
    "done",       "finished",  "failed",      "success",     "problem",    "problems",  "unable",
    "able",       "possible",  "given",       "type",        "types",      "object",    "objects",
    "control",    "controls",  "button",      "click",       "press",      "key",       "return",
    "returns",    "called",    "calls",       "routine",     "function",   "procedure", "variable",
    "variables",  "global",    "local",       "public",      "private",    "module",    "class",
    "instance",   "create",    "created",     "creates",     "free",       "release",   "memory",
    "disk",       "drive",     "space",       "full",        "free",       "line",      "lines",
    "word",       "words",     "character",   "characters",  "upper",      "lower",     "case",
    "left",       "right",     "top",         "bottom",      "position",   "move",      "moved",
    "resize",     "screen",    "mouse",       "pointer",     "image",      "picture",   "icon",
    "menu",       "toolbar",   "status",      "bar",         "tab",        "dialog",    "box",
    "grid",       "cell",      "cells",       "sort",        "sorted",     "order",     "ascending",
    "descending", "filter",    "filtered",    "product",     "products",   "quantity",  "price",
    "discount",   "tax",       "shipping",    "shipped",     "stock",      "supplier",  "employee",
    "department", "company",   "month",       "year",        "week",       "day",       "today",
    "yesterday",  "tomorrow",  "morning",     "evening",     "hour",       "minute",    "second",
    "seconds",    "calculate", "calculated",  "calculation", "rate",       "interest",  "balance",
    "credit",     "debit",     "transaction", "history",     "summary",    "detail",    "details",
    "note",       "notes",     "comment",     "comments",    "reason",     "because",   "however",
    "otherwise",  "instead",   "also",        "still",       "already",    "always",    "never",
    "sometimes",  "usually",   "here",        "where",       "what",       "how",       "why",
    "who",        "your",      "our",         "their",       "its",        "these",     "those",
    "some",       "many",      "much",        "few",         "every",      "same",      "different",
    "correct",    "incorrect", "wrong",       "right",       "valid",      "checked",   "unchecked",
    "true",       "false",     "yes",         "fine",        "apply"};

// Misspellings that aspell, Hunspell's en_US and codespell all report, so that every tool has
// the same chance to find them.
const std::vector<QString> kMisspellings = {
    QStringLiteral("recieve"),    QStringLiteral("seperate"),    QStringLiteral("occured"),
    QStringLiteral("adress"),     QStringLiteral("untill"),      QStringLiteral("wich"),
    QStringLiteral("becuase"),    QStringLiteral("acheive"),     QStringLiteral("definately"),
    QStringLiteral("enviroment"), QStringLiteral("existant"),    QStringLiteral("sucessful"),
    QStringLiteral("accross"),    QStringLiteral("begining"),    QStringLiteral("comming"),
    QStringLiteral("goverment"),  QStringLiteral("independant"), QStringLiteral("neccessary"),
    QStringLiteral("occurence"),  QStringLiteral("prefered"),    QStringLiteral("recomend"),
    QStringLiteral("refered"),    QStringLiteral("tommorow"),    QStringLiteral("truely"),
    QStringLiteral("writting"),   QStringLiteral("usefull"),     QStringLiteral("paramter"),
    QStringLiteral("lenght"),     QStringLiteral("retreive"),    QStringLiteral("reciept"),
    QStringLiteral("proccess"),   QStringLiteral("succeded"),    QStringLiteral("transfered"),
    QStringLiteral("availible"),  QStringLiteral("accomodate"),  QStringLiteral("arguement"),
    QStringLiteral("calulate"),   QStringLiteral("commited"),    QStringLiteral("completly"),
    QStringLiteral("conection"),  QStringLiteral("databse"),     QStringLiteral("defualt"),
    QStringLiteral("dissapear"),  QStringLiteral("immediatly"),  QStringLiteral("mesage"),
    QStringLiteral("orignal"),    QStringLiteral("remeber"),     QStringLiteral("similiar")};

// Identifiers for lines of code. They reach a line without passing through Prose(), so they are
// neither counted as prose words nor replaced by misspellings.
const char* const kControls[] = {"cmdSave",     "cmdCancel", "cmdOK",    "cmdDelete",  "cmdFind",
                                 "txtName",     "txtAmount", "txtNotes", "txtSearch",  "lblStatus",
                                 "lblTotal",    "lblInfo",   "lstItems", "lstFiles",   "cboType",
                                 "cboCustomer", "chkActive", "optAll",   "fraDetails", "grdOrders"};
const char* const kVariables[] = {"sName",  "sText",   "sPath",  "sFile",  "sSQL",    "nCount",
                                  "nIndex", "nTotal",  "nRow",   "lValue", "lResult", "bDirty",
                                  "bFound", "dAmount", "dTotal", "vItem",  "iPos",    "sLine"};
// Calls use these names bare; WriteCode adds a number where it defines a procedure.
const char* const kProcedures[] = {"UpdateTotals",  "LoadSettings", "SaveSettings", "RefreshList",
                                   "ValidateInput", "ShowError",    "OpenDatabase", "CloseDatabase",
                                   "FormatAmount",  "WriteLog",     "ClearFields",  "FillGrid",
                                   "GetCustomer",   "PostPayment",  "PrintReport",  "ReadIniFile"};
const char* const kFields[] = {"CustomerName", "OrderDate", "Amount", "Quantity",
                               "InvoiceNo",    "Address",   "City",   "Phone"};
const char* const kTables[] = {"Orders", "Customers", "Invoices", "Products", "Payments"};
// Titles stand inside quotes as prose does, yet they bypass Prose(), so their words are missing
// from proseWords() and carry no marks.
const char* const kTitles[] = {"Orders", "Customers", "Options", "Invoice", "Print",
                               "Search", "About",     "Payment", "Backup",  "Settings"};
// The ampersand marks a caption's access key and can fall inside a word, as in E&xit. These
// captions carry no marks either.
const char* const kAccelerators[] = {"&Save",  "&Cancel", "&OK",    "&Delete", "&Find", "E&xit",
                                     "&Print", "&Help",   "&Close", "&Apply",  "&New",  "&Open"};

// Taking the array by reference lets the compiler supply N, so a list can grow without a count to
// update. Each entry is equally likely, unlike the ranked draw in Generator::Word().
template <size_t N> const char* Any(QRandomGenerator& r, const char* const (&list)[N]) {
    return list[r.bounded(int(N))];
}

QString Capitalised(QString word) {
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

// One line under construction, with the misspellings placed in it so far.
struct Line {
    // The columns in marks count from the start of this text, so once a mark is set the line may
    // only grow at its end.
    QString text;
    std::vector<Injected> marks; // line numbers set when the line is written

    Line& operator<<(const QString& s) {
        text += s;
        return *this;
    }
    Line& operator<<(const char* s) {
        // Each byte becomes one character, which keeps columns right as long as the literals
        // passed in are Latin-1.
        text += QLatin1String(s);
        return *this;
    }
};

class Generator {
public:
    // The fixed seed makes one build produce the same project again for the same arguments, so
    // runs of different tools can be compared.
    explicit Generator(double percent) : m_percent(percent), m_random(20261216) {
        double sum = 0;
        for (size_t i = 0; i < std::size(kWords); ++i) {
            // The weight of rank n is 1 / n^0.9, and the running sums are stored: 1, then 1.536,
            // then 1.908. A word that stands in the list twice, such as "while", has the weight of
            // both places.
            sum += 1.0 / std::pow(double(i + 1), 0.9);
            m_cumulative.push_back(sum);
        }
    }

    QRandomGenerator& random() { return m_random; }
    qint64 proseWords() const { return m_proseWords; }

    // Both ends are included: bounded() stops short of its argument, hence the + 1. Between(-1, 1)
    // draws 0 to 2 and shifts it to -1, 0 or 1. The high end must not be below the low one.
    int Between(int low, int high) { return low + m_random.bounded(high - low + 1); }
    // The draw lies in [0, 100), so 0 percent can never hit, though it still uses up one random
    // number.
    bool Chance(double percent) { return m_random.generateDouble() * 100 < percent; }

    QString Word() {
        // Scales the draw to the sum of all weights; the first running sum that is not below x
        // names the word. An x of 0.8 gives "the" (sum 1) and an x of 1.2 gives "to" (sum 1.536).
        const double x = m_random.generateDouble() * m_cumulative.back();
        const auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), x);
        // The upper limit keeps the index inside the list even if no sum reached x.
        return QLatin1String(
            kWords[std::min<size_t>(it - m_cumulative.begin(), std::size(kWords) - 1)]);
    }

    // Appends `words` words of prose to the line, some misspelled and recorded as in `kind` text
    // on a line of the given context; a sentence starts with a capital letter.
    void Prose(Line& line, int words, const char* kind, const char* context, bool sentence,
               const char* end = "") {
        for (int i = 0; i < words; ++i) {
            if (i > 0)
                line.text += QLatin1Char(' ');
            QString word = Word();
            // Counted before the choice below, so the total includes the misspelled words and can
            // serve as the base for the percentage.
            ++m_proseWords;
            if (Chance(m_percent)) {
                // A hit takes one more random number than a miss. Two projects made with different
                // percentages therefore differ in all their text after the first hit, not just in
                // the words replaced.
                word = kMisspellings[size_t(m_random.bounded(int(kMisspellings.size())))];
                if (sentence && i == 0)
                    word = Capitalised(word);
                // The mark is taken before the word is appended, so size() + 1 is the 1-based
                // column of its first letter: after four spaces, an apostrophe and a space that is
                // 6 + 1 = 7. The word is stored as it is written, capital included. File and line
                // stay blank until MemberWriter::Write.
                line.marks.push_back({QString(), 0, line.text.size() + 1, word, QLatin1String(kind),
                                      QLatin1String(context)});
            } else if (sentence && i == 0) {
                word = Capitalised(word);
            }
            line.text += word;
            // Only prose of five words or more gets commas, and none follows the last word, where
            // the caller's ending goes. A comma comes after the word and is not part of its mark.
            if (i + 1 < words && words > 4 && Chance(6))
                line.text += QLatin1Char(',');
        }
        line.text += QLatin1String(end);
    }

private:
    double m_percent;
    QRandomGenerator m_random;
    // One rising sum for each entry of kWords, in the same order; Word() relies on both for its
    // binary search.
    std::vector<double> m_cumulative;
    qint64 m_proseWords = 0;
};

// Writes one member line by line, numbering the misspellings placed in its lines.
class MemberWriter {
public:
    // The list is held by reference and shared by the members of a project, so it must outlive the
    // writer. Each writer starts its own line count at 0.
    MemberWriter(const QString& fileName, std::vector<Injected>& injected)
        : m_fileName(fileName), m_injected(injected) {}

    // Takes a copy, because the marks are completed here. The text must hold no line break of its
    // own, or the count would fall behind the real line numbers.
    void Write(Line line) {
        // Counting up first makes the numbers 1-based.
        ++m_lines;
        // Tested on the whole line, so a misspelling in a remark behind a Case arm gets the
        // context "case" as well, while its kind stays "remark".
        const bool caseArm = line.text.trimmed().startsWith(QLatin1String("Case "));
        for (Injected& m : line.marks) {
            m.file = m_fileName;
            m.line = m_lines;
            if (caseArm)
                m.context = QStringLiteral("case"); // whatever part of the arm it is in
            m_injected.push_back(m);
        }
        // Latin-1 writes one byte for each character, so a mark's column is also its byte position
        // in the line of the file.
        m_text += line.text.toLatin1();
        m_text += "\r\n";
    }
    // For lines without misspellings. A line that went through Prose() has to be passed as a Line,
    // since its text alone would lose the marks.
    void Write(const QString& text) { Write(Line{text, {}}); }
    int lines() const { return m_lines; }
    const QByteArray& bytes() const { return m_text; }

private:
    QString m_fileName;
    std::vector<Injected>& m_injected;
    QByteArray m_text;
    int m_lines = 0;
};

// Code is indented by 4 spaces a level; the designer section of a form uses 3 and builds its own.
QString Indent(int depth) {
    return QString(4 * depth, QLatin1Char(' '));
}

// A line of code without strings or remarks.
QString CodeLine(Generator& g) {
    // Five names are drawn for each line, whichever pattern is chosen and however many of them it
    // uses.
    QRandomGenerator& r = g.random();
    const QString v = QLatin1String(Any(r, kVariables));
    const QString w = QLatin1String(Any(r, kVariables));
    const QString c = QLatin1String(Any(r, kControls));
    const QString p = QLatin1String(Any(r, kProcedures));
    const QString f = QLatin1String(Any(r, kFields));
    // Thirty patterns with equal chances: 0 to 22 and 24 to 29 have labels, and 23 falls to the
    // default. A new pattern needs the bound raised along with its label. Patterns must contain no
    // quote or apostrophe, because callers write these lines without marks and add remarks behind
    // them.
    switch (r.bounded(30)) {
    case 24:
        // Passing the names in one arg() call fills the places in a single pass, and a number that
        // occurs twice gets the same name both times.
        return QStringLiteral("If %1 > 0 And %2 < %3.ListCount Then").arg(v, w, c);
    case 25:
        return QStringLiteral("ElseIf %1 = vbNullString Or Len(%2) = 0 Then").arg(v, w);
    case 26:
        return QStringLiteral("Set rs%1 = dbMain.OpenRecordset(sSQL, dbOpenSnapshot)")
            .arg(QLatin1String(Any(r, kTables)));
    case 27:
        return QStringLiteral("%1 = Left$(%2, InStr(1, %2, vbTab) - 1)").arg(v, w);
    case 28:
        return QStringLiteral("%1.Move %1.Left, %1.Top, ScaleWidth - 240, ScaleHeight - %2.Height")
            .arg(c, QLatin1String(Any(r, kControls)));
    case 29:
        return QStringLiteral("%1 = %2(%3) & vbCrLf & %1").arg(v, p, w);
    case 0:
        return QStringLiteral("Dim %1 As String").arg(v);
    case 1:
        return QStringLiteral("Dim %1 As Long, %2 As Long").arg(v, w);
    case 2:
        return QStringLiteral("If %1 > 0 Then").arg(v);
    case 3:
        // Block ends are drawn independently of block starts, so the lines look like Visual Basic
        // without forming matched blocks.
        return QStringLiteral("End If");
    case 4:
        return QStringLiteral("For %1 = 1 To %2").arg(v, w);
    case 5:
        return QStringLiteral("Next %1").arg(v);
    case 6:
        return QStringLiteral("%1 = %1 + rs%2!%3").arg(v, QLatin1String(Any(r, kTables)), f);
    case 7:
        return QStringLiteral("%1.Text = Trim$(%2)").arg(c, v);
    case 8:
        return QStringLiteral("Call %1(%2, %3)").arg(p, v, w);
    case 9:
        return QStringLiteral("%1.AddItem %2").arg(c, v);
    case 10:
        return QStringLiteral("On Error GoTo ErrHandler");
    case 11:
        return QStringLiteral("Exit Sub");
    case 12:
        return QStringLiteral("Else");
    case 13:
        return QStringLiteral("Do While Not rs%1.EOF").arg(QLatin1String(Any(r, kTables)));
    case 14:
        return QStringLiteral("rs%1.MoveNext").arg(QLatin1String(Any(r, kTables)));
    case 15:
        return QStringLiteral("Loop");
    case 16:
        return QStringLiteral("Set rs%1 = Nothing").arg(QLatin1String(Any(r, kTables)));
    case 17:
        return QStringLiteral("%1.Enabled = %2").arg(c, v);
    case 18:
        return QStringLiteral("Screen.MousePointer = vbHourglass");
    case 19:
        return QStringLiteral("ReDim Preserve a%1(%2)").arg(f, v);
    case 20:
        return QStringLiteral("Select Case %1").arg(v);
    case 21:
        return QStringLiteral("End Select");
    case 22:
        return QStringLiteral("%1 = %2(%3, %1)").arg(v, p, w);
    default:
        return QStringLiteral("If Len(%1) = 0 Then Exit Function").arg(v);
    }
}

// A line of code holding strings: prose the user reads, or keys, queries and formats.
Line StringLine(Generator& g, int depth) {
    QRandomGenerator& r = g.random();
    Line l{Indent(depth), {}};
    const QString c = QLatin1String(Any(r, kControls));
    const QString v = QLatin1String(Any(r, kVariables));
    // The bounds below are running totals out of 100. Patterns with prose take 14 + 14 + 10 + 8 +
    // 6 + 12 = 64, and half of the 6 for Case arms adds 3, so about 67 of 100 lines hold prose.
    // The rest are strings a checker may read but where nothing is misspelled.
    const int pick = r.bounded(100);
    if (pick < 14) {
        l << "MsgBox \"";
        g.Prose(l, g.Between(3, 9), "string", "msgbox", true, ".");
        l << "\", vbExclamation, \"";
        l << Any(r, kTitles) << "\"";
    } else if (pick < 28) {
        l << c << ".Caption = \"";
        g.Prose(l, g.Between(1, 5), "string", "caption", true);
        l << "\"";
    } else if (pick < 38) {
        l << "sText = \"";
        // The sentence is cut by a variable: the first piece ends in a space inside its quotes and
        // the second begins with one. The second piece continues the sentence and so gets no
        // capital.
        g.Prose(l, g.Between(1, 4), "string", "concat", true, " ");
        l << "\" & " << v << " & \" ";
        g.Prose(l, g.Between(1, 3), "string", "concat", false);
        l << "\"";
    } else if (pick < 46) {
        l << "Call WriteLog(\"";
        g.Prose(l, g.Between(2, 6), "string", "call", true, ": ");
        l << "\" & " << v << ")";
    } else if (pick < 52) {
        l << "Err.Raise vbObjectError + " << QString::number(g.Between(513, 600)) << ", \""
          << Any(r, kProcedures) << "\", \"";
        g.Prose(l, g.Between(3, 8), "string", "raise", true);
        l << "\"";
    } else if (pick < 58) {
        // The query has apostrophes inside double quotes, as in City = '" & sName & "'", so a
        // reader that took each apostrophe for a remark would go wrong here.
        l << "sSQL = \"SELECT * FROM " << Any(r, kTables) << " WHERE " << Any(r, kFields)
          << " = '\" & " << v << " & \"'\"";
    } else if (pick < 63) {
        l << v << " = Format$(" << Any(r, kVariables) << ", \""
          << (r.bounded(2) ? "#,##0.00" : "yyyy-mm-dd") << "\")";
    } else if (pick < 67) {
        // The string "\" is a single backslash, which Visual Basic does not treat as an escape; a
        // reader with C++ rules would run past the closing quote.
        l << "Open App.Path & \"\\" << Any(r, kTables) << ".dat\" For Input As #1";
    } else if (pick < 71) {
        l << "If " << v << " = \"" << Any(r, kTitles) << "\" Then";
    } else if (pick < 75) {
        l << v << " = GetSetting(\"Bench\", \"" << Any(r, kTitles) << "\", \"" << Any(r, kFields)
          << "\", \"\")";
    } else if (pick < 79) {
        // An empty string, where the closing quote follows the opening one at once.
        l << "rs" << Any(r, kTables) << "!" << Any(r, kFields) << " = \"\"";
    } else if (pick < 85) {
        // Select Case arms: keys, and now and then a statement after the colon.
        l = Line{Indent(depth + 1), {}};
        // Half of the arms list two titles as keys, and the other half have a number and a caption
        // behind the colon.
        if (r.bounded(2)) {
            l << "Case \"" << Any(r, kTitles) << "\", \"" << Any(r, kTitles) << "\"";
        } else {
            l << "Case " << QString::number(g.Between(1, 9)) << ": " << c << ".Caption = \"";
            g.Prose(l, g.Between(1, 5), "string", "case", true);
            l << "\"";
        }
    } else if (pick < 88) {
        // Replaces the whole line, indentation included, so a declaration starts in column 1. That
        // is possible only because no prose has been added yet; marks already set would be lost.
        l = Line{QStringLiteral("Private Declare Function ") + QLatin1String(Any(r, kProcedures)) +
                     QStringLiteral(" Lib \"kernel32\" (ByVal ") + v +
                     QStringLiteral(" As Long) As Long"),
                 {}};
    } else {
        l << c << ".ToolTipText = \"";
        g.Prose(l, g.Between(2, 6), "string", "tooltip", true);
        l << "\"";
    }
    return l;
}

void Remark(Generator& g, Line& l, const char* context) {
    // A remark runs to the end of its line, so nothing may be appended after this function. The
    // context tells a remark on its own line from one behind code.
    l << "' ";
    g.Prose(l, g.Between(1, 8), "remark", context, true, g.Chance(50) ? "." : "");
}

// The code of a module, form or class after its header, to `total` lines.
void WriteCode(Generator& g, MemberWriter& w, int total) {
    QRandomGenerator& r = g.random();
    // The two lines here are written even when the header has already reached the total.
    w.Write(QStringLiteral("Option Explicit"));
    w.Write(QString());
    int procedureLeft = 0;
    int depth = 1;
    bool function = false;
    while (w.lines() < total) {
        if (procedureLeft == 0) {
            // Too little room for another procedure: the rest is filled with blank lines.
            // Otherwise at least five lines are left, enough for a remark, the header, one line of
            // body, the end and the blank line after it.
            if (w.lines() + 4 >= total) {
                w.Write(QString());
                continue;
            }
            function = r.bounded(3) == 0;
            // The line count makes the name unique within the member, since it has grown by the
            // time the next procedure starts.
            const QString name = QLatin1String(Any(r, kProcedures)) + QString::number(w.lines());
            // The remark goes above the header, unindented, for about 40 % of the procedures.
            if (g.Chance(40)) {
                Line header{QString(), {}};
                Remark(g, header, "remark");
                w.Write(header);
            }
            w.Write(function
                        ? QStringLiteral("Public Function %1(ByVal sText As String) As Boolean")
                              .arg(name)
                        : QStringLiteral("Private Sub %1_Click()").arg(name));
            procedureLeft = std::min(g.Between(8, 45), total - w.lines() - 1);
            continue;
        }
        // Reaching 0 closes the procedure and makes the next pass open a new one. The count starts
        // at 2 or more, so it cannot drop below 0 and a body is never empty.
        if (--procedureLeft == 0) {
            w.Write(function ? QStringLiteral("End Function") : QStringLiteral("End Sub"));
            w.Write(QString());
            continue;
        }
        // Indentation drifts by at most one level a line and stays between 4 and 16 spaces. It is
        // not tied to the blocks in the code and carries over into the next procedure.
        depth = std::clamp(depth + g.Between(-1, 1), 1, 4);
        // Shares of the lines of real programs' code: blank 13.8 %, remark lines 13.3 %,
        // code 57.7 %, code and remark 5.5 %, code and strings 9.3 %, both 0.4 %.
        const double pick = r.generateDouble() * 100;
        Line l{Indent(depth), {}};
        // The bounds are running sums of the shares above: 13.8 + 13.3 = 27.1, + 57.7 = 84.8, +
        // 5.5 = 90.3, + 9.3 = 99.6, and the last 0.4 goes to the final branch. Changing one share
        // moves the bounds after it.
        if (pick < 13.8) {
            w.Write(QString());
        } else if (pick < 27.1) {
            // Of ten remark lines, one is a ruler of dashes, one is old code and eight are prose;
            // only the prose can hold misspellings.
            const int kind = r.bounded(10);
            if (kind == 0)
                l << "'" << QString(g.Between(20, 70), QLatin1Char('-'));
            else if (kind == 1)
                l << "'" << CodeLine(g); // code left in a remark
            else
                Remark(g, l, "remark");
            w.Write(l);
        } else if (pick < 84.8) {
            w.Write(Indent(depth) + CodeLine(g));
        } else if (pick < 90.3) {
            // The code goes in before the remark, so the marks that follow already count its
            // width.
            l << CodeLine(g) << "   ";
            Remark(g, l, "trailing remark");
            w.Write(l);
        } else if (pick < 99.6) {
            w.Write(StringLine(g, depth));
        } else {
            // Marks that StringLine placed stay right, because the spaces and the remark are added
            // behind them. Such a line can carry misspellings of both kinds.
            Line s = StringLine(g, depth);
            s << "   ";
            Remark(g, s, "trailing remark");
            w.Write(s);
        }
    }
}

// A control of a form's designer section, nested at `depth`.
void WriteControl(Generator& g, MemberWriter& w, int depth, int index) {
    QRandomGenerator& r = g.random();
    static const char* const kTypes[][2] = {
        {"CommandButton", "cmd"}, {"Label", "lbl"}, {"TextBox", "txt"},  {"CheckBox", "chk"},
        {"Frame", "fra"},         {"Label", "lbl"}, {"ComboBox", "cbo"}, {"OptionButton", "opt"}};
    // Label stands in the table twice, so it is drawn two times in eight and the other types once.
    const auto& kind = kTypes[r.bounded(int(std::size(kTypes)))];
    const QString type = QLatin1String(kind[0]);
    // Each level of the designer section is 3 spaces deep, with the properties one level further
    // in than their Begin line.
    const QString in(3 * depth, QLatin1Char(' '));
    const QString prop(3 * depth + 3, QLatin1Char(' '));
    // Pads the name to 16 characters before the equals sign, so "Caption" is followed by 9 spaces.
    // It writes plain text and cannot carry marks, so properties with prose are built as a Line
    // instead.
    auto property = [&](const char* name, const QString& value) {
        w.Write(prop + QString::fromLatin1(name).leftJustified(16) + QStringLiteral("=   ") +
                value);
    };
    w.Write(in + QStringLiteral("Begin VB.%1 %2%3 ").arg(type, QLatin1String(kind[1])).arg(index));
    if (type == QLatin1String("CommandButton")) {
        // Buttons get a fixed caption, so they have no misspelling there, though their tooltip
        // may.
        property("Caption", QStringLiteral("\"%1\"").arg(QLatin1String(Any(r, kAccelerators))));
    } else if (type == QLatin1String("TextBox") || type == QLatin1String("ComboBox")) {
        property("Text", QStringLiteral("\"\""));
    } else {
        // Spells out the padding that property() would give, since Prose() needs a Line to put its
        // marks in. The quote is already open, so the first word starts right behind it.
        Line l{prop + QStringLiteral("Caption         =   \""), {}};
        g.Prose(l, g.Between(1, 4), "string", "designer", true,
                type == QLatin1String("Label") ? ":" : "");
        l << "\"";
        w.Write(l);
    }
    // About a quarter of the controls have a font block, nested one level deeper. It adds ten
    // lines without prose.
    if (g.Chance(25)) {
        w.Write(prop + QStringLiteral("BeginProperty Font "));
        const QString font(3 * depth + 6, QLatin1Char(' '));
        w.Write(font + QStringLiteral("Name            =   \"MS Sans Serif\""));
        w.Write(font + QStringLiteral("Size            =   8.25"));
        w.Write(font + QStringLiteral("Charset         =   0"));
        w.Write(font + QStringLiteral("Weight          =   %1").arg(r.bounded(2) ? 700 : 400));
        w.Write(font + QStringLiteral("Underline       =   0   'False"));
        w.Write(font + QStringLiteral("Italic          =   0   'False"));
        w.Write(font + QStringLiteral("Strikethrough   =   0   'False"));
        w.Write(prop + QStringLiteral("EndProperty"));
    }
    property("Height", QString::number(g.Between(20, 80) * 15));
    property("Left", QString::number(g.Between(8, 400) * 15));
    property("TabIndex", QString::number(index));
    if (g.Chance(30)) {
        // The context is "designer" here, while a tooltip set in code by StringLine has "tooltip".
        Line l{prop + QStringLiteral("ToolTipText     =   \""), {}};
        g.Prose(l, g.Between(2, 6), "string", "designer", true);
        l << "\"";
        w.Write(l);
    }
    property("Top", QString::number(g.Between(8, 400) * 15));
    if (g.Chance(30))
        property("Visible", QStringLiteral("0   'False"));
    property("Width", QString::number(g.Between(40, 400) * 15));
    w.Write(in + QStringLiteral("End"));
}

void WriteForm(Generator& g, MemberWriter& w, const QString& name, int total) {
    QRandomGenerator& r = g.random();
    w.Write(QStringLiteral("VERSION 5.00"));
    w.Write(QStringLiteral("Begin VB.Form %1 ").arg(name));
    w.Write(QStringLiteral("   BorderStyle     =   3  'Fixed Dialog"));
    // Only a title from the list, so a misspelling in a form's designer section sits in one of its
    // controls.
    w.Write(QStringLiteral("   Caption         =   \"%1\"").arg(QLatin1String(Any(r, kTitles))));
    w.Write(QStringLiteral("   ClientHeight    =   %1").arg(g.Between(200, 500) * 15));
    w.Write(QStringLiteral("   ClientLeft      =   45"));
    w.Write(QStringLiteral("   ClientTop       =   330"));
    w.Write(QStringLiteral("   ClientWidth     =   %1").arg(g.Between(300, 700) * 15));
    w.Write(QStringLiteral("   LinkTopic       =   \"Form1\""));
    w.Write(QStringLiteral("   MaxButton       =   0   'False"));
    w.Write(QStringLiteral("   StartUpPosition =   1  'CenterOwner"));
    // Half of a real form's lines are its designer section.
    int index = 0;
    // The count is tested only between controls, so the section can run past half by one control,
    // or by one frame with its children. WriteCode counts from the lines really written and makes
    // up for that where it can.
    while (w.lines() < total / 2) {
        if (g.Chance(15)) {
            w.Write(QStringLiteral("   Begin VB.Frame fra%1 ").arg(index));
            Line l{QStringLiteral("      Caption         =   \""), {}};
            g.Prose(l, g.Between(1, 3), "string", "designer", true);
            l << "\"";
            w.Write(l);
            // The frame's name and its TabIndex use the same number, and it is counted up only
            // after both. Frames and their children share the counter, so names and tab positions
            // stay unique within the form.
            w.Write(QStringLiteral("      TabIndex        =   %1").arg(index++));
            // The children are written before the frame's End line, at depth 2, which is what puts
            // them inside the frame.
            for (int n = g.Between(2, 5); n > 0; --n)
                WriteControl(g, w, 2, index++);
            w.Write(QStringLiteral("   End"));
        } else {
            WriteControl(g, w, 1, index++);
        }
    }
    w.Write(QStringLiteral("End"));
    w.Write(QStringLiteral("Attribute VB_Name = \"%1\"").arg(name));
    w.Write(QStringLiteral("Attribute VB_GlobalNameSpace = False"));
    w.Write(QStringLiteral("Attribute VB_Creatable = False"));
    w.Write(QStringLiteral("Attribute VB_PredeclaredId = True"));
    w.Write(QStringLiteral("Attribute VB_Exposed = False"));
    // The total covers the whole member, so the header and the designer section count towards it.
    WriteCode(g, w, total);
}

void WriteClass(Generator& g, MemberWriter& w, const QString& name, int total) {
    // The header is ten lines and draws no random numbers. Its lines come from fixed text, so
    // misspellings in a class begin with the code.
    w.Write(QStringLiteral("VERSION 1.0 CLASS"));
    w.Write(QStringLiteral("BEGIN"));
    w.Write(QStringLiteral("  MultiUse = -1  'True"));
    w.Write(QStringLiteral("  Persistable = 0  'NotPersistable"));
    w.Write(QStringLiteral("END"));
    w.Write(QStringLiteral("Attribute VB_Name = \"%1\"").arg(name));
    w.Write(QStringLiteral("Attribute VB_GlobalNameSpace = False"));
    w.Write(QStringLiteral("Attribute VB_Creatable = True"));
    w.Write(QStringLiteral("Attribute VB_PredeclaredId = False"));
    w.Write(QStringLiteral("Attribute VB_Exposed = False"));
    WriteCode(g, w, total);
}

bool Save(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and commit() puts it in place of the old one, so a
    // failed write leaves an earlier file as it was. A short write counts as a failure and skips
    // the commit.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

} // namespace

// A reference to the list that Prose() draws from. It is filled during start-up, so it must not be
// used from another file's static initialiser.
const std::vector<QString>& Misspellings() {
    return kMisspellings;
}

bool GenerateProject(const QString& folder, int files, int lines, double percent, Generated& out,
                     QString* error) {
    // Returns before the result is reset, so when the folder cannot be made the caller's data
    // stays untouched.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = folder + QStringLiteral(": cannot create the folder");
        return false;
    }
    // A smaller request is raised to 40 lines, which leaves room for code after the longest fixed
    // header: a class then has 30 lines left.
    lines = std::max(lines, 40);
    // One generator serves all members, so each depends on those before it. Asking for more files
    // with the same length and percentage leaves the earlier ones unchanged.
    Generator g(percent);
    // Has to come before the first MemberWriter, which adds its marks to this same list; results
    // of an earlier run would otherwise be mixed in.
    out = Generated{};
    out.project = QDir(folder).absoluteFilePath(QStringLiteral("Bench.vbp"));
    QStringList vbp{QStringLiteral("Type=Exe")};
    // Of real projects' members, about 40 % are forms, 45 % modules and 15 % classes.
    for (int f = 1; f <= files; ++f) {
        // Repeats every 20 files: 0 to 7 are forms (8), 8 to 16 modules (9) and 17 to 19 classes
        // (3). A project of fewer than nine files therefore has forms only.
        const int kind = (f - 1) % 20;
        // Pads to three digits, so file 7 becomes "007"; numbers above 999 simply get longer.
        const QString number = QStringLiteral("%1").arg(f, 3, 10, QLatin1Char('0'));
        QString name, file;
        if (kind < 8) {
            name = QStringLiteral("frmBench") + number;
            file = name + QStringLiteral(".frm");
            vbp.append(QStringLiteral("Form=") + file);
        } else if (kind < 17) {
            name = QStringLiteral("modBench") + number;
            file = name + QStringLiteral(".bas");
            // Modules and classes are listed as name, semicolon and file, as in "modBench009;
            // modBench009.bas"; a form has its file alone. ProjectMembers reads both forms.
            vbp.append(QStringLiteral("Module=%1; %2").arg(name, file));
        } else {
            name = QStringLiteral("clsBench") + number;
            file = name + QStringLiteral(".cls");
            vbp.append(QStringLiteral("Class=%1; %2").arg(name, file));
        }
        MemberWriter w(file, out.injected);
        if (kind < 8) {
            WriteForm(g, w, name, lines);
        } else if (kind < 17) {
            w.Write(QStringLiteral("Attribute VB_Name = \"%1\"").arg(name));
            WriteCode(g, w, lines);
        } else {
            WriteClass(g, w, name, lines);
        }
        // The first failure ends the run. Members saved before it stay on disk, and the counts in
        // the result cover just those.
        if (!Save(QDir(folder).absoluteFilePath(file), w.bytes(), error))
            return false;
        ++out.files;
        out.lines += w.lines();
        out.bytes += w.bytes().size();
    }
    // The project file is written after the members, so its members are already on disk when it
    // appears.
    vbp.append({QStringLiteral("Startup=\"Sub Main\""), QStringLiteral("Title=\"Bench\""),
                QStringLiteral("ExeName32=\"Bench.exe\""), QStringLiteral("Name=\"Bench\"")});
    // join() puts line breaks only between the entries; the last one needs its own.
    if (!Save(out.project, vbp.join(QStringLiteral("\r\n")).toLatin1() + "\r\n", error))
        return false;
    out.proseWords = g.proseWords();

    QByteArray list = "# file\tline\tcolumn\tword\tkind\tcontext\n";
    // Marks arrive member by member, line by line and from left to right, so the list is in
    // reading order without sorting.
    for (const Injected& i : out.injected)
        list += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(i.file)
                    .arg(i.line)
                    .arg(i.column)
                    .arg(i.word, i.kind, i.context)
                    .toLatin1();
    // When only this list cannot be saved, the result is false although the project itself is
    // complete on disk.
    return Save(QDir(folder).absoluteFilePath(QStringLiteral("injected.tsv")), list, error);
}

} // namespace bench
