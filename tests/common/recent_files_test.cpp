/*
 * Tests the list of recent files in the File menu and the user file that keeps it between runs.
 * Bare actions stand in the global frmMain: entries 6 to 13 hold up to eight paths, newest first,
 * and 14 is the separator. AddNameToMenuList fills the entries, RecentCaptions collects their
 * texts for WriteUserFile, and what ReadUserFile returns goes back into the menu through
 * RestoreRecentEntries.
 */
#include "common/ui/recent_files.h"

#include "common/ui/main_window.h"
#include "tests/support/test_app.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The sixteen File menu entries, without a window.
class RecentFilesTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        for (std::size_t i = 0; i < 16; ++i) {
            m_actions.push_back(std::make_unique<QAction>());
            frmMain.mnufile[i] = m_actions.back().get();
            if (i >= 6 && i <= 14)
                m_actions.back()->setVisible(false);
        }
    }
    void TearDown() override {
        // frmMain holds plain pointers to actions that m_actions owns, so they are cleared before
        // the fixture frees them.
        frmMain = MainWindowControls{};
        AppFolderTest::TearDown();
    }
    QAction* entry(int n) const { return m_actions[std::size_t(n)].get(); }

    std::vector<std::unique_ptr<QAction>> m_actions;
};

TEST_F(RecentFilesTest, FirstFileShowsEntryOneAndTheSeparator) {
    AddNameToMenuList("/VB/APP.VBP");
    EXPECT_EQ(entry(6)->text(), QStringLiteral("&1 /VB/APP.VBP"));
    EXPECT_TRUE(entry(6)->isVisible());
    EXPECT_TRUE(entry(14)->isVisible());
    for (int n = 7; n <= 13; ++n) {
        // Unused entries get their number but no path, and stay hidden: entry 7 reads "&2 " and
        // entry 13 "&8 ".
        EXPECT_EQ(entry(n)->text(), QStringLiteral("&%1 ").arg(n - 5));
        EXPECT_FALSE(entry(n)->isVisible());
    }
}

TEST_F(RecentFilesTest, NineFilesKeepTheLastEight) {
    for (int i = 1; i <= 9; ++i)
        AddNameToMenuList(QStringLiteral("/F%1.VBP").arg(i));
    EXPECT_EQ(entry(6)->text(), QStringLiteral("&1 /F9.VBP"));
    EXPECT_EQ(entry(13)->text(), QStringLiteral("&8 /F2.VBP"));
    for (int n = 6; n <= 13; ++n)
        EXPECT_TRUE(entry(n)->isVisible());
    EXPECT_FALSE(RecentCaptions().join("|").contains("/F1.VBP"));
}

TEST_F(RecentFilesTest, ReopeningAnEntryLeavesTheListAsItIs) {
    for (int i = 1; i <= 8; ++i)
        AddNameToMenuList(QStringLiteral("/F%1.VBP").arg(i));
    const QStringList before = RecentCaptions();
    // Entry 10 carries number 5, which is /F4.VBP after eight files. Adding it again must neither
    // move it to the top nor list it twice.
    AddNameToMenuList(RecentPath(entry(10)->text()));
    EXPECT_EQ(RecentCaptions(), before);
}

TEST_F(RecentFilesTest, UserFileRoundTrip) {
    AddNameToMenuList("/A.VBP");
    AddNameToMenuList("/B.TXT");
    AddNameToMenuList("/C.MAK");
    UserFileData data;
    data.Top = 1200;
    data.Left = 345;
    data.Height = 4815;
    data.Width = 8160;
    data.WindowState = 0;
    data.Captions = RecentCaptions();
    const QString path = appFile("user.fil");
    WriteUserFile(path, data);
    const QByteArray bytes = ReadBytes(path);
    // Five window values and eight captions, one per line; the five entries without a path are
    // written as well.
    EXPECT_EQ(bytes.count("\r\n"), 13);
    EXPECT_TRUE(bytes.startsWith("1200\r\n345\r\n4815\r\n8160\r\n0\r\n&1 /C.MAK\r\n"));

    const UserFileData back = ReadUserFile(path);
    EXPECT_EQ(back.LinesRead, 13);
    EXPECT_EQ(back.Top, 1200);
    EXPECT_EQ(back.Width, 8160);
    EXPECT_EQ(back.Captions, data.Captions);

    // Entries 4 to 8 hold no path and stay hidden after a restore.
    for (int n = 6; n <= 14; ++n) {
        entry(n)->setText(QString());
        entry(n)->setVisible(false);
    }
    RestoreRecentEntries(back.Captions);
    EXPECT_TRUE(entry(8)->isVisible());
    EXPECT_FALSE(entry(9)->isVisible());
    EXPECT_EQ(entry(9)->text(), QString());
    EXPECT_TRUE(entry(14)->isVisible());
}

TEST_F(RecentFilesTest, NumbersAreReadAsTheyBegin) {
    // Reading stops at the first character that cannot continue the number, so "7x" gives 7, and
    // text with no number at its start gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"  1200  ", 1200}, {"12.5", 12.5}, {"-30", -30}, {"abc", 0}, {"", 0},
                 {"7x", 7},          {"1E3", 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(RecentFilesTest, LinesThatHoldNoPathRestoreNoEntry) {
    // After the five window values, "!" has no number and "&2 " no path. The third caption keeps
    // its own place, entry 8, instead of moving up into the gap, and a file with fewer than eight
    // captions is accepted.
    WriteBytes(appFile("user.fil"), "1\r\n2\r\n3\r\n4\r\n0\r\n!\r\n&2 \r\n&3 /OK.VBP\r\n");
    const UserFileData data = ReadUserFile(appFile("USER.FIL"));
    EXPECT_EQ(data.LinesRead, 8);
    RestoreRecentEntries(data.Captions);
    EXPECT_FALSE(entry(6)->isVisible());
    EXPECT_FALSE(entry(7)->isVisible());
    EXPECT_TRUE(entry(8)->isVisible());
    EXPECT_EQ(entry(8)->text(), QStringLiteral("&3 /OK.VBP"));
}

} // namespace
