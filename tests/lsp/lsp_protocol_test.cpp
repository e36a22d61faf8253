// The language server as a client drives it: the program over pipes, on copies of the examples.
#include "tests/lsp/lsp_client.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A copy of an example project to edit.
class LspProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const QDir examples(SourceDir() + "/examples/vb4");
        for (const QString& name : examples.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(examples.filePath(name), path(name)));
        ASSERT_TRUE(m_client.Started());
    }
    QString path(const QString& sName) const { return m_dir.filePath(sName); }
    QString uri(const QString& sName) const { return FileUri(path(sName)); }
    QString text(const QString& sName) const { return QString::fromLatin1(ReadBytes(path(sName))); }
    void open(const QString& sName) { m_client.Open(uri(sName), text(sName)); }

    QTemporaryDir m_dir;
    LspClient m_client;
};

// "line:column: word" of each diagnostic, 1-based as the check prints them.
QStringList Found(const QJsonArray& diagnostics) {
    QStringList found;
    for (const QJsonValue& value : diagnostics) {
        const QJsonObject d = value.toObject();
        const QJsonObject start = d.value("range").toObject().value("start").toObject();
        found << QStringLiteral("%1:%2: %3")
                     .arg(start.value("line").toInt() + 1)
                     .arg(start.value("character").toInt() + 1)
                     .arg(d.value("data").toObject().value("word").toString());
    }
    return found;
}

QJsonObject Named(const QJsonArray& diagnostics, const QString& sWord) {
    for (const QJsonValue& value : diagnostics)
        if (value.toObject().value("data").toObject().value("word") == sWord)
            return value.toObject();
    return {};
}

QJsonObject FullChange(int version, const QString& sUri, const QString& sText) {
    return {{"textDocument", QJsonObject{{"uri", sUri}, {"version", version}}},
            {"contentChanges", QJsonArray{QJsonObject{{"text", sText}}}}};
}

QJsonObject RangeChange(int version, const QString& sUri, int line, int start, int end,
                        const QString& sText) {
    const QJsonObject range{{"start", QJsonObject{{"line", line}, {"character", start}}},
                            {"end", QJsonObject{{"line", line}, {"character", end}}}};
    return {{"textDocument", QJsonObject{{"uri", sUri}, {"version", version}}},
            {"contentChanges", QJsonArray{QJsonObject{{"range", range}, {"text", sText}}}}};
}

QJsonArray CodeActions(LspClient& client, const QString& sUri, const QJsonObject& diagnostic) {
    return client
        .Request("textDocument/codeAction",
                 QJsonObject{{"textDocument", QJsonObject{{"uri", sUri}}},
                             {"range", diagnostic.value("range")},
                             {"context", QJsonObject{{"diagnostics", QJsonArray{diagnostic}}}}})
        .value("result")
        .toArray();
}

QJsonObject ActionTitled(const QJsonArray& actions, const QString& sStart) {
    for (const QJsonValue& action : actions)
        if (action.toObject().value("title").toString().startsWith(sStart))
            return action.toObject();
    return {};
}

QJsonObject OnlyEdit(const QJsonObject& action, const QString& sUri) {
    const QJsonArray edits =
        action.value("edit").toObject().value("changes").toObject().value(sUri).toArray();
    EXPECT_EQ(edits.size(), 1);
    return edits.first().toObject();
}

// Opened, the module gets exactly the words that `lexicant --check` gives for it in its project;
// an edit is checked as it stands in the editor, lines moved keep their words, and a name
// declared in one line makes the word known in another.
TEST_F(LspProtocolTest, DiagnosticsAreTheChecksAndFollowTheEdits) {
    const QJsonObject init = m_client.Initialize(
        m_dir.path(),
        {{"general", QJsonObject{{"positionEncodings", QJsonArray{"utf-8", "utf-16"}}}}});
    EXPECT_EQ(init.value("capabilities").toObject().value("positionEncoding"), "utf-8");
    open("Inventory.bas");
    const QJsonArray first = m_client.Diagnostics(uri("Inventory.bas"));

    QProcess check;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LEXICANT_HOME", m_client.AppFolder());
    check.setProcessEnvironment(env);
    check.start(LEXICANT_BINARY, {"--check", "--format", "json", path("Inventory.vbp")});
    ASSERT_TRUE(check.waitForFinished(60000));
    QStringList expected;
    for (const QJsonValue& value : QJsonDocument::fromJson(check.readAllStandardOutput()).array()) {
        const QJsonObject f = value.toObject();
        if (f.value("path").toString().endsWith("/Inventory.bas"))
            expected << QStringLiteral("%1:%2: %3")
                            .arg(f.value("line").toInt())
                            .arg(f.value("column").toInt())
                            .arg(f.value("word").toString());
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Found(first), expected);
    const QJsonObject d = first.first().toObject();
    EXPECT_EQ(d.value("source"), "lexicant");
    EXPECT_EQ(d.value("severity"), 3);
    EXPECT_EQ(d.value("code"), "unknown-word");

    // Line 4 "' Shared inventroy data ...": the word corrected, and a line with a slip put
    // before it; the words below move down one line.
    m_client.Notify("textDocument/didChange",
                    RangeChange(2, uri("Inventory.bas"), 3, 9, 18, "inventory"));
    m_client.Notify("textDocument/didChange",
                    RangeChange(3, uri("Inventory.bas"), 3, 0, 0, "' A wrold apart\n"));
    const QStringList second = Found(m_client.Diagnostics(uri("Inventory.bas"), 3));
    QStringList moved{"4:5: wrold"};
    for (const QString& f : expected.mid(1)) {
        const qsizetype colon = f.indexOf(':');
        moved << QString::number(f.left(colon).toInt() + 1) + f.mid(colon);
    }
    EXPECT_EQ(second, moved);

    // A remark naming "Qzvbar" reports it, until a line of code declares the name.
    m_client.Notify("textDocument/didChange",
                    RangeChange(4, uri("Inventory.bas"), 1, 0, 0, "' The Qzvbar pays\n"));
    EXPECT_TRUE(Found(m_client.Diagnostics(uri("Inventory.bas"), 4)).contains("2:7: Qzvbar"));
    m_client.Notify("textDocument/didChange",
                    RangeChange(5, uri("Inventory.bas"), 2, 0, 0, "Public Qzvbar As Integer\n"));
    EXPECT_FALSE(Found(m_client.Diagnostics(uri("Inventory.bas"), 5)).join(' ').contains("Qzvbar"));

    EXPECT_EQ(m_client.Shutdown(), 0);
}

// The quick fixes: a suggestion keeps the caption's "&" on its letter; ignoring a word in the
// file writes a marker after the form's headers; the personal dictionary takes a word, and every
// open document is checked again.
TEST_F(LspProtocolTest, QuickFixesChangeIgnoreAndAddWords) {
    m_client.Initialize(m_dir.path());
    open("frmMain.frm");
    const QJsonArray first = m_client.Diagnostics(uri("frmMain.frm"));
    const QJsonObject saev = Named(first, "Saev");
    ASSERT_FALSE(saev.isEmpty()) << Found(first).join(", ").toStdString();
    // "Sa&ev": the word's range covers the "&".
    const QJsonObject range = saev.value("range").toObject();
    EXPECT_EQ(range.value("end").toObject().value("character").toInt() -
                  range.value("start").toObject().value("character").toInt(),
              5);
    const QJsonArray actions = CodeActions(m_client, uri("frmMain.frm"), saev);
    ASSERT_FALSE(actions.isEmpty());
    const QJsonObject fix = actions.first().toObject();
    EXPECT_EQ(fix.value("title"), "Change to \"Sav&e\"");
    EXPECT_EQ(fix.value("kind"), "quickfix");
    EXPECT_TRUE(fix.value("isPreferred").toBool());
    EXPECT_EQ(OnlyEdit(fix, uri("frmMain.frm")).value("newText"), "Sav&e");
    EXPECT_FALSE(ActionTitled(actions, "Add \"Saev\" to the project's word list").isEmpty());
    ASSERT_FALSE(ActionTitled(actions, "Add \"Saev\" to the personal dictionary").isEmpty());

    // Ignored in this file: the marker goes after the "Attribute" lines, as a remark.
    const QJsonObject ignore =
        OnlyEdit(ActionTitled(actions, "Ignore \"Saev\" in this file"), uri("frmMain.frm"));
    EXPECT_EQ(ignore.value("newText"), "' lexicant: ignore Saev\r\n");
    const QStringList lines = text("frmMain.frm").split("\r\n");
    const int at = ignore.value("range").toObject().value("start").toObject().value("line").toInt();
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines[at - 1].startsWith("Attribute ")) << lines[at - 1].toStdString();
    EXPECT_FALSE(lines[at].startsWith("Attribute "));
    const QString ignored = ApplyEdit(text("frmMain.frm"), ignore);
    m_client.Notify("textDocument/didChange", FullChange(2, uri("frmMain.frm"), ignored));
    const QJsonArray second = m_client.Diagnostics(uri("frmMain.frm"), 2);
    EXPECT_TRUE(Named(second, "Saev").isEmpty());
    EXPECT_EQ(second.size(), first.size() - 1);

    // The personal dictionary.
    const QJsonObject add =
        ActionTitled(CodeActions(m_client, uri("frmMain.frm"), Named(second, "Itme")),
                     "Add \"Itme\" to the personal dictionary");
    const QJsonObject command = add.value("command").toObject();
    const QJsonObject done = m_client.Request(
        "workspace/executeCommand", QJsonObject{{"command", command.value("command")},
                                                {"arguments", command.value("arguments")}});
    EXPECT_FALSE(done.contains("error")) << QJsonDocument(done).toJson().toStdString();
    EXPECT_TRUE(Named(m_client.Diagnostics(uri("frmMain.frm"), 2), "Itme").isEmpty());
    EXPECT_TRUE(ReadBytes(m_client.AppFolder() + "/Custom.Dic").contains("Itme"));
    EXPECT_EQ(m_client.Shutdown(), 0);
}

// Under a configuration, "add to the project's word list" writes its word list, and the user's
// personal dictionary, which the configuration does not use, is not offered.
TEST_F(LspProtocolTest, TheProjectsWordListTakesAWord) {
    WriteBytes(path(".lexicant.toml"), "word-lists = [\"words.txt\"]\n");
    WriteBytes(path("words.txt"), "# the team's words\nFooBar");
    m_client.Initialize(m_dir.path());
    open("Inventory.bas");
    const QJsonObject retrun = Named(m_client.Diagnostics(uri("Inventory.bas")), "Retrun");
    ASSERT_FALSE(retrun.isEmpty());
    const QJsonArray actions = CodeActions(m_client, uri("Inventory.bas"), retrun);
    EXPECT_TRUE(ActionTitled(actions, "Add \"Retrun\" to the personal").isEmpty());
    const QJsonObject command = ActionTitled(actions, "Add \"Retrun\" to the project's word list")
                                    .value("command")
                                    .toObject();
    ASSERT_FALSE(command.isEmpty());
    m_client.Request("workspace/executeCommand",
                     QJsonObject{{"command", command.value("command")},
                                 {"arguments", command.value("arguments")}});
    EXPECT_TRUE(Named(m_client.Diagnostics(uri("Inventory.bas")), "Retrun").isEmpty());
    EXPECT_EQ(ReadBytes(path("words.txt")), "# the team's words\nFooBar\nRetrun\n");
    EXPECT_EQ(m_client.Shutdown(), 0);
}

// Lines after an edit are taken as checked before only when what the check carries from line to
// line is the same: a file's short texts without English pass as another language once two texts
// in one were seen, and no longer when an edit takes one of those away. After every edit the
// document reports what a fresh check of its text reports.
TEST_F(LspProtocolTest, EditsGiveWhatAWholeCheckGives) {
    m_client.Initialize(m_dir.path());
    const QString text = "Attribute VB_Name = \"Loose\"\n"
                         "' Guardar todos los cambios en la base de datos ahora\n"
                         "' Abrir el archivo de configuracion antes de empezar\n"
                         "' Zapato verde\n"
                         "' A wrold of text\n";
    m_client.Open(uri("Loose.bas"), text);
    const QStringList before = Found(m_client.Diagnostics(uri("Loose.bas")));
    EXPECT_FALSE(before.join(' ').contains("Zapato"));
    EXPECT_TRUE(before.contains("5:5: wrold"));

    const QString edited = "Attribute VB_Name = \"Loose\"\n"
                           "' Abrir el archivo de configuracion antes de empezar\n"
                           "' Zapato verde\n"
                           "' A wrold of text\n";
    const QJsonObject range{{"start", QJsonObject{{"line", 1}, {"character", 0}}},
                            {"end", QJsonObject{{"line", 2}, {"character", 0}}}};
    m_client.Notify("textDocument/didChange",
                    {{"textDocument", QJsonObject{{"uri", uri("Loose.bas")}, {"version", 2}}},
                     {"contentChanges", QJsonArray{QJsonObject{{"range", range}, {"text", ""}}}}});
    const QStringList after = Found(m_client.Diagnostics(uri("Loose.bas"), 2));
    EXPECT_TRUE(after.join(' ').contains("Zapato")) << after.join(", ").toStdString();

    m_client.Open(uri("Fresh.bas"), edited);
    EXPECT_EQ(after, Found(m_client.Diagnostics(uri("Fresh.bas"))));
    EXPECT_EQ(m_client.Shutdown(), 0);
}

int ErrorCode(const QJsonObject& response) {
    return response.value("error").toObject().value("code").toInt();
}

// Bad input of every kind gets its JSON-RPC error, and the server goes on serving.
TEST_F(LspProtocolTest, BadMessagesGetErrorsAndTheServerGoesOn) {
    EXPECT_EQ(ErrorCode(m_client.Request("textDocument/codeAction", QJsonObject())), -32002);
    m_client.Initialize(m_dir.path());
    const auto nextError = [this] {
        return m_client.WaitFor(
            [](const QJsonObject& m) { return m.value("id").isNull() && m.contains("error"); });
    };
    m_client.SendRaw("Content-Length: 5\r\n\r\n{bad}");
    EXPECT_EQ(ErrorCode(nextError()), -32700);
    m_client.SendRaw("Content-Type: text/plain\r\n\r\n");
    EXPECT_EQ(ErrorCode(nextError()), -32700);
    m_client.SendRaw("Content-Length: 5\r\n\r\n[1,2]");
    EXPECT_EQ(ErrorCode(nextError()), -32600);
    EXPECT_EQ(ErrorCode(m_client.Request("textDocument/hover", QJsonObject())), -32601);
    EXPECT_EQ(ErrorCode(m_client.Request(
                  "textDocument/codeAction",
                  QJsonObject{{"textDocument", QJsonObject{{"uri", uri("None.bas")}}}})),
              -32602);
    EXPECT_EQ(ErrorCode(m_client.Request("workspace/executeCommand",
                                         QJsonObject{{"command", "lexicant.addToWordList"},
                                                     {"arguments", QJsonArray{1}}})),
              -32602);
    // A notification with bad params is logged.
    m_client.Notify("textDocument/didChange", QJsonObject{{"textDocument", 7}});
    EXPECT_EQ(
        m_client
            .WaitFor([](const QJsonObject& m) { return m.value("method") == "window/logMessage"; })
            .value("params")
            .toObject()
            .value("type"),
        1);
    // A request cancelled before it is handled.
    m_client.Notify("$/cancelRequest", QJsonObject{{"id", 99}});
    m_client.Send({{"jsonrpc", "2.0"}, {"id", 99}, {"method", "shutdown"}});
    EXPECT_EQ(ErrorCode(m_client.WaitFor([](const QJsonObject& m) { return m.value("id") == 99; })),
              -32800);

    // Still serving.
    open("Inventory.bas");
    EXPECT_FALSE(m_client.Diagnostics(uri("Inventory.bas")).isEmpty());
    EXPECT_EQ(m_client.Shutdown(), 0);
}

// A stream that ends without "shutdown" ends the server with status 1.
TEST_F(LspProtocolTest, AnEndWithoutShutdownIsAnError) {
    m_client.Initialize(m_dir.path());
    EXPECT_EQ(m_client.CloseInput(), 1);
}

} // namespace
