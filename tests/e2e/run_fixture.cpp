/*
 * Drives the main window in-process for end-to-end tests. SetUp installs a fixed clock before
 * building and showing the window; a test then copies an example, opens it, starts the check and
 * reads back the log. Project window lookups happen afresh on each call, so no pointer to it is
 * kept.
 */
#include "tests/e2e/run_fixture.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/state.h"
#include "project/ui/frm_project.h"
#include "project/ui/open_vb_project.h"
#include "safety/activity_log.h"
#include "spellrun/spell_engine.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QPushButton>

void RunTest::SetUp() {
    AppFolderTest::SetUp();
    ASSERT_TRUE(QFile::copy(SourceDir() + "/data/LEXICANT.HLP", appFile("LEXICANT.HLP")));
    m_now = QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7));
    // The lambda reads m_now on each call, so assigning m_now moves the time.
    SetClock([this] { return m_now; });
    m_window = std::make_unique<frmMainWindow>();
    m_window->show();
}

void RunTest::TearDown() {
    m_window.reset();
    // Clears the global's control pointers, which would otherwise dangle once the window is gone.
    frmMain = MainWindowControls{};
    AppFolderTest::TearDown();
}

QString RunTest::copyExample(const QString& sFolder) {
    const QString from = SourceDir() + "/examples/" + sFolder;
    const QString to = workFile(sFolder);
    // QFile::copy refuses to overwrite, so leftovers must go first.
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
        it.next();
        EXPECT_TRUE(QFile::copy(it.filePath(), to + "/" + it.fileName()));
        // QFile::copy carries permissions over, so a read-only source would give an unwritable
        // copy.
        QFile::setPermissions(to + "/" + it.fileName(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return to + "/";
}

void RunTest::open(const QString& sPath) {
    OpenVBProject(sPath);
    ASSERT_NE(projectWindow(), nullptr);
}

void RunTest::pressF5() {
    m_window->mnuStartCheck_Click();
}

frmProject* RunTest::projectWindow() const {
    return qobject_cast<frmProject*>(FindChildWindow(QStringLiteral("frmProject")));
}

bool RunTest::menusEnabled() const {
    const frmProject* project = projectWindow();
    return frmMain.mnuFileHead->menuAction()->isEnabled() &&
           frmMain.mnuRunHead->menuAction()->isEnabled() &&
           frmMain.mnuHelpHead->menuAction()->isEnabled() &&
           (!project || project->cmdCheckSelected->isEnabled());
}

QByteArray RunTest::log() const {
    return ReadBytes(ResolvePath(LogFilePath(DesktopFile())));
}

QByteArray Corrected(QByteArray original, const std::vector<Correction>& corrections) {
    for (const Correction& c : corrections) {
        // Counts run on text already changed by earlier corrections, so order matters.
        EXPECT_EQ(original.count(c.from), c.count) << c.from.toStdString();
        original.replace(c.from, c.to);
    }
    return original;
}
