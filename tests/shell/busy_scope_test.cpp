#include "common/ui/busy_scope.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "project/ui/frm_project.h"
#include "project/ui/open_vb_project.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Whether every lock of the busy scope is on (or off): menus, recent entries, the project button.
bool Locked(bool on) {
    for (const auto& menu : {frmMain.mnuFileHead, frmMain.mnuRunHead, frmMain.mnuHelpHead})
        if (menu->menuAction()->isEnabled() == on)
            return false;
    // The recent entries that show (a hidden entry is never enabled).
    for (int i = 6; i <= 13; ++i) {
        const QAction* entry = frmMain.mnufile[std::size_t(i)];
        if (entry->isVisible() && entry->isEnabled() == on)
            return false;
    }
    if (const frmProject* project = ProjectWindow())
        if (project->cmdCheckSelected->isEnabled() == on)
            return false;
    return BusyScope::IsBusy() == on;
}

// Every command of the main window, as its menus and keys give them, and the project button.
void TryEveryCommand(frmMainWindow& w) {
    w.mnuOpen_Click();
    w.mnuClose_Click();
    w.mnuPrint_Click();
    w.mnuPrintSetup_Click();
    w.mnuRecentFile_Click(6);
    w.mnuExit_Click();
    w.mnuStartCheck_Click();
    w.mnuCheckHighlighted_Click();
    w.mnuOptions_Click();
    w.mnuContents_Click();
    w.mnuAbout_Click();
    if (frmProject* project = ProjectWindow())
        project->cmdCheckSelected->click();
}

// A project of one module, whose second member is missing: opening it asks about the missing
// file, and a run asks about its one misspelled word.
QString WriteProject(const QString& sFolder) {
    WriteBytes(sFolder + "/one.bas", "s = \"Helo\"\r\n");
    WriteBytes(sFolder + "/App.vbp", "Module=One; one.bas\r\nModule=Gone; gone.bas\r\n");
    return sFolder + "/App.vbp";
}

// A command that arrives while a file is opening, or while a run waits for the user, is refused:
// nothing of it happens (an unanswered prompt would fail the test), and the locks hold.
TEST_F(MainWindowTest, CommandsThatArriveWhileBusyAreRefused) {
    frmMainWindow& w = start();
    const QString project = WriteProject(workFile("app"));
    WriteBytes(workFile("other.txt"), "Some text.\r\n");
    {
        PromptScript script;
        OpenVBProject(workFile("other.txt")); // a recent entry that shows
    }
    ASSERT_TRUE(frmMain.mnufile[6]->isVisible());
    EXPECT_TRUE(Locked(false));

    int asked = 0;
    SetMsgBoxResponder([&](const MsgBoxCall& call) {
        ++asked;
        EXPECT_EQ(call.title, QStringLiteral("Load"));
        EXPECT_TRUE(Locked(true));
        TryEveryCommand(w);
        return int(vbOK);
    });
    OpenVBProject(project);
    FailUnscriptedPrompts();
    EXPECT_EQ(asked, 1);
    ASSERT_NE(ProjectWindow(), nullptr);
    EXPECT_TRUE(Locked(false));
    EXPECT_EQ(DesktopProject()->files.size(), 3);

    DesktopProject()->settings.options.LogActivities = VbFalse;
    DesktopProject()->settings.options.AlwaysBackup = VbFalse;
    int popups = 0;
    PromptScript script;
    script.answer(vbOK); // the statistics
    SetModalHook([&](QDialog& d) {
        ++popups;
        EXPECT_EQ(d.objectName(), QStringLiteral("frmWordNotFound"));
        EXPECT_TRUE(Locked(true));
        TryEveryCommand(w);
        d.findChild<QPushButton*>(QStringLiteral("cmdIgnore"))->click();
    });
    w.mnuStartCheck_Click();
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(Locked(false));
    ASSERT_NE(ProjectWindow(), nullptr);
}

} // namespace
