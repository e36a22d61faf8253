/*
 * Keeps the one preview window, in which reports are built, paged through and printed. LoadPreview
 * creates it unshown or returns the one already loaded, the caller fills it through its
 * ReportBuilder, ShowReportPages sets the page range, and ShowPreview brings it up. hsbPage holds
 * the current page: a change of its value reaches the page view and the label through
 * hsbPage_Change. Key presses are caught by an event filter before the controls get them. The
 * window refuses to close while its document is open or printing.
 */
#include "reports/ui/frm_preview.h"

#include "common/ui/msgbox.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/twips.h"
#include "common/vb_error.h"
#include "reports/report_builder.h"
#include "reports/ui/doc_printer.h"
#include "reports/ui/doc_viewport.h"
#include "reports/ui/report_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLoadWidth = 7845;
constexpr int kLoadHeight = 4965;
constexpr int kHelpTopic = 66;
constexpr int kPageOverlap = 500;
// These match the single steps that DocViewPort::updateRanges gives its scroll bars, so keys and
// scroll arrows move alike.
constexpr int kLineStep = 250;
constexpr int kSideStep = 1000;

// Null while no preview is loaded. closeEvent clears it, and QPointer does so itself if the window
// is destroyed another way.
QPointer<frmPreviewWindow> g_preview;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, bool box) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    label->setFont(font);
    if (box) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // White as a text box is: the palette's colours for text boxes, dark ones included.
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Base);
        label->setForegroundRole(QPalette::Text);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

} // namespace

frmPreviewWindow::frmPreviewWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Report Preview"));

    docViewPort1 = new DocViewPort(this);
    docPrinter1 = new DocPrinter(this);
    docViewPort1->setPage(docPrinter1);
    DocDocument& doc = docPrinter1->document();
    // The builder keeps a reference to the document inside docPrinter1. m_report is destroyed
    // before the window's child widgets, so the document outlives the builder.
    m_report = std::make_unique<ReportBuilder>(doc);
    m_report->FrameFailed = [](const VbError& e) {
        MsgBox(LoadStyleErrorText(e), vbExclamation, QStringLiteral("ReportHeader"));
    };
    doc.ErrorEvent = [] { ReportError(); };

    lblCurrentPage =
        MakeLabel(this, QStringLiteral("lblCurrentPage"), QStringLiteral("Current Page:"), false);
    lblOf = MakeLabel(this, QStringLiteral("lblOf"), QStringLiteral("of:"), false);
    lblPageNumber = MakeLabel(this, QStringLiteral("lblPageNumber"), QString(), true);
    lblPageCount = MakeLabel(this, QStringLiteral("lblPageCount"), QString(), true);
    hsbPage = new QScrollBar(Qt::Horizontal, this);
    hsbPage->setObjectName(QStringLiteral("hsbPage"));
    hsbPage->setRange(1, 1);
    hsbPage->setFocusPolicy(Qt::StrongFocus);
    connect(hsbPage, &QScrollBar::valueChanged, this, [this] { hsbPage_Change(); });

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &frmPreviewWindow::cmdClose_Click);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdPrint, &QPushButton::clicked, this, &frmPreviewWindow::cmdPrint_Click);
    connect(docPrinter1, &DocPrinter::GotFocus, this, [this] { cmdClose->setFocus(); });

    // The page above a strip that keeps its height: the page number and its scroll bar at the
    // left, Close and Print at the right edge.
    hsbPage->setFixedSize(TwipsToPixelsX(2235), TwipsToPixelsY(255));
    for (QLabel* box : {lblPageNumber, lblPageCount})
        box->setMinimumSize(TwipsToPixelsX(555), TwipsToPixelsY(255));
    for (QPushButton* button : {cmdClose, cmdPrint})
        button->setMinimumSize(TwipsToPixelsX(1065), TwipsToPixelsY(435));
    auto* strip = new QGridLayout;
    strip->setContentsMargins(TwipsToPixelsX(120), 0, TwipsToPixelsX(120), TwipsToPixelsY(90));
    strip->addWidget(lblCurrentPage, 0, 0, 1, 4);
    strip->addWidget(hsbPage, 1, 0);
    strip->addWidget(lblPageNumber, 1, 1);
    strip->addWidget(lblOf, 1, 2);
    strip->addWidget(lblPageCount, 1, 3);
    strip->setColumnStretch(4, 1);
    strip->addWidget(cmdClose, 0, 5, 2, 1, Qt::AlignBottom);
    strip->addWidget(cmdPrint, 0, 6, 2, 1, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(docViewPort1, 1);
    layout->addLayout(strip);
    setTabOrder(docPrinter1, hsbPage);
    setTabOrder(hsbPage, cmdClose);
    setTabOrder(cmdClose, cmdPrint);

    // The window sees every key before its controls.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    resize(TwipsToPixelsX(kLoadWidth), TwipsToPixelsY(kLoadHeight));
    SetHelpContextID(this, kHelpTopic);
    SetHelpSection(this, QStringLiteral("preview"));
}

frmPreviewWindow::~frmPreviewWindow() = default;

void frmPreviewWindow::cmdClose_Click() {
    // Unloaded once the click is over, not from inside the button's own signal.
    QMetaObject::invokeMethod(
        this, [] { UnloadPreview(); }, Qt::QueuedConnection);
}

void frmPreviewWindow::cmdPrint_Click() {
    DocDocument& doc = docPrinter1->document();
    // With the dialog off, printHeldPages still opens it when there is no destination to print to.
    doc.PrintDialog = false;
    doc.setAction(docPrintDoc);
}

void frmPreviewWindow::hsbPage_Change() {
    docPrinter1->setPreviewPage(hsbPage->value());
    lblPageNumber->setText(QString::number(hsbPage->value()));
}

void frmPreviewWindow::showFirstPage() {
    hsbPage->setValue(1);
    // setValue sends no signal when the bar is already at 1, so the view and label are refreshed
    // by a direct call; a new report may have replaced page 1.
    hsbPage_Change();
    docViewPort1->setScrollX(0);
    docViewPort1->setScrollY(0);
}

void frmPreviewWindow::ShowReportPages() {
    const int pages = docPrinter1->document().CurrentPage();
    hsbPage->setMinimum(1);
    hsbPage->setMaximum(pages);
    showFirstPage();
    lblPageNumber->setText(QStringLiteral("1"));
    lblPageCount->setText(QString::number(pages));
}

// The layout places the controls; a resize brings the view back to the top of the page.
void frmPreviewWindow::Form_Resize() {
    // The component's size may have changed since the last call, and this is where the scroll
    // ranges take it up. The horizontal position is kept as far as the new range allows.
    docViewPort1->setScrollHeight(docPrinter1->Height());
    docViewPort1->setScrollWidth(docPrinter1->Width());
    docViewPort1->setScrollY(0);
    docPrinter1->Top = -15;
}

void frmPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

// At the top of a page this goes to the foot of the page before, so that reading backwards is
// continuous; on page 1 it does nothing. Elsewhere it moves up by the visible height less the
// overlap: with 4000 twips visible, from 6000 to 2500 and then to 0.
void frmPreviewWindow::pageUp() {
    const int p = docViewPort1->ScrollY();
    const int v = docViewPort1->VisibleHeight();
    const int t = docPrinter1->Height();
    if (p > 0) {
        docViewPort1->setScrollY(std::max(0, p - (v - kPageOverlap)));
    } else if (hsbPage->value() >= 2) {
        hsbPage->setValue(hsbPage->value() - 1);
        docViewPort1->setScrollY(std::max(0, t - v));
    }
}

// With 15240 twips of page and 4000 visible the bottom is at 11240: the stops are 3500, 7000 and
// 10500, the next is held at the bottom, and one more press shows the top of the next page. A page
// that fits the view is left at once; at the bottom of the last page nothing happens.
void frmPreviewWindow::pageDown() {
    const int p = docViewPort1->ScrollY();
    const int v = docViewPort1->VisibleHeight();
    const int t = docPrinter1->Height();
    const QScrollBar* bar = docViewPort1->verticalScrollBar();
    // The view's own limit counts as the bottom too, whatever the rounding of its pixels.
    if (p >= t - v || bar->value() >= bar->maximum()) {
        if (hsbPage->value() < hsbPage->maximum()) {
            hsbPage->setValue(hsbPage->value() + 1);
            docViewPort1->setScrollY(0);
        }
    } else {
        docViewPort1->setScrollY(p + (v - kPageOverlap));
    }
}

// Returns true when the key is used up and must not reach the control. Plain keys without a
// meaning here are used up too.
bool frmPreviewWindow::Form_KeyDown(const QKeyEvent& event) {
    // Keys of the numeric pad carry KeypadModifier; without it they compare equal to the plain
    // ones.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_F1) {
        ShowWindowHelp(this);
        return true;
    }
    if ((key == Qt::Key_F4 && mods == Qt::AltModifier) ||
        (key == Qt::Key_Escape && mods == Qt::NoModifier)) {
        QMetaObject::invokeMethod(
            this, [] { UnloadPreview(); }, Qt::QueuedConnection);
        return true;
    }
    // Tab and Shift+Tab move the focus as in every window.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // Enter and Space press the button that has the focus; elsewhere Enter moves on as Tab does.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((enter || key == Qt::Key_Space) && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            button && isAncestorOf(button))
            button->click();
        else if (enter)
            focusNextChild();
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_PageUp:
            pageUp();
            break;
        case Qt::Key_PageDown:
            pageDown();
            break;
        case Qt::Key_Up:
            docViewPort1->setScrollY(std::max(0, docViewPort1->ScrollY() - kLineStep));
            break;
        case Qt::Key_Down:
            docViewPort1->setScrollY(docViewPort1->ScrollY() + kLineStep);
            break;
        case Qt::Key_Left:
            docViewPort1->setScrollX(std::max(0, docViewPort1->ScrollX() - kSideStep));
            break;
        case Qt::Key_Right:
            docViewPort1->setScrollX(docViewPort1->ScrollX() + kSideStep);
            break;
        default:
            break;
        }
        return true;
    }
    // Keys with Ctrl alone stop here as well, while those with Alt or Shift go on to the control.
    return mods == Qt::ControlModifier;
}

bool frmPreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return Form_KeyDown(static_cast<const QKeyEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

void frmPreviewWindow::closeEvent(QCloseEvent* event) {
    // The report being built or printed lives in this window: it stays until that is over.
    const DocDocument& doc = docPrinter1->document();
    if (doc.IsOpen() || doc.IsPrinting()) {
        event->ignore();
        return;
    }
    event->accept();
    // Cleared at once, since the object may be deleted later; a LoadPreview in between then makes
    // a new window instead of reusing this one.
    if (g_preview == this)
        g_preview = nullptr;
}

frmPreviewWindow* LoadedPreview() {
    return g_preview;
}

frmPreviewWindow& LoadPreview() {
    if (g_preview)
        return *g_preview;
    if (frmMain.mdiArea) {
        QMdiArea* area = frmMain.mdiArea;
        auto* form = new frmPreviewWindow(area);
        g_preview = form;
        AddChildWindow(form);
        // AddChildWindow has put the form in a subwindow, so the parent read here is that frame
        // and no longer the area.
        QWidget* sub = form->parentWidget();
        sub->hide();
        // At its designed size where the main window's client area has room for it, else as
        // large as the area, so that its buttons are in sight; never below what its controls
        // need. Centred in the area, by whole twips.
        const QSize client = area->viewport()->size();
        // At 15 twips a pixel the designed size is 523 by 331 pixels; an area of 500 by 600 cuts
        // it to 500 by 331. The minimum comes last and so wins over the area.
        const QSize size = QSize(TwipsToPixelsX(kLoadWidth), TwipsToPixelsY(kLoadHeight))
                               .boundedTo(client)
                               .expandedTo(sub->minimumSizeHint());
        sub->resize(size);
        // In an area 1000 pixels wide, 477 are spare, or 7155 twips; half is 3577, which is pixel
        // 238. The 0 keeps the top left corner in sight when the window is larger than the area.
        const int left = std::max(0, (PixelsToTwipsX(client.width() - size.width())) / 2);
        const int top = std::max(0, (PixelsToTwipsY(client.height() - size.height())) / 2);
        sub->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    } else {
        // Without a main window the preview is a window of its own.
        auto* form = new frmPreviewWindow();
        form->setAttribute(Qt::WA_DeleteOnClose);
        g_preview = form;
    }
    // A hidden window gets its resize event only when shown, so the scroll ranges are set up by
    // hand.
    g_preview->Form_Resize();
    return *g_preview;
}

void ShowPreview() {
    frmPreviewWindow* form = g_preview;
    if (!form)
        return;
    form->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->show();
        sub->raise();
        if (frmMain.mdiArea)
            frmMain.mdiArea->setActiveSubWindow(sub);
    } else {
        form->raise();
    }
    // The first control takes the focus, and the component hands it on to Close.
    form->docPrinter1->setFocus();
}

void UnloadPreview() {
    frmPreviewWindow* form = g_preview;
    if (!form)
        return;
    // close returns false when closeEvent refuses during a report or printing, and the form then
    // stays. After a successful close the direct delete also drops the later deletion that
    // WA_DeleteOnClose has asked for.
    if (qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        UnloadChildWindow(QStringLiteral("frmPreview"));
    else if (form->close())
        delete form;
}
