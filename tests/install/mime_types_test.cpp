/*
 * Checks which MIME type the example files and some look-alikes are given, and that the desktop
 * entry offers types that exist. The type database is compiled once for all tests in a temporary
 * data folder, and the environment is pointed there before Qt is first asked for a type. Each test
 * then asks typeOf(), which compares Qt's answer with GLib's where gio is installed. Without
 * update-mime-database all the tests are skipped.
 */
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program's file types, installed the way the package installs them: its XML beside the
// system's in one data folder, compiled by update-mime-database, which Qt then reads as a file
// manager would.
class MimeTypesTest : public ::testing::Test {
protected:
    // Runs once, before the first test. If the tool is missing, s_dataDir stays null, and SetUp()
    // takes that as the sign to skip.
    static void SetUpTestSuite() {
        if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
            return;
        s_dataDir = std::make_unique<QTemporaryDir>();
        const QString packages = s_dataDir->filePath("share/mime/packages");
        QDir().mkpath(packages);
        const QString system = "/usr/share/mime/packages";
        // The system's definitions are needed as well, because XDG_DATA_DIRS is replaced below and
        // types such as text/plain would otherwise be unknown.
        for (const QString& name : QDir(system).entryList({"*.xml"}, QDir::Files))
            QFile::copy(system + '/' + name, packages + '/' + name);
        QFile::copy(SourceDir() + "/packaging/lexicant-mime.xml", packages + "/lexicant.xml");
        QProcess update;
        update.start("update-mime-database", {s_dataDir->filePath("share/mime")});
        // True only if the tool ended normally, with exit code 0 and within 60 seconds. Its error
        // output is kept for the message in SetUp().
        s_updated = update.waitForFinished(60000) && update.exitStatus() == QProcess::NormalExit &&
                    update.exitCode() == 0;
        s_updateOutput = update.readAllStandardError();
        // Before the first look-up in this program, which fixes the folders it reads.
        qputenv("XDG_DATA_DIRS", s_dataDir->filePath("share").toUtf8());
        // Points to a folder that is not created here, so types installed for the current user
        // cannot change the results.
        qputenv("XDG_DATA_HOME", s_dataDir->filePath("home").toUtf8());
    }
    void SetUp() override {
        if (!s_dataDir)
            GTEST_SKIP() << "update-mime-database is not installed";
        ASSERT_TRUE(s_updated) << s_updateOutput.toStdString();
        ASSERT_TRUE(m_work.isValid());
    }
    QString write(const QString& sName, const QByteArray& bytes) {
        const QString path = m_work.filePath(sName);
        WriteBytes(path, bytes);
        return path;
    }
    // The type as Qt's file dialogs and file managers see it; where GLib's gio is installed,
    // the type as GLib's file managers see it must be the same.
    static std::string typeOf(const QString& sPath) {
        // The default matching looks at both name and content, so the file must really exist with
        // its bytes.
        const QString type = QMimeDatabase().mimeTypeForFile(sPath).name();
        if (!QStandardPaths::findExecutable("gio").isEmpty()) {
            QProcess gio;
            gio.start("gio", {"info", "-a", "standard::content-type", sPath});
            gio.waitForFinished(60000);
            const QString out = QString::fromUtf8(gio.readAllStandardOutput());
            // If gio fails or prints no type, this is empty and counts as a difference. The text
            // returned then names both answers and equals no expected type, so the comparison in
            // the test fails and shows them.
            const QString glib = out.section("standard::content-type: ", 1).trimmed();
            if (glib != type)
                return "Qt " + type.toStdString() + ", GLib " + glib.toStdString();
        }
        return type.toStdString();
    }

    static std::unique_ptr<QTemporaryDir> s_dataDir;
    static bool s_updated;
    static QByteArray s_updateOutput;
    QTemporaryDir m_work;
};
std::unique_ptr<QTemporaryDir> MimeTypesTest::s_dataDir;
bool MimeTypesTest::s_updated = false;
QByteArray MimeTypesTest::s_updateOutput;

// The types that the desktop entry offers to open.
QStringList DesktopEntryTypes() {
    const QByteArray entry = ReadBytes(SourceDir() + "/packaging/lexicant.desktop");
    // "MimeType=" is 9 characters long, hence mid(9). The list may end in a semicolon, so empty
    // parts are dropped; without such a line the result is empty.
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith("MimeType="))
            return QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
    return {};
}

TEST_F(MimeTypesTest, EveryExampleFileIsOfATypeThatTheDesktopEntryOpens) {
    const QStringList offered = DesktopEntryTypes();
    struct Case {
        const char* file;
        const char* type;
    };
    for (const Case c :
         {Case{"vb4/Inventory.vbp", "text/x-vb-project"},
          Case{"vb3/ADDRESS.MAK", "text/x-vb-project"}, Case{"vb4/frmMain.frm", "text/x-vb-form"},
          Case{"vb3/Address.frm", "text/x-vb-form"}, Case{"vb4/Inventory.bas", "text/x-vb-module"},
          Case{"vb3/Address.bas", "text/x-vb-module"}, Case{"vb4/CItem.cls", "text/x-vb-class"}}) {
        SCOPED_TRACE(c.file);
        const QString type = QString::fromStdString(typeOf(SourceDir() + "/examples/" + c.file));
        EXPECT_EQ(type.toStdString(), c.type);
        EXPECT_TRUE(offered.contains(type)) << offered.join(' ').toStdString();
        // Inheriting from text/plain lets programs that open plain text open these files as well.
        EXPECT_TRUE(QMimeDatabase().mimeTypeForName(type).inherits("text/plain"));
    }
}

// The name alone cannot decide here: .mak and .cls are shared with other formats, so the content
// must settle the type.
TEST_F(MimeTypesTest, MakefilesAndTexClassesKeepTheirOwnTypes) {
    EXPECT_EQ(typeOf(write("build.mak", "all: main.o\n\tcc -o main main.o\n")), "text/x-makefile");
    EXPECT_EQ(typeOf(write("memo.cls", "% A letter class\n\\NeedsTeXFormat{LaTeX2e}\n")),
              "text/x-tex");
    // The same names holding a project and a class are ours.
    EXPECT_EQ(typeOf(write("OLD.MAK", "MAIN.FRM\r\nGLOBAL.BAS\r\nProjWinSize=1,2,3,4\r\n")),
              "text/x-vb-project");
    EXPECT_EQ(typeOf(write("Account.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\n")),
              "text/x-vb-class");
}

TEST_F(MimeTypesTest, TheDesktopEntryOffersOnlyKnownTypes) {
    const QStringList offered = DesktopEntryTypes();
    // Four types: project, form, module and class.
    ASSERT_EQ(offered.size(), 4);
    for (const QString& type : offered)
        EXPECT_TRUE(QMimeDatabase().mimeTypeForName(type).isValid()) << type.toStdString();
}

} // namespace
