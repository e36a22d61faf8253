#include "shell/help_viewer.h"

#include "common/common_dialog.h"
#include "common/file_system.h"
#include "common/help.h"
#include "common/main_window.h"
#include "common/msgbox.h"
#include "common/text_lines.h"
#include "common/twips.h"
#include "common/vb_error.h"
#include "shell/help_key.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kViewerWidth = 9000;
constexpr int kViewerHeight = 7800;

QPointer<frmHelp> g_viewer;
// Without a main window (a test of the help routines alone) nothing else owns the viewer.
std::unique_ptr<frmHelp> g_ownedViewer;

void DropOwnedViewer() {
    g_ownedViewer.reset();
}

// Puts the viewer in a new window of the program, keeping its place, size and visibility.
void MoveViewerTo(QWidget* owner) {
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
        if (event->type() == QEvent::Hide && g_viewer && g_viewer->parentWidget() == watched) {
            watched->removeEventFilter(this);
            MoveViewerTo(frmMain.window);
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
            static const bool dropAtExit = (qAddPostRoutine(DropOwnedViewer), true);
            static_cast<void>(dropAtExit);
            g_ownedViewer = std::make_unique<frmHelp>();
            g_viewer = g_ownedViewer.get();
        }
        g_viewer->move(TwipsToPixelsX((ScreenWidthTwips() - kViewerWidth) / 2),
                       TwipsToPixelsY((ScreenHeightTwips() - kViewerHeight) / 2));
    } else if (owner && g_viewer->parentWidget() != owner) {
        // A modal dialog blocks every window but its own: the viewer joins the dialog, so that
        // help can be read while the dialog waits for the user.
        if (g_ownedViewer.get() == g_viewer)
            static_cast<void>(g_ownedViewer.release());
        MoveViewerTo(owner);
    } else {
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
    resize(TwipsToPixelsX(kViewerWidth), TwipsToPixelsY(kViewerHeight));
    // F1 inside the help goes back to its contents, not to the topic of the window behind it.
    SetHelpContextID(this, 0);

    cmdContents = new QPushButton(QStringLiteral("&Contents"), this);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Links stay inside the help file: a section anchor scrolls, nothing else is opened.
    txtHelp->setOpenLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtHelp, 1);

    connect(cmdContents, &QPushButton::clicked, this, [this] { showTopic(0); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(txtHelp, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.hasFragment() && url.path().isEmpty())
            txtHelp->scrollToAnchor(url.fragment());
    });
}

void frmHelp::loadFile(const QString& sPath) {
    const auto file = OpenForRead(sPath);
    const QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        throw VbError(ErrPathFileAccess);
    txtHelp->setHtml(DecodeText(bytes, DetectEncoding(bytes)));
    m_file = sPath;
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

void frmHelp::showTopic(int topic) {
    const QString anchor = QStringLiteral("topic-%1").arg(topic);
    m_topic = topic > 0 && HasAnchor(*txtHelp->document(), anchor) ? topic : 0;
    txtHelp->verticalScrollBar()->setValue(0);
    if (m_topic)
        txtHelp->scrollToAnchor(anchor);
}

void RunHelpViewer(const QString& sHelpFile, int command) {
    if (command == cdlHelpContents)
        ShowHelpTopic(sHelpFile, 0);
    else if (command == cdlHelpQuit && g_viewer)
        g_viewer->close();
}

void ShowHelpTopic(const QString& sHelpFile, int topic) {
    const QString path = ResolvePath(sHelpFile);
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
    viewer->show();
    viewer->showTopic(topic);
    viewer->raise();
    viewer->activateWindow();
}

frmHelp* HelpViewerWindow() {
    return g_viewer;
}

void InstallHelpViewer(QWidget* mainWindow) {
    SetHelpHandler(RunHelpViewer);
    InstallHelpKey(mainWindow);
}
