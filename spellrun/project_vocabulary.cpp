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
        if (k + 1 < count && declaring(name) && !declaring(names[k + 1].name))
            declare(names[k + 1].name);
        // Parameters and declarations: x As Long.
        if (k > 0 && Is(name, kAs))
            declare(names[k - 1].name);
        if ((Is(name, kType) || Is(name, kEnum)) && k + 1 < count &&
            (k == 0 || !Is(names[k - 1].name, kEnd)))
            m_inBlock = true;
    }
}

bool ProjectVocabulary::Knows(const QString& sWord) const {
    const QString upper = sWord.toUpper();
    return m_declared.contains(upper) || m_used.value(upper) >= kManyPlaces;
}
