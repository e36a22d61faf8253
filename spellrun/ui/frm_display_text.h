#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

// The line display of a run: a child window of the main window that shows the line being checked.
// It takes every key typed while it is active; Esc cancels the run.
class frmDisplayText : public QWidget {
    Q_OBJECT

public:
    explicit frmDisplayText(QWidget* parent = nullptr);

    // Shows a line. The text box repaints at most once a frame, the last line always showing.
    void ShowText(const QString& sText);

    // Docks it at the foot of the main window's client area, as wide as the area, and keeps it
    // there when the area is resized.
    void DockIn(QWidget* client);
    void Dock();

    QPlainTextEdit* txtText = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyText();

    QString m_pending;
    bool m_dirty = false;
    QTimer m_repaint;
    QPointer<QWidget> m_client; // the client area it is docked in
};

// The loaded line display, or null.
frmDisplayText* DisplayTextWindow();
// Loads the line display and docks it at the bottom of the main window's client area, as wide as
// that area, and shows it; nothing happens without a main window.
void ShowDisplayTextDocked();
// Shows the line in the line display when it is loaded.
void DisplayLine(const QString& sLine);
