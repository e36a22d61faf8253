#include "spellrun/project_vocabulary.h"

#include "common/code_pages.h"
#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"
#include "spellrun/vb_statements.h"

#include <QFileInfo>

#include <algorithm>

#include <vector>

namespace {

bool IsNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Keywords after which the next name is declared.
const QSet<QString>& Declaring() {
    static const QSet<QString> words = {
        QStringLiteral("DIM"),      QStringLiteral("REDIM"),     QStringLiteral("STATIC"),
        QStringLiteral("CONST"),    QStringLiteral("SUB"),       QStringLiteral("FUNCTION"),
        QStringLiteral("GET"),      QStringLiteral("LET"),       QStringLiteral("SET"),
        QStringLiteral("TYPE"),     QStringLiteral("ENUM"),      QStringLiteral("EVENT"),
        QStringLiteral("PRIVATE"),  QStringLiteral("PUBLIC"),    QStringLiteral("GLOBAL"),
        QStringLiteral("PRESERVE"), QStringLiteral("WITHEVENTS")};
    return words;
}

struct CodeName {
    QString name;
    qsizetype end;
};

} // namespace

ProjectVocabulary ProjectVocabulary::Read(const QStringList& files, const QString& sCodePage) {
    ProjectVocabulary vocabulary;
    for (const QString& path : files) {
        if (path.isEmpty())
            continue;
        vocabulary.AddFileName(path);
        try {
            if (!FileExists(path) || LooksBinary(path))
                continue;
            const auto file = OpenForRead(path);
            const TextEncoding encoding = SourceEncoding(*file, sCodePage);
            LineReader reader(*file, encoding);
            vocabulary.m_inBlock = false;
            while (!reader.atEnd())
                vocabulary.AddLine(reader.readLine());
        } catch (const VbError&) {
            // A file that cannot be read adds no names; the run reports it when it comes to it.
        }
    }
    return vocabulary;
}

void ProjectVocabulary::AddFileName(const QString& sPath) {
    declare(QFileInfo(sPath).completeBaseName());
}

void ProjectVocabulary::declare(const QString& sName) {
    if (!sName.isEmpty())
        m_declared.insert(sName.toUpper());
}

void ProjectVocabulary::use(const QString& sName) {
    if (!sName.isEmpty())
        ++m_used[sName.toUpper()];
}

void ProjectVocabulary::AddLine(const QString& sLine) {
    const QString trimmed = sLine.trimmed();
    // A form's controls: Begin VB.TextBox txtName.
    if (trimmed.startsWith(QLatin1String("Begin "), Qt::CaseInsensitive)) {
        declare(trimmed.section(QLatin1Char(' '), -1));
        return;
    }
    // The code of the line: strings and remarks left out, single-word strings between brackets
    // (keys and fields: rs("Total"), .Properties("BackColor")) kept as names used.
    std::vector<CodeName> names;
    const qsizetype remStart = RemStatementAt(sLine, 0, sLine.size());
    const qsizetype n = remStart >= 0 ? remStart : sLine.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sLine[i];
        if (c == QLatin1Char('\''))
            break;
        if (c == QLatin1Char('"')) {
            qsizetype close = sLine.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                break;
            const QString text = sLine.mid(i + 1, close - i - 1);
            qsizetype before = i - 1;
            while (before >= 0 && sLine[before] == QLatin1Char(' '))
                --before;
            const bool key = before >= 0 && sLine[before] == QLatin1Char('(') && !text.isEmpty() &&
                             IsNameStart(text[0]) &&
                             std::all_of(text.begin(), text.end(), IsNameChar);
            if (key)
                use(text);
            // A form's key and field properties name keys too: Key = "first".
            if (!text.isEmpty() &&
                (trimmed.startsWith(QLatin1String("Key "), Qt::CaseInsensitive) ||
                 trimmed.startsWith(QLatin1String("DataField "), Qt::CaseInsensitive)))
                declare(text);
            i = close + 1;
            continue;
        }
        if (IsNameStart(c) && (i == 0 || !IsNameChar(sLine[i - 1]))) {
            qsizetype j = i;
            while (j < n && IsNameChar(sLine[j]))
                ++j;
            names.push_back({sLine.mid(i, j - i), j});
            i = j;
            continue;
        }
        ++i;
    }
    if (names.empty())
        return;
    const QString first = names.front().name.toUpper();
    if (first == QLatin1String("END") && names.size() > 1) {
        const QString second = names[1].name.toUpper();
        if (second == QLatin1String("TYPE") || second == QLatin1String("ENUM"))
            m_inBlock = false;
    }
    // The members of a Type or Enum: the first name of each line inside it.
    if (m_inBlock)
        declare(names.front().name);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const QString upper = names[k].name.toUpper();
        use(names[k].name);
        const bool declaring = Declaring().contains(upper);
        if (declaring && k + 1 < names.size() && !Declaring().contains(names[k + 1].name.toUpper()))
            declare(names[k + 1].name);
        // Parameters and declarations: x As Long.
        if (upper == QLatin1String("AS") && k > 0)
            declare(names[k - 1].name);
        if ((upper == QLatin1String("TYPE") || upper == QLatin1String("ENUM")) &&
            k + 1 < names.size() &&
            (k == 0 || names[k - 1].name.compare(QLatin1String("End"), Qt::CaseInsensitive) != 0))
            m_inBlock = true;
    }
}

bool ProjectVocabulary::Knows(const QString& sWord) const {
    const QString upper = sWord.toUpper();
    return m_declared.contains(upper) || m_used.value(upper) >= kManyPlaces;
}
