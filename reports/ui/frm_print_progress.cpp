#include "reports/ui/frm_print_progress.h"

#include "common/ui/dialog_font.h"
#include "common/ui/help.h"
#include "common/ui/window_size.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmPrintProgress::frmPrintProgress(int fileCount, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmPrintProgress"));
    setWindowTitle(QStringLiteral("File Listing"));
    setFont(DialogFont());
    SetHelpSection(this, QStringLiteral("print-dialog"));
    // The listing goes on while this window waits: it takes the keyboard and the mouse from the
    // windows behind it without an event loop of its own.
    setWindowModality(Qt::ApplicationModal);

    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setWordWrap(true);
    lblPages = new QLabel(this);
    lblPages->setObjectName(QStringLiteral("lblPages"));
    // Room for the count of a long listing, so that the window does not grow page by page.
    lblPages->setMinimumWidth(lblPages->fontMetrics().horizontalAdvance(
        QStringLiteral("Pages built so far: 99999  (stopping...)")));
    prgFiles = new QProgressBar(this);
    prgFiles->setObjectName(QStringLiteral("prgFiles"));
    prgFiles->setRange(0, std::max(1, fileCount));
    prgFiles->setValue(0);
    prgFiles->setFormat(QStringLiteral("%v of %m files"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintProgress::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFile);
    layout->addWidget(lblPages);
    layout->addWidget(prgFiles);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    PagesBuilt(0);
    StartAtDesignedSize(*this, 5400, 1800);
    CentreOnScreen(*this);
}

void frmPrintProgress::FileStarted(int number, const QString& sPath) {
    // A long path may break after any of its "/".
    lblFile->setText(QStringLiteral("Printing: ") +
                     QString(sPath).replace(QLatin1Char('/'), QStringLiteral("/\u200B")));
    prgFiles->setValue(number - 1);
    KeepTextsWhole(*this);
}

void frmPrintProgress::PagesBuilt(int pages) {
    if (pages == m_pages)
        return;
    m_pages = pages;
    lblPages->setText(QStringLiteral("Pages built so far: %1").arg(pages));
}

void frmPrintProgress::reject() {
    m_cancelled = true;
    cmdCancel->setEnabled(false);
    lblPages->setText(lblPages->text() + QStringLiteral("  (stopping...)"));
}
