/*
 * Builds the main window around an MDI area and turns its menu commands into calls to the project,
 * run, print, settings and help routines. The constructor creates the widgets and menus, copies
 * their pointers into the shared frmMain, and then runs the start-up steps. Each menu handler asks
 * refused() first, which looks at BusyScope and at the menu's title. Closing runs in a fixed
 * order: work under way is stopped, the child windows close, user.fil is written, and help closes
 * last.
 */
#include "shell/frm_main.h"

#include "shell/children_keep_share.h"

#include "common/app_folder.h"
#include "common/ui/busy_scope.h"
#include "common/ui/common_dialog.h"
#include "common/file_system.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox_window.h"
#include "common/paths.h"
#include "common/ui/recent_files.h"
#include "common/state.h"
#include "common/ui/twips.h"
#include "common/vb_error.h"
#include "common/ui/window_size.h"
#include "project/ui/frm_project.h"
#include "project/ui/open_vb_project.h"
#include "reports/ui/frm_print.h"
#include "safety/last_run.h"
#include "settings/ui/frm_dictionary.h"
#include "settings/ui/frm_options.h"
#include "shell/app_icon.h"
#include "spellrun/ui/desktop_run.h"
#include "spellrun/ui/frm_run_results.h"
#include "shell/frm_about.h"
#include "shell/help_viewer.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The designed size in twips: 544 by 321 pixels at 96 dots per inch.
constexpr int kDesignedWidth = 8160;
constexpr int kDesignedHeight = 4815;
const QString kReadyText =
    QStringLiteral("Use the File Menu to select a project or file for processing.");

// The action belongs to owner, not to the menu. Taking it out of the menu therefore leaves it
// alive with its connections, which createMenus() relies on for the recent files.
QAction* MakeEntry(QMenu* menu, const QString& caption, QObject* owner) {
    // A caption "-" is a separator; it keeps no text, which the menu would draw beside the line.
    const bool separator = caption == QLatin1String("-");
    auto* action = new QAction(separator ? QString() : caption, owner);
    action->setSeparator(separator);
    menu->addAction(action);
    return action;
}

// A placement that puts the window on some screen with a usable size.
bool UsablePlacement(const QRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        // Sizes far beyond a screen are refused before the overlap is looked at. On a screen of
        // 1920 by 1080 the limits are 38400 and 21600 pixels.
        if (rect.width() > 20 * area.width() || rect.height() > 20 * area.height())
            return false;
        // One shared pixel is enough, so a window that hangs over a screen's edge keeps its place.
        // A rectangle on a screen that is no longer connected meets none and is refused.
        if (area.intersects(rect))
            return true;
    }
    return false;
}

// The status line's label: as wide as the window lets it be. A text longer than that loses its
// middle (a long path), so that its start and its end ("Press <Esc> To Cancel.") stay in sight;
// the whole text shows as the label's tooltip.
class StatusLabel : public QLabel {
public:
    using QLabel::QLabel;

    // A plain label asks for the width of its text, and a long path would then keep the window
    // from being made narrower. The height stays the label's own.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    // Only the drawing is shortened. text() keeps the whole string, which event() needs for the
    // tooltip.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            // Measured against the same width as in paintEvent(), so the tooltip appears just when
            // the text is cut. Otherwise a tip left from a longer text is taken away.
            if (fontMetrics().horizontalAdvance(text()) > contentsRect().width())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(event);
    }
};

// Rounds a number read from user.fil to whole twips. The limit of 2e9 lies inside the range of a
// 32-bit int, so the conversion cannot overflow. The result -1 marks an infinite, undefined or
// huge value; as a height or width it fails the test for more than zero in restoreUserFile().
int ToTwipsInt(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 2e9)
        return -1;
    return int(std::lround(value));
}

} // namespace

frmMainWindow::frmMainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Lexicant"));
    setWindowIcon(AppIcon());

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A child window larger than the client area can be scrolled into sight.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new ChildrenKeepShare(m_mdiArea);
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    createStatusLine();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch gives the MDI area all spare height, and the status line keeps its own.
    layout->addWidget(m_mdiArea, 1);
    layout->addWidget(picStatus);
    setCentralWidget(central);
    createMenus();

    // Code outside this class reaches the window through frmMain; the help viewer, for example,
    // takes frmMain.window as its owner. The widgets and menus must exist before this point,
    // because their pointers are copied, and a later replacement of a member would not show in
    // frmMain.
    frmMain.window = this;
    InstallWindowMessageBoxes();
    // The sender is a shared instance that does not belong to this window. Naming the window as
    // receiver makes Qt drop the connection when the window is destroyed.
    connect(&ProjectWindowSignals::Instance(), &ProjectWindowSignals::checkSelectedFiles, this,
            &frmMainWindow::checkSelectedFiles);
    frmMain.mdiArea = m_mdiArea;
    frmMain.lblInfo = lblInfo;
    frmMain.lblProgress = lblProgress;
    frmMain.prgFile = prgFile;
    frmMain.mnuFileHead = mnuFileHead;
    frmMain.mnuRunHead = mnuRunHead;
    frmMain.mnuHelpHead = mnuHelpHead;
    for (std::size_t i = 0; i < mnufile.size(); ++i)
        frmMain.mnufile[i] = mnufile[i];
    for (std::size_t i = 0; i < mnuRun.size(); ++i)
        frmMain.mnuRun[i] = mnuRun[i];
    frmMain.mnuRunResults = mnuRunResults;
    for (std::size_t i = 0; i < mnuHelp.size(); ++i)
        frmMain.mnuHelp[i] = mnuHelp[i];

    // Start-up.
    placeWindow();
    restoreUserFile();
    SetStatusLine(kReadyText);
    SetAppHelpFile(HelpFolderFile(QStringLiteral("LEXICANT.HLP")));
    Dialog1().HelpFile = HelpFolderFile(QStringLiteral("lexicant.hlp"));
    SetHelpContextID(this, 1);
    InstallHelpViewer(this);
    createInstallationFolders();
}

frmMainWindow::~frmMainWindow() = default;

// The status line spans the window: the text on the left, a run's progress on the right.
void frmMainWindow::createStatusLine() {
    picStatus = new QWidget(this);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    picStatus->setMinimumHeight(TwipsToPixelsY(300));
    lblInfo = new StatusLabel(picStatus);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblProgress = new QLabel(picStatus);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    prgFile = new QProgressBar(picStatus);
    prgFile->setObjectName(QStringLiteral("prgFile"));
    prgFile->setRange(0, 100);
    prgFile->setMaximumHeight(TwipsToPixelsY(240));
    prgFile->setFixedWidth(TwipsToPixelsX(1500));
    auto* layout = new QHBoxLayout(picStatus);
    layout->setContentsMargins(TwipsToPixelsX(120), TwipsToPixelsY(15), TwipsToPixelsX(120),
                               TwipsToPixelsY(15));
    // The text takes the width that the progress widgets leave. Those are hidden until a run needs
    // them and then take no room, so between runs the text has the whole line.
    layout->addWidget(lblInfo, 1);
    layout->addWidget(lblProgress);
    layout->addWidget(prgFile);
    lblProgress->hide();
    prgFile->hide();
}

// An entry's index is its place in the caption list, in the array and in its object name, such as
// "mnufile(3)" for Print. The connections, shortcuts and enabled states below use the same
// numbers, and so does mnuRecentFile_Click(), so a caption put in the middle shifts them all.
void frmMainWindow::createMenus() {
    mnuFileHead = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileHead->setObjectName(QStringLiteral("mnuFileHead"));
    const QString fileCaptions[16] = {QStringLiteral("&Open Project/Text File..."),
                                      QStringLiteral("&Close"),
                                      QStringLiteral("-"),
                                      QStringLiteral("&Print..."),
                                      QStringLiteral("Print Set&up"),
                                      QStringLiteral("-"),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      QStringLiteral("-"),
                                      QStringLiteral("E&xit")};
    for (int i = 0; i < 16; ++i) {
        mnufile[i] = MakeEntry(mnuFileHead, fileCaptions[i], this);
        mnufile[i]->setObjectName(QStringLiteral("mnufile(%1)").arg(i));
    }
    connect(mnufile[0], &QAction::triggered, this, &frmMainWindow::mnuOpen_Click);
    connect(mnufile[1], &QAction::triggered, this, &frmMainWindow::mnuClose_Click);
    connect(mnufile[3], &QAction::triggered, this, &frmMainWindow::mnuPrint_Click);
    connect(mnufile[4], &QAction::triggered, this, &frmMainWindow::mnuPrintSetup_Click);
    connect(mnufile[15], &QAction::triggered, this, &frmMainWindow::mnuExit_Click);
    // The eight recent entries share one handler. The index is captured by value, so each entry
    // passes its own number and not the loop's last one.
    for (int i = 6; i <= 13; ++i)
        connect(mnufile[i], &QAction::triggered, this, [this, i] { mnuRecentFile_Click(i); });
    mnufile[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnufile[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // No project is open yet, so there is nothing to close or print.
    mnufile[1]->setEnabled(false);
    mnufile[3]->setEnabled(false);
    // The recent files and their separator join the menu when there is one to show.
    for (int i = 6; i <= 14; ++i) {
        mnufile[i]->setVisible(false);
        mnuFileHead->removeAction(mnufile[i]);
    }

    mnuRunHead = menuBar()->addMenu(QStringLiteral("&Run"));
    mnuRunHead->setObjectName(QStringLiteral("mnuRunHead"));
    const QString runCaptions[7] = {QStringLiteral("&Start Check (All Files)..."),
                                    QStringLiteral("&Check Highlighted File(s) Only..."),
                                    QStringLiteral("-"),
                                    QStringLiteral("&Options..."),
                                    QStringLiteral("-"),
                                    QStringLiteral("&Restore Backups of Last Run..."),
                                    QStringLiteral("Custom &Dictionary...")};
    for (int i = 0; i < 7; ++i) {
        mnuRun[i] = MakeEntry(mnuRunHead, runCaptions[i], this);
        mnuRun[i]->setObjectName(QStringLiteral("mnuRun(%1)").arg(i));
    }
    connect(mnuRun[0], &QAction::triggered, this, &frmMainWindow::mnuStartCheck_Click);
    connect(mnuRun[1], &QAction::triggered, this, &frmMainWindow::mnuCheckHighlighted_Click);
    connect(mnuRun[3], &QAction::triggered, this, &frmMainWindow::mnuOptions_Click);
    connect(mnuRun[5], &QAction::triggered, this, &frmMainWindow::mnuRestoreBackups_Click);
    connect(mnuRun[6], &QAction::triggered, this, &frmMainWindow::mnuCustomDictionary_Click);
    // What the last run did, beside the other command about the last run; there is none before
    // the first run.
    mnuRunResults = new QAction(QStringLiteral("Run Res&ults..."), this);
    mnuRunResults->setObjectName(QStringLiteral("mnuRunResults"));
    mnuRunResults->setEnabled(LastRunRecord() != nullptr);
    // Inserted before entry 5 and kept outside the array, so that mnuRun(5) and mnuRun(6) keep
    // their numbers.
    mnuRunHead->insertAction(mnuRun[5], mnuRunResults);
    connect(mnuRunResults, &QAction::triggered, this, &frmMainWindow::mnuRunResults_Click);
    mnuRun[0]->setShortcut(QKeySequence(Qt::Key_F5));
    mnuRun[5]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRun[6]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Both checks and the options need an open project. Restoring backups and the custom
    // dictionary work without one, so they stay enabled.
    for (int i : {0, 1, 3})
        mnuRun[i]->setEnabled(false);

    mnuHelpHead = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpHead->setObjectName(QStringLiteral("mnuHelpHead"));
    const QString helpCaptions[4] = {QStringLiteral("&Contents"),
                                     QStringLiteral("&Search For Help On..."), QStringLiteral("-"),
                                     QStringLiteral("&About")};
    for (int i = 0; i < 4; ++i) {
        mnuHelp[i] = MakeEntry(mnuHelpHead, helpCaptions[i], this);
        mnuHelp[i]->setObjectName(QStringLiteral("mnuHelp(%1)").arg(i));
    }
    connect(mnuHelp[0], &QAction::triggered, this, &frmMainWindow::mnuContents_Click);
    connect(mnuHelp[1], &QAction::triggered, this, &frmMainWindow::mnuSearchHelp_Click);
    connect(mnuHelp[3], &QAction::triggered, this, &frmMainWindow::mnuAbout_Click);
    // The hidden entry keeps its place in the array, so About stays number 3.
    mnuHelp[1]->setVisible(false);
}

void frmMainWindow::placeWindow() {
    resize(TwipsToPixelsX(kDesignedWidth), TwipsToPixelsY(kDesignedHeight));
    // Centred by whole twips, halved by integer division.
    const int left = (ScreenWidthTwips() - kDesignedWidth) / 2;
    const int top = (ScreenHeightTwips() - kDesignedHeight) / 2;
    move(TwipsToPixelsX(left), TwipsToPixelsY(top));
}

// Applies the placement and the recent files saved by saveUserFile(). LinesRead tells how much of
// the file was there, so a short file is used as far as it goes. A missing or unreadable file
// changes nothing.
void frmMainWindow::restoreUserFile() {
    const QString path = AppFile(QStringLiteral("user.fil"));
    if (!FileExists(path))
        return;
    UserFileData data;
    try {
        data = ReadUserFile(path);
    } catch (const VbError&) {
        return; // an unreadable user.fil leaves the designed placement
    }
    // The window state counts only when a fifth line was read; 2 is the value saveUserFile()
    // writes for a maximized window. The saved position and size are not used here. The fixed
    // rectangle is set before maximizing, so that it becomes the size the window returns to when
    // it is restored.
    if (data.LinesRead >= 5 && data.WindowState == 2) {
        move(0, 0);
        resize(TwipsToPixelsX(10000), TwipsToPixelsY(7000));
        setWindowState(Qt::WindowMaximized);
    } else if (data.LinesRead >= 4) {
        const int top = ToTwipsInt(data.Top), left = ToTwipsInt(data.Left);
        const int height = ToTwipsInt(data.Height), width = ToTwipsInt(data.Width);
        const QRect placement(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                              TwipsToPixelsY(height));
        // Both tests must pass before anything is moved or resized, so the window never takes half
        // of a bad placement.
        if (height > 0 && width > 0 && UsablePlacement(placement)) {
            resize(placement.size());
            move(placement.topLeft());
        }
    }
    // Outside the branches above, so the recent files come back even when the placement was
    // refused.
    RestoreRecentEntries(data.Captions);
}

void frmMainWindow::createInstallationFolders() {
    for (const char* name : {"LOG", "SETTINGS", "BACKUPS"}) {
        const QString path = AppFile(QLatin1String(name));
        // Each folder has its own try, so that a failure with LOG does not keep SETTINGS and
        // BACKUPS from being made.
        try {
            if (!PathExists(path))
                MakeDir(path);
        } catch (const VbError&) {
            // Passed over: the run reports a missing folder when it needs it.
        }
    }
}

void frmMainWindow::saveUserFile() const {
    UserFileData data;
    // Saved as restored: the frame's position (as move() takes it) and the inside size (as
    // resize() takes it), so that the window does not creep down by its title bar every run.
    const QRect placement = isMaximized() ? normalGeometry() : QRect(pos(), size());
    data.Top = PixelsToTwipsY(placement.top());
    data.Left = PixelsToTwipsX(placement.left());
    data.Height = PixelsToTwipsY(placement.height());
    data.Width = PixelsToTwipsX(placement.width());
    // Of these codes restoreUserFile() singles out only 2; 0 and 1 both lead to the saved
    // placement.
    data.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    data.Captions = RecentCaptions();
    try {
        WriteUserFile(AppFile(QStringLiteral("user.fil")), data);
    } catch (const VbError&) {
        // The program is ending; the old user.fil stays as it was.
    }
}

// The workspace behind the child windows takes the palette's dark shade, as the desktop's colours
// change.
void frmMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // setBackground() keeps the brush it was given, so the one set in the constructor would stay
    // in the old colours.
    if (event->type() == QEvent::PaletteChange)
        m_mdiArea->setBackground(palette().brush(QPalette::Dark));
}

void frmMainWindow::closeEvent(QCloseEvent* event) {
    // A run, a listing or an open under way is stopped as Esc stops it, and the window closes
    // once it has ended: nothing goes on invisibly, and nothing it uses goes before it ends.
    if (BusyScope::IsBusy()) {
        // Ignoring the event keeps the window open while the work ends. The callback then calls
        // close(), which comes through this handler again from the top.
        event->ignore();
        // A second click on the close button while the work is stopping adds no second callback.
        // The QPointer turns null if the window is destroyed in the meantime, so the callback
        // never touches a dead window.
        if (!BusyScope::Stopping())
            BusyScope::StopThen([window = QPointer<frmMainWindow>(this)] {
                if (window)
                    window->close();
            });
        return;
    }
    // Child windows unload first; one that refuses keeps the program open.
    m_mdiArea->closeAllSubWindows();
    // closeAllSubWindows() returns nothing, so a refusal shows only as a child window still in the
    // list.
    if (!m_mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // Saved once nothing can refuse the closing any more, while the window still has the placement
    // the user left.
    saveUserFile();
    CloseHelp();
    event->accept();
}

// The request comes from a button in the project window and not from a menu, so only BusyScope is
// asked and no menu title. As with mnuCheckHighlighted_Click(), false means the highlighted files.
void frmMainWindow::checkSelectedFiles() {
    if (BusyScope::IsBusy())
        return;
    StartSpellCheck(false);
}

// A command that arrives while opening, a run or a listing is under way is refused.
bool frmMainWindow::refused(const QMenu* head) const {
    return BusyScope::IsBusy() || !head->menuAction()->isEnabled();
}

void frmMainWindow::mnuOpen_Click() {
    if (refused(mnuFileHead))
        return;
    OpenVBProject(QString());
}

void frmMainWindow::mnuClose_Click() {
    if (refused(mnuFileHead))
        return;
    SetStatusLine(kReadyText);
    UnloadProjectWindow();
}

void frmMainWindow::mnuPrint_Click() {
    if (refused(mnuFileHead))
        return;
    SetStatusLine(QStringLiteral("Select the range of printing needed."));
    ShowPrintDialog();
    SetStatusLine(QString());
}

void frmMainWindow::mnuPrintSetup_Click() {
    if (refused(mnuFileHead))
        return;
    SetStatusLine(QStringLiteral("Specify the options for your particular printer."));
    PrinterSettings();
    SetStatusLine(QString());
}

void frmMainWindow::mnuRecentFile_Click(int index) {
    // The array also holds commands such as Close and Exit; the range keeps their captions from
    // being taken for file names.
    if (refused(mnuFileHead) || index < 6 || index > 13)
        return;
    const QString caption = mnufile[std::size_t(index)]->text();
    // An empty caption sorts before "!" and does nothing. The three characters in front of the
    // path are cut off: "&1 C:\WORK\A.VBP" gives "C:\WORK\A.VBP".
    if (caption > QLatin1String("!"))
        OpenVBProject(caption.mid(3));
}

void frmMainWindow::mnuExit_Click() {
    if (refused(mnuFileHead))
        return;
    SetStatusLine(QStringLiteral("Exiting..."));
    ResetMainWindow();
    // close() goes through closeEvent(), so a child window can still refuse and keep the program
    // open after this command.
    close();
}

void frmMainWindow::mnuStartCheck_Click() {
    if (refused(mnuRunHead))
        return;
    StartSpellCheck(true);
}

void frmMainWindow::mnuCheckHighlighted_Click() {
    if (refused(mnuRunHead))
        return;
    StartSpellCheck(false);
}

void frmMainWindow::mnuOptions_Click() {
    if (refused(mnuRunHead))
        return;
    // The options belong to the open project, so without one no dialog appears.
    if (OpenedProject* project = DesktopProject()) {
        frmOptions dialog(project->settings, this);
        ShowModal(dialog);
    }
}

void frmMainWindow::mnuRestoreBackups_Click() {
    if (refused(mnuRunHead))
        return;
    // Held until the handler returns. Meanwhile refused() turns other commands away and
    // closeEvent() waits. It must come after the check above, which would otherwise find this
    // command's own scope and refuse it.
    const BusyScope busy;
    DesktopRunPrompts prompts;
    RestoreBackupsOfLastRun(prompts);
}

void frmMainWindow::mnuRunResults_Click() {
    if (refused(mnuRunHead))
        return;
    ShowRunResults();
}

void frmMainWindow::mnuCustomDictionary_Click() {
    if (refused(mnuRunHead))
        return;
    // The dictionary opens with or without a project; without one it gets a null settings pointer.
    ShowCustomDictionary(this, DesktopProject() ? &DesktopProject()->settings : nullptr);
}

void frmMainWindow::mnuContents_Click() {
    if (refused(mnuHelpHead))
        return;
    ShowHelpContents();
}

void frmMainWindow::mnuSearchHelp_Click() {
    if (refused(mnuHelpHead))
        return;
    ShowHelpSearch();
}

void frmMainWindow::mnuAbout_Click() {
    if (refused(mnuHelpHead))
        return;
    // The dialog lives on the stack and is gone when the handler returns, so a credits view is not
    // carried into the next opening.
    frmAbout about(this);
    ShowModal(about);
}
