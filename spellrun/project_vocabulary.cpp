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

struct CodeName {
    QStringView name;
    qsizetype end;
};

bool Is(QStringView name, QLatin1String keyword) {
    return name.compare(keyword, Qt::CaseInsensitive) == 0;
}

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
    const QString name = QFileInfo(sPath).completeBaseName();
    declare(name);
}

const QString& ProjectVocabulary::upper(QStringView name) {
    m_upper.resize(name.size());
    for (qsizetype i = 0; i < name.size(); ++i)
        m_upper[i] = name[i].toUpper();
    return m_upper;
}

void ProjectVocabulary::declare(QStringView name) {
    if (!name.isEmpty())
        m_declared.insert(upper(name));
}

void ProjectVocabulary::use(QStringView name) {
    if (name.isEmpty())
        return;
    const QString& key = upper(name);
    const auto it = m_used.find(key);
    if (it != m_used.end())
        ++it.value();
    else
        m_used.insert(key, 1);
}

void ProjectVocabulary::AddLine(const QString& sLine) {
    const QStringView line(sLine);
    qsizetype lead = 0;
    while (lead < line.size() && line[lead].isSpace())
        ++lead;
    const QStringView trimmed = line.mid(lead);
    // A form's controls: Begin VB.TextBox txtName.
    if (trimmed.startsWith(QLatin1String("Begin "), Qt::CaseInsensitive)) {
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
    int count = 0;
    const qsizetype remStart = RemStatementAt(sLine, 0, sLine.size());
    const qsizetype n = remStart >= 0 ? remStart : sLine.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = line[i];
        if (c == QLatin1Char('\''))
            break;
        if (c == QLatin1Char('"')) {
            const qsizetype close = sLine.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0)
                break;
            const QStringView text = line.mid(i + 1, close - i - 1);
            qsizetype before = i - 1;
            while (before >= 0 && line[before] == QLatin1Char(' '))
                --before;
            const bool word = !text.isEmpty() && IsNameStart(text[0]) &&
                              std::all_of(text.begin(), text.end(), IsNameChar);
            if (word && before >= 0 && line[before] == QLatin1Char('('))
                use(text);
            if (!text.isEmpty() && keyProperty)
                declare(text);
            i = close + 1;
            continue;
        }
        if (IsNameStart(c) && (i == 0 || !IsNameChar(line[i - 1]))) {
            qsizetype j = i;
            while (j < n && IsNameChar(line[j]))
                ++j;
            if (count < 64)
                names[count++] = {line.mid(i, j - i), j};
            i = j;
            continue;
        }
        ++i;
    }
    if (count == 0)
        return;
    if (count > 1 && Is(names[0].name, QLatin1String("End")) &&
        (Is(names[1].name, QLatin1String("Type")) || Is(names[1].name, QLatin1String("Enum"))))
        m_inBlock = false;
    // The members of a Type or Enum: the first name of each line inside it.
    if (m_inBlock)
        declare(names[0].name);
    // Keywords after which the next name is declared.
    const auto declaring = [](QStringView name) {
        if (name.size() < 3 || name.size() > 10)
            return false;
        for (const char* keyword :
             {"Dim", "ReDim", "Static", "Const", "Sub", "Function", "Get", "Let", "Set", "Type",
              "Enum", "Event", "Private", "Public", "Global", "Preserve", "WithEvents"})
            if (Is(name, QLatin1String(keyword)))
                return true;
        return false;
    };
    for (int k = 0; k < count; ++k) {
        const QStringView name = names[k].name;
        use(name);
        if (k + 1 < count && declaring(name) && !declaring(names[k + 1].name))
            declare(names[k + 1].name);
        // Parameters and declarations: x As Long.
        if (k > 0 && Is(name, QLatin1String("As")))
            declare(names[k - 1].name);
        if ((Is(name, QLatin1String("Type")) || Is(name, QLatin1String("Enum"))) && k + 1 < count &&
            (k == 0 || !Is(names[k - 1].name, QLatin1String("End"))))
            m_inBlock = true;
    }
}

bool ProjectVocabulary::Knows(const QString& sWord) const {
    const QString upper = sWord.toUpper();
    return m_declared.contains(upper) || m_used.value(upper) >= kManyPlaces;
}
