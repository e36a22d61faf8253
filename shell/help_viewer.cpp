/*
 * Shows the help file in a single viewer window with search and a history. The calls for a topic,
 * for a section and from the help handler meet in ShowHelpSection(), which checks the file, gets
 * the window from Viewer(), loads the text and shows the section. g_viewer tracks that window
 * while its parent changes between the main window and an open modal dialog. Inside frmHelp,
 * showSection() adds to m_history, back() and forward() only move m_place, and loading another
 * file clears both.
 */
#include "shell/help_viewer.h"

#include "common/ui/common_dialog.h"
#include "common/file_system.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/text_lines.h"
#include "common/ui/twips.h"
#include "common/vb_error.h"
#include "common/ui/window_size.h"
#include "shell/help_key.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kViewerWidth = 9000;
constexpr int kViewerHeight = 7800;

// A QPointer, because the parent owns the viewer and may delete it; the pointer then turns null
// and Viewer() builds a new one.
QPointer<frmHelp> g_viewer;
// Without a main window (a test of the help routines alone) nothing else owns the viewer.
std::unique_ptr<frmHelp> g_ownedViewer;

void DropOwnedViewer() {
    g_ownedViewer.reset();
}

// Puts the viewer in a new window of the program, keeping its place, size and visibility.
void MoveViewerTo(QWidget* owner) {
    // Read before setParent(), which hides the window and resets its position.
    const QPoint place = g_viewer->pos();
    const QSize size = g_viewer->size();
    const bool visible = g_viewer->isVisible();
    g_viewer->setParent(owner, Qt::Window);
    g_viewer->move(place);
    g_viewer->resize(size);
    g_viewer->setVisible(visible);
}

// The viewer outlives the dialog that opened it: when the dialog closes, the viewer goes back to
// the main window instead of going with the dialog.
class ViewerKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A dialog sends Hide when it closes, before it is destroyed and takes its children along.
        // The parent is compared because the viewer may have moved to another dialog since.
        if (event->type() == QEvent::Hide && g_viewer && g_viewer->parentWidget() == watched) {
            watched->removeEventFilter(this);
            MoveViewerTo(frmMain.window);
            // The keeper is still inside its own event handler, so it cannot be deleted at once.
            deleteLater();
        }
        return false;
    }
};

frmHelp* Viewer() {
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || owner == g_viewer)
        owner = frmMain.window;
    if (!g_viewer) {
        if (owner) {
            g_viewer = new frmHelp(owner);
        } else {
            // A widget must go before the application object does, and a static pointer would be
            // cleared only after main() ends. The post routine runs while the application is being
            // destroyed, and the static flag registers it once.
            static const bool dropAtExit = (qAddPostRoutine(DropOwnedViewer), true);
            static_cast<void>(dropAtExit);
            g_ownedViewer = std::make_unique<frmHelp>();
            g_viewer = g_ownedViewer.get();
        }
        CentreOnScreen(*g_viewer);
    } else if (owner && g_viewer->parentWidget() != owner) {
        // A modal dialog blocks every window but its own: the viewer joins the dialog, so that
        // help can be read while the dialog waits for the user.
        if (g_ownedViewer.get() == g_viewer)
            static_cast<void>(g_ownedViewer.release());
        MoveViewerTo(owner);
    } else {
        // Already with the right owner. Leaving here keeps a dialog from getting a second
        // ViewerKeeper.
        return g_viewer;
    }
    if (owner && owner != frmMain.window)
        owner->installEventFilter(new ViewerKeeper(g_viewer));
    return g_viewer;
}

} // namespace

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Lexicant Help"));
    // F1 inside the help shows how to use the help, not the topic of the window behind it.
    SetHelpSection(this, QStringLiteral("help-viewer"));

    const auto makeButton = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    cmdBack = makeButton("cmdBack", QStringLiteral("&Back"));
    cmdForward = makeButton("cmdForward", QStringLiteral("&Forward"));
    cmdContents = makeButton("cmdContents", QStringLiteral("&Contents"));
    auto* lblSearch = new QLabel(QStringLiteral("&Search:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setClearButtonEnabled(true);
    lblSearch->setBuddy(txtSearch);
    cmdFind = makeButton("cmdFind", QStringLiteral("Find &Next"));
    lblFound = new QLabel(this);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    cmdClose = makeButton("cmdClose", QStringLiteral("C&lose"));
    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Links stay inside the help file: a section anchor scrolls, nothing else is opened.
    txtHelp->setOpenLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdForward);
    buttons->addWidget(cmdContents);
    buttons->addSpacing(12);
    buttons->addWidget(lblSearch);
    buttons->addWidget(txtSearch, 1);
    buttons->addWidget(cmdFind);
    buttons->addWidget(lblFound);
    buttons->addSpacing(12);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtHelp, 1);

    connect(cmdBack, &QPushButton::clicked, this, &frmHelp::back);
    connect(cmdForward, &QPushButton::clicked, this, &frmHelp::forward);
    connect(cmdContents, &QPushButton::clicked, this, [this] { showSection(QString()); });
    connect(cmdFind, &QPushButton::clicked, this, &frmHelp::findNext);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmHelp::findNext);
    // The count belongs to the text searched for, so it goes as soon as that text changes.
    connect(txtSearch, &QLineEdit::textChanged, lblFound, &QLabel::clear);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(txtHelp, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A link such as "#about" has a fragment and no path, and shows the section "about". A
        // link with a path does nothing.
        if (url.hasFragment() && url.path().isEmpty())
            showSection(url.fragment());
    });
    // Alt+Left and Alt+Right go back and forward, as in a web browser, whichever control has
    // the focus (the text would take them for a history of its own).
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    updateButtons();
    StartAtDesignedSize(*this, kViewerWidth, kViewerHeight);
}

// The file is read and checked before anything is changed, so a failure leaves the old text,
// history and m_file together. The same path again returns at once and keeps the history. A place
// of -1 means that nothing has been shown yet.
void frmHelp::loadFile(const QString& sPath) {
    if (sPath == m_file)
        return;
    const auto file = OpenForRead(sPath);
    const QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        throw VbError(ErrPathFileAccess);
    txtHelp->setHtml(DecodeText(bytes, DetectEncoding(bytes)));
    m_file = sPath;
    m_history.clear();
    m_place = -1;
    updateButtons();
}

namespace {
// True when the document holds a named anchor of that name.
bool HasAnchor(const QTextDocument& document, const QString& sName) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(sName))
                return true;
    return false;
}
} // namespace

void frmHelp::scrollTo(const QString& sSection) {
    // An unknown name becomes the empty section, which stands for the top of the file, so
    // m_section always names a place that can be shown.
    m_section =
        !sSection.isEmpty() && HasAnchor(*txtHelp->document(), sSection) ? sSection : QString();
    txtHelp->verticalScrollBar()->setValue(0);
    if (!m_section.isEmpty())
        txtHelp->scrollToAnchor(m_section);
}

void frmHelp::showSection(const QString& sSection) {
    scrollTo(sSection);
    // A section shown again in a row is one place in the history.
    if (m_place >= 0 && m_history[m_place] == m_section) {
        updateButtons();
        return;
    }
    // Drops the places ahead of the current one. With A, B, C in the history and A shown, going to
    // D leaves A, D with m_place at 1. At -1 the list is cut to nothing first.
    m_history.resize(m_place + 1);
    m_history.append(m_section);
    m_place = m_history.size() - 1;
    updateButtons();
}

void frmHelp::showTopic(int topic) {
    showSection(TopicSection(topic));
}

void frmHelp::back() {
    if (!canGoBack())
        return;
    // scrollTo() is used because showSection() would write to the history while walking through
    // it.
    scrollTo(m_history[--m_place]);
    updateButtons();
}

void frmHelp::forward() {
    if (!canGoForward())
        return;
    scrollTo(m_history[++m_place]);
    updateButtons();
}

void frmHelp::updateButtons() {
    cmdBack->setEnabled(canGoBack());
    cmdForward->setEnabled(canGoForward());
}

void frmHelp::findNext() {
    const QString text = txtSearch->text().trimmed();
    if (text.isEmpty()) {
        lblFound->clear();
        return;
    }
    QTextDocument* document = txtHelp->document();
    int count = 0;
    // Counts with a cursor of its own, so the selection in the view does not move. Each search
    // goes on after the last match: "aa" is found twice in "aaaa".
    for (QTextCursor at = document->find(text); !at.isNull(); at = document->find(text, at))
        ++count;
    if (count == 0) {
        lblFound->setText(QStringLiteral("Not found"));
        return;
    }
    // The search runs on from the current selection and wraps to the start after the last match.
    // The second try finds a match, since count is above zero.
    if (!txtHelp->find(text)) {
        txtHelp->moveCursor(QTextCursor::Start);
        txtHelp->find(text);
    }
    // The place found stands in the middle of the view, its lines around it, not at an edge.
    QScrollBar* bar = txtHelp->verticalScrollBar();
    // cursorRect() is relative to the visible part. With the bar at 200, the match at 350 and a
    // view 400 high, the bar goes to 200 + 350 - 200 = 350.
    bar->setValue(bar->value() + txtHelp->cursorRect().center().y() -
                  txtHelp->viewport()->height() / 2);
    lblFound->setText(count == 1 ? QStringLiteral("1 place")
                                 : QStringLiteral("%1 places").arg(count));
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event) {
    // Accepting ShortcutOverride makes Qt send the key on as a normal press and not as a shortcut.
    // The step is taken on KeyPress alone, so one press moves one place.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool left = key->key() == Qt::Key_Left, right = key->key() == Qt::Key_Right;
        if ((left || right) && key->modifiers() == Qt::AltModifier) {
            if (event->type() == QEvent::KeyPress)
                left ? back() : forward();
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing only hides the window, as it is not set to be deleted on close. The text and the
        // history are there when help is opened again.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Other commands do nothing, and quitting without a viewer does not create one.
void RunHelpViewer(const QString& sHelpFile, int command, const QString& sKey) {
    if (command == cdlHelpContents)
        ShowHelpSection(sHelpFile, QString());
    else if (command == cdlHelpKey)
        ShowHelpSection(sHelpFile, sKey);
    else if (command == cdlHelpQuit && g_viewer)
        g_viewer->close();
}

void ShowHelpTopic(const QString& sHelpFile, int topic) {
    ShowHelpSection(sHelpFile, TopicSection(topic));
}

void ShowHelpSection(const QString& sHelpFile, const QString& sSection) {
    const QString path = ResolvePath(sHelpFile);
    // Checked before Viewer() is called, so a missing file brings up a message and no empty
    // window.
    if (!FileExists(path)) {
        MsgBox(QStringLiteral("Can't find the help file ") + sHelpFile +
                   QStringLiteral(".  Help is not available until the file is put back in the "
                                  "Lexicant folder."),
               vbExclamation, QStringLiteral("Help"));
        return;
    }
    frmHelp* viewer = Viewer();
    try {
        viewer->loadFile(path);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("The help file ") + sHelpFile +
                   QStringLiteral(" could not be read.  ") + LoadStyleErrorText(e),
               vbExclamation, QStringLiteral("Help"));
        return;
    }
    // Shown before the scrolling, so that the text is laid out at the window's real width when the
    // section's position is looked up.
    viewer->show();
    viewer->showSection(sSection);
    // A viewer already open may lie behind other windows.
    viewer->raise();
    viewer->activateWindow();
}

// Null before help is first opened and after the window has been deleted.
frmHelp* HelpViewerWindow() {
    return g_viewer;
}

// Help can be asked for in two ways, by the help handler and by F1; both end in ShowHelpSection().
void InstallHelpViewer(QWidget* mainWindow) {
    SetHelpHandler(RunHelpViewer);
    InstallHelpKey(mainWindow);
}
