#include "project/ui/frm_project.h"

#include "common/ui/accessible.h"

#include "common/ui/busy_scope.h"
#include "common/ui/desktop_prompts.h"
#include "common/ui/dialog_font.h"
#include "common/file_system.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/paths.h"
#include "common/state.h"
#include "common/ui/twips.h"
#include "project/project_reader.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 4080;
constexpr int kHeight = 4305;
constexpr int kLineLength = 45;

QFont CourierNew(double points) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Where a line keeps its file.
constexpr int kPathRole = Qt::UserRole;

QPointer<frmProject>& Loaded() {
    static QPointer<frmProject> loaded;
    return loaded;
}

} // namespace

frmProject::frmProject(OpenedProject project, QWidget* parent)
    : QWidget(parent), opened(std::move(project)) {
    setObjectName(QStringLiteral("frmProject"));
    setFont(DialogFont());

    cmdCheckSelected = new QPushButton(QStringLiteral("&Check Selected File(s)"), this);
    cmdCheckSelected->setObjectName(QStringLiteral("cmdCheckSelected"));
    cmdCheckSelected->setMinimumSize(TwipsToPixelsX(1890), TwipsToPixelsY(315));
    connect(cmdCheckSelected, &QPushButton::clicked, this, &frmProject::checkSelectedFiles);
    connect(this, &frmProject::checkSelectedFiles, &ProjectWindowSignals::Instance(),
            &ProjectWindowSignals::checkSelectedFiles);
    LockWhileBusy(cmdCheckSelected);

    lblReadOnlyMark = new QLabel(QStringLiteral("*"), this);
    lblReadOnlyMark->setObjectName(QStringLiteral("lblReadOnlyMark"));
    lblReadOnlyMark->setFont(CourierNew(12));
    lblReadOnlyMark->hide();
    lblReadOnly = new QLabel(QStringLiteral("= Read Only"), this);
    lblReadOnly->setObjectName(QStringLiteral("lblReadOnly"));
    lblReadOnly->hide();

    lstProject = new QListWidget(this);
    lstProject->setObjectName(QStringLiteral("lstProject"));
    lstProject->setSortingEnabled(true);
    SetAccessibleText(
        lstProject, QStringLiteral("Files of the project"),
        QStringLiteral("The files the project lists; the highlighted ones are checked "
                       "by Check Selected File(s)"));
    lstProject->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstProject->setFont(CourierNew(9.75));

    // The button and the legend above the list, which fills the rest of the window.
    auto* top = new QHBoxLayout;
    top->setContentsMargins(TwipsToPixelsX(120), TwipsToPixelsY(60), TwipsToPixelsX(120), 0);
    top->addWidget(cmdCheckSelected);
    top->addSpacing(TwipsToPixelsX(2580 - 2010));
    top->addWidget(lblReadOnlyMark);
    top->addWidget(lblReadOnly);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(TwipsToPixelsY(105));
    layout->addLayout(top);
    layout->addWidget(lstProject, 1);

    // Every key passes the window first, whichever control has the focus.
    lstProject->installEventFilter(this);
    cmdCheckSelected->installEventFilter(this);

    // The load.
    resize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kHeight));
    Tag.clear();
    FillList(opened.project);
    if (lstProject->count() > 0) {
        setWindowTitle(DisplayPath(opened.project.ProjectFile));
        SetMainCaption(MainCaption() + QStringLiteral(" - ") +
                       DisplayPath(opened.project.ProjectFile));
        Tag = QStringLiteral("OK");
    }
    SetHelpContextID(this, 1);
    SetHelpSection(this, QStringLiteral("project-window"));
    Loaded() = this;
}

frmProject::~frmProject() = default;

// One line a file, the read-only legend when a file is read-only, the first line current and
// highlighted.
void frmProject::FillList(const Project& project) {
    for (const ProjectMember& member : project.members)
        lstProject->addItem(ProjectListItem(ProjectListLine(member), member.path, member.outside));
    if (project.readOnly > 0) {
        lblReadOnlyMark->show();
        lblReadOnly->show();
    }
    lstProject->setCurrentRow(0);
    if (QListWidgetItem* first = lstProject->item(0))
        first->setSelected(true);
}

void frmProject::Show() {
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
    // At its designed size, and wide enough that a whole list line shows, as far as the main
    // window's client area allows.
    const QWidget* area = sub->mdiArea() ? sub->mdiArea()->viewport() : nullptr;
    const int chrome =
        2 * sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    QSize size(std::max(TwipsToPixelsX(kWidth), LineWidth() + chrome), TwipsToPixelsY(kHeight));
    if (area)
        size = size.boundedTo(area->size());
    sub->setGeometry(QRect(QPoint(0, 0), size.expandedTo(sub->minimumSizeHint())));
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                    Form_Activate();
            });
    sub->show();
}

int frmProject::LineWidth() const {
    const int text =
        lstProject->fontMetrics().horizontalAdvance(QString(kLineLength, QLatin1Char('M')));
    return text + 2 * lstProject->frameWidth() +
           lstProject->verticalScrollBar()->sizeHint().width() + TwipsToPixelsX(130);
}

void frmProject::Form_Activate() {
    // A minimized project window comes back when activated, unless the report preview is open
    // (the main window holds it as its child window while it is).
    const bool previewOpen = FindChildWindow(QStringLiteral("frmPreview")) != nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!previewOpen && sub && (sub->isMinimized() || sub->isMaximized()))
        sub->showNormal();
}

void frmProject::closeEvent(QCloseEvent* event) {
    ResetMainWindow();
    SetStatusLine(QStringLiteral("Use the File Menu to select a project or file for processing."));
    event->accept();
}

void frmProject::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        DesktopStop().Request();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmProject::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        DesktopStop().Request();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QListWidgetItem* ProjectListItem(const QString& sLine, const QString& sPath, bool outside) {
    auto* item = new QListWidgetItem(sLine);
    item->setData(kPathRole, sPath);
    // Shown as the file is named on disk, whatever letter case the project file writes.
    const QString shown = DisplayPath(ResolvePath(sPath));
    item->setToolTip(outside ? shown + QStringLiteral("\n(outside the project's folder)") : shown);
    return item;
}

QString ListedFilePath(const QListWidgetItem& item) {
    return item.data(kPathRole).toString();
}

QListWidgetItem* ListedItem(const QListWidget& list, const QString& sPath) {
    for (int row = 0; row < list.count(); ++row)
        if (ListedFilePath(*list.item(row)) == sPath)
            return list.item(row);
    return nullptr;
}

frmProject* ProjectWindow() {
    return Loaded();
}

OpenedProject* DesktopProject() {
    frmProject* form = ProjectWindow();
    return form ? &form->opened : nullptr;
}

ProjectStateRec DesktopFile() {
    const OpenedProject* project = DesktopProject();
    return project ? project->settings.options : ProjectStateRec{};
}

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
