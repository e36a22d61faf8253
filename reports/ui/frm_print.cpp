/*
 * Lets the user pick a report and starts it: the radio buttons choose between the activity log and
 * a file listing, and OK hands the choice on through PrintItems. The listing runs inside that call
 * while keys and clicks still come in, so m_printing marks that time and m_stopRequested carries
 * an Esc to the listing through a callback. A second callback closes the dialog when the report
 * comes up. Printer setup stands apart and needs no dialog instance.
 */
#include "reports/ui/frm_print.h"

#include "project/ui/frm_project.h"
#include "common/ui/common_dialog.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "common/ui/twips.h"
#include "common/vb_error.h"
#include "common/ui/window_size.h"
#include "reports/ui/display_log.h"
#include "reports/ui/file_listing.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 4125;
constexpr int kHeight = 1830;
constexpr int kHelpTopic = 66;

} // namespace

frmPrintDialog::frmPrintDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPrint"));
    SetHelpSection(this, QStringLiteral("print-dialog"));

    fraRange = new QGroupBox(QStringLiteral("Range:"), this);
    fraRange->setObjectName(QStringLiteral("fraRange"));
    fraRange->setMinimumWidth(TwipsToPixelsX(2595));
    const QString captions[3] = {QStringLiteral("Selected &File(s)"),
                                 QStringLiteral("Entire &Project"),
                                 QStringLiteral("&Activity Log")};
    auto* range = new QVBoxLayout(fraRange);
    for (int i = 0; i < 3; ++i) {
        // PrintItems goes by this index: 2 is the log, 1 the whole project, and 0 is what remains
        // when neither is checked, so a change in the order of the captions has to be carried
        // through there.
        btnPrint[std::size_t(i)] = new QRadioButton(captions[i], fraRange);
        btnPrint[std::size_t(i)]->setObjectName(QStringLiteral("btnPrint(%1)").arg(i));
    }
    // From the top: the log, the highlighted files, the whole project.
    for (int i : {2, 0, 1})
        range->addWidget(btnPrint[std::size_t(i)]);
    range->addStretch(1);
    btnPrint[2]->setChecked(true);

    const auto makeButton = [this](const QString& sName, const QString& sCaption) {
        auto* button = new QPushButton(sCaption, this);
        button->setObjectName(sName);
        // With auto-default off, focus on Cancel or Setup does not make that button the default,
        // so Enter goes on meaning OK.
        button->setAutoDefault(false);
        button->setMinimumSize(TwipsToPixelsX(1095), TwipsToPixelsY(435));
        return button;
    };
    cmdOK = makeButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdSetup = makeButton(QStringLiteral("cmdSetup"), QStringLiteral("&Setup"));
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSetup, &QPushButton::clicked, this, &frmPrintDialog::cmdSetup_Click);
    auto* column = new QVBoxLayout;
    column->addWidget(cmdOK);
    column->addWidget(cmdCancel);
    column->addSpacing(TwipsToPixelsY(165));
    column->addWidget(cmdSetup);
    column->addStretch(1);
    cmdOK->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fraRange, 1);
    layout->addLayout(column);

    // The dialog sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Centred on the screen, by whole twips.
    StartAtDesignedSize(*this, kWidth, kHeight);
    CentreOnScreen(*this);
    SetHelpContextID(this, kHelpTopic);
    setWindowTitle(DesktopFile().ProjectFile + QStringLiteral(" - ") + QStringLiteral("Print"));
}

frmPrintDialog::~frmPrintDialog() = default;

void frmPrintDialog::cmdOK_Click() {
    // The listing yields to the event loop; a second OK meanwhile would start it over.
    if (!m_printing)
        PrintItems();
}

void frmPrintDialog::cmdSetup_Click() {
    PrinterSettings();
}

void frmPrintDialog::PrintItems() {
    // The dialog closes as the report it asked for comes up.
    const auto close = [this] {
        // A dialog that is already closed is left alone, so its result is not set a second time.
        if (isVisible())
            accept();
    };
    if (btnPrint[2]->isChecked()) {
        DisplayLog(close);
        return;
    }
    // Set before the listing starts, because Form_KeyDown and cmdOK_Click may run in the middle of
    // it and decide by this flag.
    m_printing = true;
    m_stopRequested = false;
    // The first lambda reads the flag afresh at each call, which is how an Esc pressed during the
    // listing gets through; both use this dialog, so it has to outlive the call.
    PrintFileListing(btnPrint[1]->isChecked(),
                     ListingCaller{[this] { return m_stopRequested; }, close});
    m_printing = false;
    m_stopRequested = false;
}

// Esc stops a listing that is being built; otherwise it closes the dialog, as Cancel does.
bool frmPrintDialog::Form_KeyDown(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Escape)
        return false;
    if (m_printing)
        m_stopRequested = true;
    else
        reject();
    return true;
}

bool frmPrintDialog::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first because the cast holds only for key events; a consumed Esc never
    // reaches the control.
    if (event->type() == QEvent::KeyPress && Form_KeyDown(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The filter sits on the children only, so keys sent to the dialog itself arrive here. A consumed
// Esc is kept from QDialog, which would reject the dialog even while a listing runs.
void frmPrintDialog::keyPressEvent(QKeyEvent* event) {
    if (!Form_KeyDown(*event))
        QDialog::keyPressEvent(event);
}

void ShowPrintDialog() {
    frmPrintDialog dialog(frmMain.window);
    ShowModal(dialog);
}

void PrinterSettings() {
    try {
        CommonDialog& dialog = Dialog1();
        dialog.DialogTitle = QStringLiteral("Printer Settings");
        dialog.Flags = cdlPDPrintSetup;
        // Makes a cancel arrive as a VbError numbered ErrDialogCancelled, which the handler below
        // tells apart from real failures.
        dialog.CancelError = true;
        dialog.ShowPrinter();
    } catch (const VbError& e) {
        if (e.number() == ErrDialogCancelled)
            return;
        MsgBox(LoadStyleErrorText(e), vbExclamation, QStringLiteral("PrinterSettings"));
    }
}
