#include "check/check_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// path:line:column: word (suggestion, suggestion), as compilers and other checkers print.
class TextOutput : public CheckOutput {
public:
    TextOutput(QTextStream& out, bool suggest) : m_out(out), m_suggest(suggest) {}

    void File(const FileReport& report) override {
        for (const Finding& f : report.findings) {
            m_out << report.path << ':' << f.line << ':' << f.column << ": " << f.word;
            if (m_suggest)
                m_out << " (" << f.suggestions.join(QStringLiteral(", ")) << ')';
            m_out << '\n';
        }
        m_out.flush();
    }

private:
    QTextStream& m_out;
    bool m_suggest;
};

// A JSON string, quoted and escaped.
QString JsonString(const QString& sText) {
    const QByteArray array = QJsonDocument(QJsonArray{sText}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// One finding as a JSON object, its fields in the order of the text output.
QString FindingObject(const FileReport& report, const Finding& f, bool suggest) {
    QString object = QStringLiteral("{\"path\": ") + JsonString(report.path) +
                     QStringLiteral(", \"line\": ") + QString::number(f.line) +
                     QStringLiteral(", \"column\": ") + QString::number(f.column) +
                     QStringLiteral(", \"word\": ") + JsonString(f.word) +
                     QStringLiteral(", \"kind\": ") + JsonString(PieceKindName(f.kind));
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
            m_out << (m_first ? "\n" : ",\n") << FindingObject(report, f, m_suggest);
            m_first = false;
        }
        m_out.flush();
    }
    void End() override {
        m_out << (m_first ? "]\n" : "\n]\n");
        m_out.flush();
    }

private:
    QTextStream& m_out;
    bool m_suggest;
    bool m_first = true;
};

// A SARIF 2.1.0 log with one result per reported word, for code-scanning services.
class SarifOutput : public CheckOutput {
public:
    SarifOutput(QTextStream& out, bool suggest) : m_out(out), m_suggest(suggest) {}

    void File(const FileReport& report) override {
        for (const Finding& f : report.findings) {
            QString message = QStringLiteral("\"%1\" is not in the dictionary.").arg(f.word);
            if (m_suggest && !f.suggestions.isEmpty())
                message += QStringLiteral(" Suggestions: ") +
                           f.suggestions.join(QStringLiteral(", ")) + QLatin1Char('.');
            const QJsonObject region{
                {QStringLiteral("startLine"), f.line},
                {QStringLiteral("startColumn"), f.column},
                {QStringLiteral("endColumn"), f.column + qint64(f.word.toUcs4().size())}};
            const QJsonObject location{
                {QStringLiteral("physicalLocation"),
                 QJsonObject{{QStringLiteral("artifactLocation"),
                              QJsonObject{{QStringLiteral("uri"), Uri(report.path)}}},
                             {QStringLiteral("region"), region}}}};
            QJsonObject result{
                {QStringLiteral("ruleId"), QStringLiteral("misspelled-word")},
                {QStringLiteral("level"), QStringLiteral("warning")},
                {QStringLiteral("message"), QJsonObject{{QStringLiteral("text"), message}}},
                {QStringLiteral("locations"), QJsonArray{location}},
                {QStringLiteral("properties"),
                 QJsonObject{{QStringLiteral("word"), f.word},
                             {QStringLiteral("kind"), PieceKindName(f.kind)}}}};
            m_results.append(result);
        }
    }

    void End() override {
        const QJsonObject rule{
            {QStringLiteral("id"), QStringLiteral("misspelled-word")},
            {QStringLiteral("name"), QStringLiteral("MisspelledWord")},
            {QStringLiteral("shortDescription"),
             QJsonObject{{QStringLiteral("text"),
                          QStringLiteral("A word of a string or remark is not in the "
                                         "dictionary.")}}},
            {QStringLiteral("defaultConfiguration"),
             QJsonObject{{QStringLiteral("level"), QStringLiteral("warning")}}}};
        const QJsonObject driver{
            {QStringLiteral("name"), QStringLiteral("Lexicant")},
            {QStringLiteral("version"), QCoreApplication::applicationVersion()},
            {QStringLiteral("rules"), QJsonArray{rule}}};
        const QJsonObject run{
            {QStringLiteral("tool"), QJsonObject{{QStringLiteral("driver"), driver}}},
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
    // A relative path stays relative (to the folder the check ran in); an absolute one is a
    // file URI.
    static QString Uri(const QString& sPath) {
        if (QDir::isRelativePath(sPath)) {
            QUrl url;
            url.setPath(sPath, QUrl::DecodedMode);
            return QString::fromUtf8(url.toEncoded());
        }
        return QUrl::fromLocalFile(sPath).toString(QUrl::FullyEncoded);
    }

    QTextStream& m_out;
    bool m_suggest;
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
    return QStringLiteral("text");
}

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
