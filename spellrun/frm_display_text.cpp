/*
 * Shows the latest line of a run's progress in a read-only strip along the bottom of the MDI area,
 * without redrawing for each line that arrives. DisplayLine hands a line to the window, ShowText
 * keeps the newest one in m_pending, and applyText puts it on the screen, at once or when the
 * timer fires. Esc in the window sets the shared CancelRequested flag. ShowDisplayTextDocked has
 * to open the window first: DisplayLine drops its text when there is none.
 */
#include "spellrun/frm_display_text.h"

#include "common/main_window.h"
#include "common/state.h"
#include "common/twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace {
constexpr int kFrameMs = 16;
const QString kName = QStringLiteral("frmDisplayText");
} // namespace

frmDisplayText::frmDisplayText(QWidget* parent) : QWidget(parent) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Searching..."));
    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setReadOnly(true);
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = txtText->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    txtText->setPalette(palette);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    txtText->setFont(font);
    txtText->installEventFilter(this);
    // The viewport is a widget of its own, so events sent to it would not pass the filter on the
    // text box.
    txtText->viewport()->installEventFilter(this);

    m_repaint.setSingleShot(true);
    connect(&m_repaint, &QTimer::timeout, this, &frmDisplayText::applyText);
}

// Limits redraws to one per frame of 16 ms. A text that comes 5 ms after the last redraw starts
// the timer for the remaining 11 ms; later ones only replace m_pending and leave the timer alone,
// so a steady stream cannot put the redraw off.
void frmDisplayText::ShowText(const QString& sText) {
    m_pending = sText;
    if (!m_lastShown.isValid() || m_lastShown.elapsed() >= kFrameMs)
        applyText();
    else if (!m_repaint.isActive())
        m_repaint.start(int(kFrameMs - m_lastShown.elapsed()));
}

void frmDisplayText::applyText() {
    // ShowText may get here directly while a late timer is still waiting, which would then apply
    // the same text again.
    m_repaint.stop();
    if (txtText->toPlainText() != m_pending)
        txtText->setPlainText(m_pending);
    m_lastShown.start();
}

// Key preview: the window swallows every key, and Esc asks the run to stop.
bool frmDisplayText::eventFilter(QObject* watched, QEvent* event) {
    // Accepting the override makes Qt deliver the key as a plain KeyPress instead of firing a
    // shortcut, so the branch below gets to see it.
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
    // Only raises the flag; neither the run nor the window is ended here.
    if (event->key() == Qt::Key_Escape)
        CancelRequested = true;
    event->accept();
}

void frmDisplayText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    txtText->setGeometry(rect());
}

// Looks the window up by its object name on each call, so no pointer to a closed window is kept;
// null when there is none.
frmDisplayText* DisplayTextWindow() {
    return qobject_cast<frmDisplayText*>(FindChildWindow(kName));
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
    // The viewport is the area inside the MDI area's frame and scroll bars. Its size is read only
    // here, so the strip fits a resized main window again at the next call.
    const QWidget* client = frmMain.mdiArea->viewport();
    const int height = TwipsToPixelsY(630);
    sub->setFixedSize(client->width(), height);
    sub->move(0, client->height() - height);
    sub->show();
}

void DisplayLine(const QString& sLine) {
    if (frmDisplayText* form = DisplayTextWindow())
        form->ShowText(sLine);
}
