// Which libraries the program binds: the check and the language server start on Qt Core, and
// only the desktop loads the window libraries, through its module. The dynamic loader lists every
// library it maps, at start and later, in the files that LD_DEBUG=files writes.

#include "check/check_command.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const char* const kWindowLibraries[] = {"libQt6Widgets", "libQt6Gui", "libQt6PrintSupport",
                                        "lexicant-desktop"};

// The program started with the loader's list of files going to files in `folder`.
void StartListed(QProcess& lexicant, const QTemporaryDir& folder, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    env.insert(QStringLiteral("LD_DEBUG_OUTPUT"), folder.filePath(QStringLiteral("loaded")));
    env.insert(QStringLiteral("LEXICANT_HOME"), folder.filePath(QStringLiteral("home")));
    lexicant.setProcessEnvironment(env);
    lexicant.start(QStringLiteral(LEXICANT_BINARY), args);
}

// What the loader wrote: one file a process.
QByteArray Loaded(const QTemporaryDir& folder) {
    QByteArray all;
    for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("loaded.*")})) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

QByteArray Framed(const QByteArray& json) {
    return "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json;
}

TEST(ProgramLibrariesTest, TheCheckAndTheServerBindNoWindowLibrary) {
    const QString notes = SourceDir() + QStringLiteral("/examples/text/Notes.txt");
    const QByteArray uri = "file://" + notes.toUtf8();
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {
        {"check", {"--check", notes}},
        {"server", {"--lsp"}},
        {"version", {"--version"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QProcess lexicant;
        StartListed(lexicant, folder, c.args);
        ASSERT_TRUE(lexicant.waitForStarted(30000));
        if (c.args.first() == QLatin1String("--lsp")) {
            // The server checks a document before it is told to end: its check path is loaded.
            lexicant.write(Framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize",)"
                                  R"("params":{"capabilities":{}}})"));
            lexicant.write(Framed(R"({"jsonrpc":"2.0","method":"initialized","params":{}})"));
            lexicant.write(Framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen",)"
                                  R"("params":{"textDocument":{"uri":")" +
                                  uri +
                                  R"(","languageId":"plaintext","version":1,)"
                                  R"("text":"A mistke\n"}}})"));
            QByteArray out;
            QElapsedTimer timer;
            timer.start();
            while (!out.contains("mistke") && timer.elapsed() < 60000 &&
                   lexicant.state() == QProcess::Running)
                if (lexicant.waitForReadyRead(1000))
                    out += lexicant.readAllStandardOutput();
            ASSERT_TRUE(out.contains("publishDiagnostics")) << out.toStdString();
            lexicant.write(Framed(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})"));
            lexicant.write(Framed(R"({"jsonrpc":"2.0","method":"exit"})"));
            lexicant.closeWriteChannel();
        }
        ASSERT_TRUE(lexicant.waitForFinished(60000));
        if (c.args.first() == QLatin1String("--check")) {
            EXPECT_EQ(lexicant.exitCode(), CheckFound);
        }
        const QByteArray loaded = Loaded(folder);
        EXPECT_TRUE(loaded.contains("libQt6Core")) << "the loader's list is read";
        for (const char* library : kWindowLibraries)
            EXPECT_FALSE(loaded.contains(library)) << library;
    }
}

// The desktop, started without arguments, loads its module and the window libraries with it.
TEST(ProgramLibrariesTest, TheDesktopLoadsItsWindowsModule) {
    QTemporaryDir folder;
    QProcess lexicant;
    StartListed(lexicant, folder, {});
    ASSERT_TRUE(lexicant.waitForStarted(30000));
    QElapsedTimer timer;
    timer.start();
    QByteArray loaded;
    while (!loaded.contains("libQt6Widgets") && timer.elapsed() < 60000 &&
           lexicant.state() == QProcess::Running) {
        QThread::msleep(100);
        loaded = Loaded(folder);
    }
    lexicant.kill();
    lexicant.waitForFinished(30000);
    for (const char* library : kWindowLibraries)
        EXPECT_TRUE(loaded.contains(library)) << library;
}

// A program that finds no desktop beside it or in its installation says so, and shows nothing.
TEST(ProgramLibrariesTest, AMissingDesktopModuleIsNamed) {
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("lexicant"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEXICANT_BINARY), copy));
    QProcess lexicant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LEXICANT_HOME"), folder.filePath(QStringLiteral("home")));
    lexicant.setProcessEnvironment(env);
    lexicant.start(copy, {});
    ASSERT_TRUE(lexicant.waitForFinished(60000));
    EXPECT_EQ(lexicant.exitCode(), CheckError);
    const QString err = QString::fromLocal8Bit(lexicant.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("lexicant: the desktop cannot be started: ")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("lexicant-desktop.so"))) << err.toStdString();

    lexicant.start(copy, {QStringLiteral("--check"), SourceDir() + "/examples/text/Notes.txt"});
    ASSERT_TRUE(lexicant.waitForFinished(60000));
    EXPECT_EQ(lexicant.exitCode(), CheckFound) << "the check needs no desktop";
}

} // namespace
