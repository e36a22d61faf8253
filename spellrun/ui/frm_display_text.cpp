#include "spellrun/ui/frm_display_text.h"

#include "common/ui/accessible.h"

#include "common/ui/desktop_prompts.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/state.h"
#include "common/ui/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace {
constexpr int kFrameMs = 16;
const QString kName = QStringLiteral("frmDisplayText");
} // namespace

frmDisplayText::frmDisplayText(QWidget* parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Searching..."));
    SetHelpSection(this, QStringLiteral("cancel"));
    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setReadOnly(true);
    SetAccessibleText(txtText, QStringLiteral("Line being checked"));
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line in a low window: no room for the usual margins.
    txtText->setFrameShape(QFrame::NoFrame);
    txtText->document()->setDocumentMargin(2);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    txtText->setFont(font);
    txtText->installEventFilter(this);
    txtText->viewport()->installEventFilter(this);

    m_repaint.setSingleShot(true);
    connect(&m_repaint, &QTimer::timeout, this, &frmDisplayText::applyText);
}

// The first line shows at once; later ones wait for the frame to pass, the last one showing when
// it does. No clock is read per line.
void frmDisplayText::ShowText(const QString& sText) {
    m_pending = sText;
    m_dirty = true;
    if (m_repaint.isActive())
        return;
    applyText();
}

void frmDisplayText::applyText() {
    if (!m_dirty)
        return;
    m_dirty = false;
    if (txtText->toPlainText() != m_pending)
        txtText->setPlainText(m_pending);
    m_repaint.start(kFrameMs);
}

// Key preview: the window swallows every key, and Esc asks the run to stop. It keeps to the foot
// of the main window's client area when that is resized.
bool frmDisplayText::eventFilter(QObject* watched, QEvent* event) {
    if (m_client && watched == m_client) {
        if (event->type() == QEvent::Resize)
            Dock();
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::KeyRelease)
        return true;
    return QWidget::eventFilter(watched, event);
}

void frmDisplayText::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        DesktopStop().Request();
    event->accept();
}

void frmDisplayText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    txtText->setGeometry(rect());
}

frmDisplayText* DisplayTextWindow() {
    // Asked for every line of a run: the window found last is kept until it goes.
    static QPointer<frmDisplayText> loaded;
    if (!loaded)
        loaded = qobject_cast<frmDisplayText*>(FindChildWindow(kName));
    return loaded;
}

void ShowDisplayTextDocked() {
    if (!frmMain.mdiArea)
        return;
    frmDisplayText* form = DisplayTextWindow();
    if (!form) {
        form = new frmDisplayText(frmMain.mdiArea);
        AddChildWindow(form);
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub)
        return;
    // A fixed border and no control box: the run closes it, not the user. The text box fills it.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->installEventFilter(form);
    form->DockIn(frmMain.mdiArea->viewport());
    sub->show();
}

void frmDisplayText::DockIn(QWidget* client) {
    if (m_client != client) {
        m_client = client;
        client->installEventFilter(this);
    }
    Dock();
}

void frmDisplayText::Dock() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !frmMain.mdiArea)
        return;
    const QWidget* client = frmMain.mdiArea->viewport();
    // Its designed height, or more where the title bar and a line of its font need it.
    const int line = txtText->fontMetrics().height() + 6;
    const int chrome =
        sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) +
        2 * sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int height = std::max(TwipsToPixelsY(630), line + chrome);
    sub->setFixedSize(client->width(), height);
    sub->move(0, client->height() - height);
}

void DisplayLine(const QString& sLine) {
    if (frmDisplayText* form = DisplayTextWindow())
        form->ShowText(sLine);
}
