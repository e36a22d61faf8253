/*
 * Prints the findings of a check as plain lines, as a JSON array or as a SARIF log.
 * MakeCheckOutput picks the printer, which expects Begin once, File for each report and End once,
 * in that order. Text and JSON go out as the files finish, while the SARIF printer gathers its
 * results in memory and writes the whole log in End, so it prints nothing before that call. RuleId
 * and RuleIndex settle which rule a finding falls under, and the rule list written in End must
 * agree with both.
 */
#include "check/check_output.h"

#include "common/app_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// path:line:column: word (suggestion, suggestion), as compilers and other checkers print; a
// repeated word is followed by "(repeated word)", a word of the project's own by "(project word)"
// before its suggestions.
class TextOutput : public CheckOutput {
public:
    TextOutput(QTextStream& out, bool suggest) : m_out(out), m_suggest(suggest) {}

    // Each line stands on its own, so this format needs neither Begin nor End, and output that is
    // cut short can still be read.
    void File(const FileReport& report) override {
        for (const Finding& f : report.findings) {
            m_out << report.path << ':' << f.line << ':' << f.column << ": " << f.word;
            if (f.repeated)
                m_out << " (repeated word)";
            // The two marks are tested separately: a finding with both flags set carries both
            // here, while RuleId names only the repeat.
            if (f.projectWord)
                m_out << " (project word)";
            // A word with no suggestions still gets its parentheses, empty. A repeated word gets
            // none, as it is known and its spelling is not in question.
            if (!f.repeated && m_suggest)
                m_out << " (" << f.suggestions.join(QStringLiteral(", ")) << ')';
            m_out << '\n';
        }
        // Flushed after each file so that a reader at the other end of a pipe sees the findings
        // while the check goes on.
        m_out.flush();
    }

private:
    QTextStream& m_out;
    bool m_suggest;
};

// What a finding is: an unknown word, a known one written twice in a row, or a word of the
// project's own.
QString RuleId(const Finding& f) {
    // The repeat is tested first and wins over projectWord. RuleIndex and Message keep the same
    // order of tests, so that id, index and text speak of one rule.
    if (f.repeated)
        return QStringLiteral("repeated-word");
    return f.projectWord ? QStringLiteral("project-word") : QStringLiteral("misspelled-word");
}

// The index of the rule in the SARIF log's list.
int RuleIndex(const Finding& f) {
    // The numbers are positions in the rules array built in SarifOutput::End: 0 misspelled-word, 1
    // repeated-word, 2 project-word. A rule moved or inserted there must be moved here too.
    if (f.repeated)
        return 1;
    return f.projectWord ? 2 : 0;
}

// A JSON string, quoted and escaped.
QString JsonString(const QString& sText) {
    // A QJsonDocument holds an array or an object but no bare string, so the text is wrapped in an
    // array of one and the brackets are cut off again: ["a"] is 5 bytes, and the 3 from index 1
    // are "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{sText}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// One finding as a JSON object, its fields in the order of the text output.
QString FindingObject(const FileReport& report, const Finding& f, bool suggest) {
    // Joined by hand because QJsonObject keeps its keys sorted, which would lose this order of
    // fields. Text values go through JsonString for their escapes; the numbers need none.
    QString object =
        QStringLiteral("{\"path\": ") + JsonString(report.path) + QStringLiteral(", \"line\": ") +
        QString::number(f.line) + QStringLiteral(", \"column\": ") + QString::number(f.column) +
        QStringLiteral(", \"word\": ") + JsonString(f.word) + QStringLiteral(", \"kind\": ") +
        JsonString(PieceKindName(f.kind)) + QStringLiteral(", \"rule\": ") + JsonString(RuleId(f));
    // With suggestions on, the field is there even for a word that has none, as an empty array.
    if (suggest) {
        QStringList quoted;
        for (const QString& suggestion : f.suggestions)
            quoted.append(JsonString(suggestion));
        object += QStringLiteral(", \"suggestions\": [") + quoted.join(QStringLiteral(", ")) +
                  QLatin1Char(']');
    }
    return object + QLatin1Char('}');
}

// A JSON array, one object a line, written as the files finish.
class JsonOutput : public CheckOutput {
public:
    JsonOutput(QTextStream& out, bool suggest) : m_out(out), m_suggest(suggest) {}

    void Begin() override { m_out << "["; }
    void File(const FileReport& report) override {
        for (const Finding& f : report.findings) {
            // The separator goes before an object, not after it, because JSON allows no comma
            // after the last one and File cannot know whether another finding follows.
            m_out << (m_first ? "\n" : ",\n") << FindingObject(report, f, m_suggest);
            m_first = false;
        }
        m_out.flush();
    }
    void End() override {
        // With no finding the output is "[]" on one line; otherwise the closing bracket gets a
        // line of its own.
        m_out << (m_first ? "]\n" : "\n]\n");
        m_out.flush();
    }

private:
    QTextStream& m_out;
    bool m_suggest;
    // Kept across files, so that the first finding of a second file is still parted by a comma
    // from the last of the first.
    bool m_first = true;
};

// A SARIF 2.1.0 log with one result per reported word, for code-scanning services. Every
// location is relative to %SRCROOT%, the folder the check ran in; with suggestions, each is a fix
// that replaces the word, and a repeated word's fix deletes it with the blanks before it.
class SarifOutput : public CheckOutput {
public:
    // The current folder is taken once, here, so that the relative URIs made in File and the base
    // written in End start from the same folder.
    SarifOutput(QTextStream& out, bool suggest)
        : m_out(out), m_suggest(suggest), m_root(QDir::current()) {}

    void File(const FileReport& report) override {
        if (report.findings.empty())
            return;
        const QJsonObject artifact{{QStringLiteral("uri"), Uri(report.path)},
                                   {QStringLiteral("uriBaseId"), kRoot}};
        for (const Finding& f : report.findings) {
            // The end column is the one after the word: three letters at column 5 end at 8.
            // Characters are counted as code points, so one that takes two QChars counts once;
            // this must agree with the columnKind declared in End.
            const qint64 end = f.column + qint64(f.word.toUcs4().size());
            const QJsonObject region{{QStringLiteral("startLine"), f.line},
                                     {QStringLiteral("startColumn"), f.column},
                                     {QStringLiteral("endColumn"), end}};
            const QJsonObject location{{QStringLiteral("physicalLocation"),
                                        QJsonObject{{QStringLiteral("artifactLocation"), artifact},
                                                    {QStringLiteral("region"), region}}}};
            // The level of a project word is "note", the same as the default its rule declares in
            // End.
            QJsonObject result{
                {QStringLiteral("ruleId"), RuleId(f)},
                {QStringLiteral("ruleIndex"), RuleIndex(f)},
                {QStringLiteral("level"),
                 f.projectWord ? QStringLiteral("note") : QStringLiteral("warning")},
                {QStringLiteral("message"), QJsonObject{{QStringLiteral("text"), Message(f)}}},
                {QStringLiteral("locations"), QJsonArray{location}},
                {QStringLiteral("properties"),
                 QJsonObject{{QStringLiteral("word"), f.word},
                             {QStringLiteral("kind"), PieceKindName(f.kind)}}}};
            if (m_suggest) {
                QJsonArray fixes;
                if (f.repeated) {
                    // The region starts at the blanks before the word. In "the the" the second
                    // word is at column 5 with one blank before it, so columns 4 up to 8 go and a
                    // single "the" stays.
                    const QJsonObject deleted{
                        {QStringLiteral("startLine"), f.line},
                        {QStringLiteral("startColumn"), f.column - f.blanksBefore},
                        {QStringLiteral("endColumn"), end}};
                    fixes.append(Fix(artifact, deleted, QString(),
                                     QStringLiteral("Delete the repeated \"%1\"").arg(f.word)));
                }
                // Each suggestion is a fix of its own, one to choose among, and not a further step
                // of the same fix.
                for (const QString& suggestion : f.suggestions)
                    fixes.append(Fix(artifact, region, suggestion,
                                     QStringLiteral("Change to \"%1\"").arg(suggestion)));
                if (!fixes.isEmpty())
                    result.insert(QStringLiteral("fixes"), fixes);
            }
            m_results.append(result);
        }
    }

    void End() override {
        // The order of the rules below is what RuleIndex counts on.
        const QJsonObject driver{
            {QStringLiteral("name"), QStringLiteral("Lexicant")},
            {QStringLiteral("version"), QStringLiteral(LEXICANT_VERSION)},
            {QStringLiteral("semanticVersion"), QStringLiteral(LEXICANT_VERSION)},
            {QStringLiteral("informationUri"),
             QUrl::fromLocalFile(HelpFolderFile(QStringLiteral("LEXICANT.HLP")))
                 .toString(QUrl::FullyEncoded)},
            {QStringLiteral("rules"),
             QJsonArray{Rule(QStringLiteral("misspelled-word"), QStringLiteral("MisspelledWord"),
                             QStringLiteral("A word of a string or remark is not in the "
                                            "dictionary.")),
                        Rule(QStringLiteral("repeated-word"), QStringLiteral("RepeatedWord"),
                             QStringLiteral("A word is written twice in a row.")),
                        Rule(QStringLiteral("project-word"), QStringLiteral("ProjectWord"),
                             QStringLiteral("A word that is not in the dictionary stands in "
                                            "several of the project's files and no dictionary "
                                            "word is near it: a name or term of the project's "
                                            "own, to review once."),
                             QStringLiteral("note"))}}};
        QString root = m_root.absolutePath();
        // A base URI must end in a slash: without it "src/a.bas" resolved against "/home/p" would
        // give "/home/src/a.bas". The test keeps a root folder, which already ends in one, from
        // getting two.
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        // originalUriBaseIds says where kRoot lies, the name each artifact refers to. When nothing
        // was found the results are an empty array, which tells a clean run from one that gave
        // none.
        const QJsonObject run{
            {QStringLiteral("tool"), QJsonObject{{QStringLiteral("driver"), driver}}},
            {QStringLiteral("originalUriBaseIds"),
             QJsonObject{
                 {kRoot, QJsonObject{{QStringLiteral("uri"),
                                      QUrl::fromLocalFile(root).toString(QUrl::FullyEncoded)}}}}},
            {QStringLiteral("columnKind"), QStringLiteral("unicodeCodePoints")},
            {QStringLiteral("results"), m_results}};
        const QJsonObject log{{QStringLiteral("$schema"),
                               QStringLiteral("https://json.schemastore.org/sarif-2.1.0.json")},
                              {QStringLiteral("version"), QStringLiteral("2.1.0")},
                              {QStringLiteral("runs"), QJsonArray{run}}};
        m_out << QJsonDocument(log).toJson(QJsonDocument::Indented);
        m_out.flush();
    }

private:
    static inline const QString kRoot = QStringLiteral("%SRCROOT%");

    static QString Message(const Finding& f) {
        if (f.repeated)
            return QStringLiteral("\"%1\" is written twice in a row.").arg(f.word);
        if (f.projectWord)
            return QStringLiteral("\"%1\" is not in the dictionary; the project uses it in "
                                  "several files.")
                .arg(f.word);
        return QStringLiteral("\"%1\" is not in the dictionary.").arg(f.word);
    }

    static QJsonObject Rule(const QString& sId, const QString& sName, const QString& sText,
                            const QString& sLevel = QStringLiteral("warning")) {
        return QJsonObject{
            {QStringLiteral("id"), sId},
            {QStringLiteral("name"), sName},
            {QStringLiteral("shortDescription"), QJsonObject{{QStringLiteral("text"), sText}}},
            {QStringLiteral("defaultConfiguration"),
             QJsonObject{{QStringLiteral("level"), sLevel}}}};
    }

    static QJsonObject Fix(const QJsonObject& artifact, const QJsonObject& region,
                           const QString& sText, const QString& sDescription) {
        // An empty text inserts nothing, which makes the replacement a plain deletion.
        const QJsonObject replacement{
            {QStringLiteral("deletedRegion"), region},
            {QStringLiteral("insertedContent"), QJsonObject{{QStringLiteral("text"), sText}}}};
        return QJsonObject{
            {QStringLiteral("description"), QJsonObject{{QStringLiteral("text"), sDescription}}},
            {QStringLiteral("artifactChanges"),
             QJsonArray{QJsonObject{{QStringLiteral("artifactLocation"), artifact},
                                    {QStringLiteral("replacements"), QJsonArray{replacement}}}}}};
    }

    // The file's path relative to the folder the check ran in ("../" where it lies outside),
    // as a URI reference.
    QString Uri(const QString& sPath) const {
        const QString relative =
            m_root.relativeFilePath(QDir::cleanPath(QFileInfo(sPath).absoluteFilePath()));
        QUrl url;
        // Decoded mode takes a percent sign in a file name as it stands, and encoding then escapes
        // it: "50%.bas" becomes "50%25.bas".
        url.setPath(relative, QUrl::DecodedMode);
        return QString::fromUtf8(url.toEncoded());
    }

    QTextStream& m_out;
    bool m_suggest;
    const QDir m_root;
    QJsonArray m_results;
};

} // namespace

QString PieceKindName(PieceKind kind) {
    switch (kind) {
    case PieceKind::String:
        return QStringLiteral("string");
    case PieceKind::Remark:
        return QStringLiteral("remark");
    case PieceKind::Text:
        break;
    }
    // Reached by Text, and by a value outside the enumeration.
    return QStringLiteral("text");
}

// The printer keeps a reference to the stream, so `out` must outlive it.
std::unique_ptr<CheckOutput> MakeCheckOutput(CheckFormat format, QTextStream& out, bool suggest) {
    switch (format) {
    case CheckFormat::Json:
        return std::make_unique<JsonOutput>(out, suggest);
    case CheckFormat::Sarif:
        return std::make_unique<SarifOutput>(out, suggest);
    case CheckFormat::Text:
        break;
    }
    return std::make_unique<TextOutput>(out, suggest);
}
