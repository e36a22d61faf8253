#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The about box: the product, its version and what it is for. A double-click on the icon turns
// it into the credits view until it closes; "&OK" or Enter closes it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The credits view: the maker's notice gives way to the credits, the icon to picCredits.
    void imgIcon_DblClick();

    QLabel* imgIcon = nullptr;
    QFrame* linSeparator = nullptr;
    QLabel* lblNotice = nullptr;      // upper label: the maker's notice
    QLabel* lblDescription = nullptr; // lower label: the description
    QLabel* picCredits = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
