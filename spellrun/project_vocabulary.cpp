/*
 * Gathers the names that source files declare or use as code and answers whether a word is one of
 * them. Each file's name is declared first, then its bytes are cut into lines, and every line is
 * scanned into a short list of names that are counted as used and, by their neighbours, declared.
 * Both tables hold names in capitals, so lookups ignore letter case. Whether a line lies in a Type
 * or Enum block carries over from the line before, so the lines of a file must be fed in order.
 */
#include "spellrun/project_vocabulary.h"

#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QFileInfo>

#include <algorithm>

#include <vector>

namespace {

// ASCII is tested by range and everything else by Unicode class, so digits cannot start a name but
// an accented letter can.
bool IsNameStart(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
    return c.isLetter();
}

bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
               u == '_';
    return c.isLetterOrNumber();
}

// The name is a view into the scanned line, not a copy, so it is valid only while that line lives.
struct CodeName {
    QStringView name;
    qsizetype end;
};

bool Is(QStringView name, QLatin1String keyword) {
    return name.compare(keyword, Qt::CaseInsensitive) == 0;
}

} // namespace

ProjectVocabulary ProjectVocabulary::Read(const QStringList& files) {
    ProjectVocabulary vocabulary;
    QString line;
    for (const QString& path : files) {
        if (path.isEmpty())
            continue;
        vocabulary.AddFileName(path);
        QByteArray bytes;
        try {
            // The file name was declared before this test, so it counts even when the contents are
            // passed over here.
            if (!FileExists(path) || LooksBinary(path))
                continue;
            bytes = OpenForRead(path)->readAll();
        } catch (const VbError&) {
            continue; // a file that cannot be read adds no names; the run reports it
        }
        // Names, quotes and apostrophes are ASCII in every code page of a source file (the
        // second bytes of double-byte characters are never a quote or an apostrophe), so the
        // bytes are read one to a character.
        vocabulary.m_inBlock = false;
        const char* data = bytes.constData();
        const qsizetype n = bytes.size();
        // Ends a line at CR, LF or the CR LF pair: in "a\r\nb" the first line ends at 1 and the
        // next starts at 3, not at an empty line between. A last line without an ending is taken
        // too.
        for (qsizetype start = 0; start < n;) {
            qsizetype end = start;
            while (end < n && data[end] != '\r' && data[end] != '\n')
                ++end;
            line = QString::fromLatin1(data + start, end - start);
            vocabulary.AddLine(line);
            start = end + 1;
            if (end + 1 < n && data[end] == '\r' && data[end + 1] == '\n')
                ++start;
        }
    }
    return vocabulary;
}

// Only the last extension is cut off: "Main.Old.frm" declares "Main.Old".
void ProjectVocabulary::AddFileName(const QString& sPath) {
    const QString name = QFileInfo(sPath).completeBaseName();
    declare(name);
}

// Returns the shared buffer, which the next call overwrites, so a caller must finish with the
// result or store it before asking for another name.
const QString& ProjectVocabulary::upper(QStringView name) {
    m_upper.resize(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        m_upper[i] = c >= u'a' && c <= u'z' ? QChar(c - 32)
                     : c < 0x80             ? QChar(c)
                                            : name[i].toUpper();
    }
    return m_upper;
}

void ProjectVocabulary::declare(QStringView name) {
    if (!name.isEmpty())
        m_declared.insert(upper(name));
}

void ProjectVocabulary::use(QStringView name) {
    if (name.isEmpty())
        return;
    // The key refers to the shared buffer; no other name may be converted between the lookup and
    // the insert below.
    const QString& key = upper(name);
    const auto it = m_used.find(key);
    if (it != m_used.end())
        ++it.value();
    else
        m_used.insert(key, 1);
}

void ProjectVocabulary::AddLine(const QString& sLine) {
    static const QLatin1String kEnd("End"), kType("Type"), kEnum("Enum"), kAs("As");
    const QStringView line(sLine);
    qsizetype lead = 0;
    while (lead < line.size() && line[lead].isSpace())
        ++lead;
    const QStringView trimmed = line.mid(lead);
    // A form's controls: Begin VB.TextBox txtName.
    if (trimmed.startsWith(QLatin1String("Begin "), Qt::CaseInsensitive)) {
        // Trailing blanks go first, so that the last blank left is the one before the control's
        // name.
        QStringView rest = trimmed.trimmed();
        declare(rest.mid(rest.lastIndexOf(QLatin1Char(' ')) + 1));
        return;
    }
    // A form's key and field properties name keys: Key = "first".
    const bool keyProperty = trimmed.startsWith(QLatin1String("Key "), Qt::CaseInsensitive) ||
                             trimmed.startsWith(QLatin1String("DataField "), Qt::CaseInsensitive);
    // The code of the line: strings and remarks left out, single-word strings between brackets
    // (keys and fields: rs("Total"), .Properties("BackColor")) kept as names used.
    CodeName names[64];
    // At most 64 names of a line are kept; the scan goes on past them, so later strings are still
    // read.
    int count = 0;
    static const QLatin1String kRem("Rem");
    const qsizetype n = sLine.size();
    bool statementStart = true; // a Rem here starts a remark
    for (qsizetype i = 0; i < n;) {
        const QChar c = line[i];
        if (c == QLatin1Char('\''))
            break;
        if (c == QLatin1Char(':'))
            statementStart = true;
        if (c == QLatin1Char('"')) {
            // A doubled quote closes one string and opens the next: "a""b" is read as two strings,
            // a and b. A quote that is never closed ends the scan.
            const qsizetype close = sLine.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                break;
            const QStringView text = line.mid(i + 1, close - i - 1);
            // Steps back over blanks to what precedes the string. In rs( "Total" ) that is the
            // bracket, so Total is used; a second argument follows a comma and is not counted.
            qsizetype before = i - 1;
            while (before >= 0 && line[before] == QLatin1Char(' '))
                --before;
            const bool word = !text.isEmpty() && IsNameStart(text[0]) &&
                              std::all_of(text.begin(), text.end(), IsNameChar);
            if (word && before >= 0 && line[before] == QLatin1Char('('))
                use(text);
            // Here the text need not be a single word; it is declared whole.
            if (!text.isEmpty() && keyProperty)
                declare(text);
            i = close + 1;
            continue;
        }
        // The character before must not belong to a name, or the E of a number such as 1E5 would
        // be taken for one.
        if (IsNameStart(c) && (i == 0 || !IsNameChar(line[i - 1]))) {
            qsizetype j = i;
            while (j < n && IsNameChar(line[j]))
                ++j;
            const QStringView name = line.mid(i, j - i);
            if (statementStart && Is(name, kRem))
                break;
            statementStart = false;
            if (count < 64)
                names[count++] = {name, j};
            i = j;
            continue;
        }
        // Blanks and colons leave the flag alone, so Rem is still seen as a remark in "x = 1 : Rem
        // note".
        if (!c.isSpace() && c != QLatin1Char(':'))
            statementStart = false;
        ++i;
    }
    if (count == 0)
        return;
    // The block is closed before members are declared, otherwise "End" would become a member. It
    // is opened only at the bottom of this method, which keeps the words of the opening line from
    // being taken for a member too.
    if (count > 1 && Is(names[0].name, kEnd) &&
        (Is(names[1].name, kType) || Is(names[1].name, kEnum)))
        m_inBlock = false;
    // The members of a Type or Enum: the first name of each line inside it.
    if (m_inBlock)
        declare(names[0].name);
    // Keywords after which the next name is declared.
    static const QLatin1String kDeclaring[] = {
        QLatin1String("Dim"),      QLatin1String("ReDim"),     QLatin1String("Static"),
        QLatin1String("Const"),    QLatin1String("Sub"),       QLatin1String("Function"),
        QLatin1String("Get"),      QLatin1String("Let"),       QLatin1String("Set"),
        QLatin1String("Type"),     QLatin1String("Enum"),      QLatin1String("Event"),
        QLatin1String("Private"),  QLatin1String("Public"),    QLatin1String("Global"),
        QLatin1String("Preserve"), QLatin1String("WithEvents")};
    // The length test spares most names the comparisons. Its bounds are those of the shortest and
    // longest keywords, Dim and WithEvents, so a keyword of another length needs them widened.
    const auto declaring = [](QStringView name) {
        if (name.size() < 3 || name.size() > 10)
            return false;
        for (const QLatin1String keyword : kDeclaring)
            if (Is(name, keyword))
                return true;
        return false;
    };
    for (int k = 0; k < count; ++k) {
        const QStringView name = names[k].name;
        use(name);
        // In a row of keywords only the last one declares: "Private Sub Load" passes over Private,
        // since Sub follows, and declares Load.
        if (k + 1 < count && declaring(name) && !declaring(names[k + 1].name))
            declare(names[k + 1].name);
        // Parameters and declarations: x As Long.
        if (k > 0 && Is(name, kAs))
            declare(names[k - 1].name);
        // A name must follow, and End must not stand before, so "End Type" does not open the block
        // again. Testing k first keeps the index from going below zero.
        if ((Is(name, kType) || Is(name, kEnum)) && k + 1 < count &&
            (k == 0 || !Is(names[k - 1].name, kEnd)))
            m_inBlock = true;
    }
}

// One declaration is enough; otherwise the count must reach the limit, so a name used twice is
// unknown and one used three times is known. An absent name counts as 0.
bool ProjectVocabulary::Knows(const QString& sWord) const {
    const QString upper = sWord.toUpper();
    return m_declared.contains(upper) || m_used.value(upper) >= kManyPlaces;
}
