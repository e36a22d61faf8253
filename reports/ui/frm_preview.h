#pragma once

#include <QWidget>

#include <array>
#include <memory>

class DocPrinter;
class ReportBuilder;
class DocViewPort;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollBar;

// The report preview: a child window of the main window that holds the print component, shows
// a finished report a page at a time, pages and scrolls it from the keyboard and the page scroll
// bar, and prints it. Closing it discards the report.
class frmPreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit frmPreviewWindow(QWidget* parent = nullptr);
    ~frmPreviewWindow() override;

    DocViewPort* docViewPort1 = nullptr;
    DocPrinter* docPrinter1 = nullptr;
    QLabel* lblCurrentPage = nullptr; // "Current Page:"
    QLabel* lblOf = nullptr;          // "of:"
    QLabel* lblPageNumber = nullptr;  // the page shown
    QLabel* lblPageCount = nullptr;   // the report's pages
    QScrollBar* hsbPage = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrint = nullptr;

    // Close: the preview goes, and the report with it.
    void cmdClose_Click();
    // Print: the report to the printer, without the printer's dialog.
    void cmdPrint_Click();
    // Shows the page of the scroll bar's value; the scroll positions stay.
    void hsbPage_Change();
    // After a resize: the view's scrollable size, and the view back at the top of the page.
    void Form_Resize();
    // The keyboard of the whole window; true when the key was consumed.
    bool Form_KeyDown(const QKeyEvent& event);

    // Puts the view on page 1 of a new report, at its top left.
    void showFirstPage();
    // Sets the page scroll bar and the page boxes to page 1 of the finished report.
    void ShowReportPages();

    // The report built in this window's print component; it frames every page.
    ReportBuilder& report() { return *m_report; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void pageUp();
    void pageDown();

    std::unique_ptr<ReportBuilder> m_report;
};

// The loaded preview, or null: whether the preview is open.
frmPreviewWindow* LoadedPreview();
// Loads the preview hidden when it is not loaded (a child window of the main window when there
// is one, centred in its client area) and returns it; a loaded one is returned as it is.
frmPreviewWindow& LoadPreview();
// Shows the loaded preview and brings it to the front.
void ShowPreview();
// Unloads the preview with its report; nothing happens when it is not loaded.
void UnloadPreview();
