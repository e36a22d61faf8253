/*
 * Builds the project window, fills its list from a project that has been read, and hosts it in the
 * main window's MDI area. The constructor does the loading and records the window in one guarded
 * pointer, through which ProjectWindow and UnloadProjectWindow find it; Show comes afterwards.
 * Each list line carries its full path, so callers identify files by item data and not by row or
 * text. Escape sets the shared CancelRequested flag, and the button's signal goes out through the
 * single ProjectWindowSignals object.
 */
#include "project/frm_project.h"

#include "common/busy_scope.h"
#include "common/dialog_font.h"
#include "common/help.h"
#include "common/main_window.h"
#include "common/state.h"
#include "common/twips.h"
#include "project/project_reader.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// In twips; the constructor and Show both convert these to pixels.
constexpr int kWidth = 4080;
constexpr int kHeight = 4305;

QFont CourierNew(double points) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Where a line keeps its file.
constexpr int kPathRole = Qt::UserRole;

// The QPointer turns null by itself when the window is destroyed, so the destructor has nothing to
// clear. A newly constructed window replaces the one recorded before.
QPointer<frmProject>& Loaded() {
    static QPointer<frmProject> loaded;
    return loaded;
}

} // namespace

frmProject::frmProject(const Project& project, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmProject"));
    setFont(DialogFont());

    cmdButton[0] = new QPushButton(QStringLiteral("Check Selected File(s)"), this);
    cmdButton[0]->setObjectName(QStringLiteral("cmdButton(0)"));
    cmdButton[0]->setGeometry(TwipsRect(120, 60, 1890, 315));
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { cmdButton_Click(0); });
    // Relayed to an object that outlives the window, so a listener connects once and need not
    // reconnect when another project window is made.
    connect(this, &frmProject::checkSelectedFiles, &ProjectWindowSignals::Instance(),
            &ProjectWindowSignals::checkSelectedFiles);
    LockWhileBusy(cmdButton[0]);

    Label2 = new QLabel(QStringLiteral("*"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(CourierNew(12));
    Label2->move(TwipsToPixelsX(2580), TwipsToPixelsY(120) - 2);
    Label2->adjustSize();
    // Both legend labels stay hidden until FillList meets a read-only file.
    Label2->hide();
    Label1 = new QLabel(QStringLiteral("= Read Only"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(TwipsToPixelsX(2760), TwipsToPixelsY(120));
    Label1->adjustSize();
    Label1->hide();

    lstProject = new QListWidget(this);
    lstProject->setObjectName(QStringLiteral("lstProject"));
    lstProject->move(0, TwipsToPixelsY(480));
    // Lines are ordered by their text, including the mark columns at its start, so a row number
    // does not correspond to an index in project.members.
    lstProject->setSortingEnabled(true);
    lstProject->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstProject->setFont(CourierNew(9.75));

    // Every key passes the window first, whichever control has the focus.
    lstProject->installEventFilter(this);
    cmdButton[0]->installEventFilter(this);

    // The load.
    resize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kHeight));
    // Stays empty when nothing is listed; the opening code compares it with "OK" before it shows
    // the window.
    Tag.clear();
    FillList(project);
    if (lstProject->count() > 0) {
        setWindowTitle(project.ProjectFile);
        SetMainCaption(MainCaption() + QStringLiteral(" - ") + project.ProjectFile);
        Tag = QStringLiteral("OK");
    }
    SetHelpContextID(this, 1);
    Loaded() = this;
}

frmProject::~frmProject() = default;

// One line a file, the read-only legend when a file is read-only, the first line current and
// highlighted.
void frmProject::FillList(const Project& project) {
    for (const ProjectMember& member : project.members)
        lstProject->addItem(ProjectListItem(ProjectListLine(member), member.path, member.outside));
    if (project.readOnly > 0) {
        Label2->show();
        Label1->show();
    }
    // Row 0 is the first line after sorting, not necessarily the first member. In an empty list
    // item(0) is null, hence the test.
    lstProject->setCurrentRow(0);
    if (QListWidgetItem* first = lstProject->item(0))
        first->setSelected(true);
}

void frmProject::Show() {
    // This has to come first: it gives the window its parent, and the cast below tells from that
    // parent whether there is a subwindow to set up.
    AddChildWindow(this);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub) {
        // Without a main window it stands alone and goes when it closes.
        setAttribute(Qt::WA_DeleteOnClose);
        show();
        return;
    }
    // No control box: no system menu, no minimize or maximize button, no close button.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setGeometry(TwipsRect(0, 0, kWidth, kHeight));
    // Only the step from inactive to active counts. Minimizing a window that stays active does not
    // lead to Form_Activate, which would restore it straight away.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                    Form_Activate();
            });
    sub->show();
    Form_Resize();
}

void frmProject::Form_Activate() {
    // A minimized project window comes back when activated, unless the report preview is open.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // A maximized window is brought back to its normal size too.
    if (!PreviewOpen && sub && (sub->isMinimized() || sub->isMaximized()))
        sub->showNormal();
}

// Measures the outer subwindow, frame included, when there is one, and otherwise this widget. At
// the initial 4080 by 4305 twips the list gets about 3950 by 3405; it starts at 480, so it ends
// near 3885 and leaves 420 for title bar and frame. The lower bound of 0 keeps a very small window
// from giving a negative size.
void frmProject::Form_Resize() {
    const QWidget* window =
        parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const int width = std::max(0, window->width() - TwipsToPixelsX(130));
    const int height = std::max(0, window->height() - TwipsToPixelsY(900));
    lstProject->resize(width, height);
}

// Form_Resize uses lstProject without a test, so the list must exist before the first resize event
// arrives.
void frmProject::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Accepts every close, so the close() calls in UnloadProjectWindow are not refused by this window.
// The main window is reset here and not in the destructor, so deleting the window without closing
// it would skip the reset.
void frmProject::closeEvent(QCloseEvent* event) {
    ResetMainWindow();
    SetStatusLine(QStringLiteral("Use the File Menu to select a project or file for processing."));
    event->accept();
}

// Handles Escape when the window itself has the focus. It only raises the flag; stopping is left
// to the code that polls it.
void frmProject::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CancelRequested = true;
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Catches Escape on its way to the list or the button. Returning true ends the event there, so
// neither the control nor keyPressEvent handles it again.
bool frmProject::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CancelRequested = true;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmProject::cmdButton_Click(int index) {
    if (index == 0)
        emit checkSelectedFiles();
}

// The visible text cuts the file name to 12 characters and the name to 25, so two files can show
// the same line; the stored path tells them apart. The item belongs to the caller until a list
// takes it.
QListWidgetItem* ProjectListItem(const QString& sLine, const QString& sPath, bool outside) {
    auto* item = new QListWidgetItem(sLine);
    item->setData(kPathRole, sPath);
    item->setToolTip(outside ? sPath + QStringLiteral("\n(outside the project's folder)") : sPath);
    return item;
}

QString ListedFilePath(const QListWidgetItem& item) {
    return item.data(kPathRole).toString();
}

// Compares paths exactly, so one that differs only in case or separators is not found. Gives the
// first match, or null when there is none.
QListWidgetItem* ListedItem(const QListWidget& list, const QString& sPath) {
    for (int row = 0; row < list.count(); ++row)
        if (ListedFilePath(*list.item(row)) == sPath)
            return list.item(row);
    return nullptr;
}

// Null before the first load and again once the window is destroyed.
frmProject* ProjectWindow() {
    return Loaded();
}

// close() must precede delete, because only closing sends the close event that resets the main
// window. Deleting the subwindow deletes the form as its child, and the recorded pointer clears
// itself. A deferred delete that closing may have posted is dropped together with the object.
void UnloadProjectWindow() {
    frmProject* form = ProjectWindow();
    if (!form)
        return;
    // Gone at once, as an unload is: the next project window must not meet this one.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (sub->close())
            delete sub;
    } else if (form->close()) {
        delete form;
    }
}

ProjectWindowSignals& ProjectWindowSignals::Instance() {
    static ProjectWindowSignals instance;
    return instance;
}
