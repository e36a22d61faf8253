/*
 * Tests how the settings folder and the help folder are chosen from the program's place,
 * LEXICANT_HOME and the user's data folder. One fixture lays out a build folder and an installed
 * tree inside a temporary folder and hands the choice its inputs as arguments. A second one,
 * derived from it, points the process environment into the same tree, so that the real start-up
 * call can run. The help folder is global state, so the tests that touch it clear it again.
 */
#include "common/app_folder.h"

#include "common/paths.h"
#include "tests/support/test_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A build folder (bin) or an installed tree (prefix/bin beside prefix/share/lexicant).
class AppFolderChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(buildFolder()));
        WriteBytes(buildFolder() + "/CMakeCache.txt", "# cache\n");
        ASSERT_TRUE(QDir().mkpath(prefix() + "/bin"));
        ASSERT_TRUE(QDir().mkpath(prefix() + "/share/lexicant"));
    }
    QString buildFolder() const { return m_root.filePath("build"); }
    QString prefix() const { return m_root.filePath("usr"); }
    QString home() const { return m_root.filePath("home"); }
    QString userData() const { return m_root.filePath("home/.local/share/Lexicant"); }

    QTemporaryDir m_root;
};

TEST_F(AppFolderChoiceTest, ChoosesByPlaceAndLexicantHome) {
    struct Case {
        bool build;
        bool withHome;
    };
    for (const Case c :
         {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "build " << c.build << ", LEXICANT_HOME " << c.withHome);
        const QString program = c.build ? buildFolder() : prefix() + "/bin";
        // This folder is not created, so the choice has to return it without needing it to exist.
        const QString lexicantHome = m_root.filePath("elsewhere");
        const AppFolderChoice choice =
            ChooseAppFolder(program, c.withHome ? lexicantHome : QString(), userData());
        EXPECT_EQ(choice.AppFolder,
                  c.withHome ? lexicantHome : (c.build ? buildFolder() : userData()));
        // The help belongs to the program, not to the folder of settings.
        EXPECT_EQ(choice.HelpFolder, c.build ? buildFolder() : prefix() + "/share/lexicant");
    }
}

TEST_F(AppFolderChoiceTest, RelativeLexicantHomeIsTakenFromTheCurrentFolder) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root.path()));
    const AppFolderChoice choice = ChooseAppFolder(buildFolder(), "mine/../lex/", userData());
    // The current folder belongs to the whole process, so it is put back before the expectation is
    // checked.
    QDir::setCurrent(before);
    // "mine/../lex/" loses both the step through "mine", which does not exist, and its closing
    // slash. canonicalPath() is needed because the system reports the current folder with links
    // resolved, and the temporary folder may lie behind one.
    EXPECT_EQ(choice.AppFolder, QDir(m_root.path()).canonicalPath() + "/lex");
}

// StartAppFolder reads the real environment: HOME and the XDG folders point into m_root.
class StartAppFolderTest : public AppFolderChoiceTest {
protected:
    void SetUp() override {
        AppFolderChoiceTest::SetUp();
        for (const char* name : {"LEXICANT_HOME", "XDG_DATA_HOME", "HOME"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("HOME", home().toUtf8());
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("LEXICANT_HOME");
        m_appName = QCoreApplication::applicationName();
        // userData() ends in this name, so the test program's own name is replaced until TearDown.
        QCoreApplication::setApplicationName("Lexicant");
    }
    void TearDown() override {
        for (const Saved& s : m_saved)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
        SetHelpFolder({});
        QCoreApplication::setApplicationName(m_appName);
    }
    struct Saved {
        const char* name;
        QByteArray value;
        // qgetenv gives an empty value both for a variable that is unset and for one set to
        // nothing; this flag lets TearDown restore the right one of the two.
        bool set;
    };
    std::vector<Saved> m_saved;
    QString m_appName;
};

TEST_F(StartAppFolderTest, CreatesTheUsersDataFolderOnFirstStart) {
    // The test program stands in no build folder of its own, so it counts as installed.
    ASSERT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/CMakeCache.txt"));
    const QString folder = StartAppFolder();
    EXPECT_EQ(folder, userData());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(HelpFolderFile("LEXICANT.HLP"),
              InstalledDataFolder(QCoreApplication::applicationDirPath()) + "/LEXICANT.HLP");
}

TEST_F(StartAppFolderTest, LexicantHomeIsCreatedWithItsParents) {
    const QString wanted = m_root.filePath("a/b/lexicant");
    qputenv("LEXICANT_HOME", wanted.toUtf8());
    EXPECT_EQ(StartAppFolder(), wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
    // With LEXICANT_HOME set, the usual data folder must not appear as a side effect.
    EXPECT_FALSE(QFileInfo::exists(userData()));
}

TEST(HelpFolderFileTest, DefaultsToTheApplicationFolder) {
    SetHelpFolder({});
    SetAppPath("/tmp/lex-app");
    EXPECT_EQ(HelpFolderFile("lexicant.hlp"), QStringLiteral("/tmp/lex-app/lexicant.hlp"));
    SetHelpFolder("/usr/share/lexicant");
    EXPECT_EQ(HelpFolderFile("LEXICANT.HLP"), QStringLiteral("/usr/share/lexicant/LEXICANT.HLP"));
    SetHelpFolder({});
}

} // namespace
