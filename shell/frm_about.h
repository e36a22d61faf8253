#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

// The about box: the product, its version and what it is for. A double-click on the icon turns
// it into the credits view until it closes; "&OK" or Enter closes it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The credits view: the maker's notice gives way to the credits, the icon to Picture1.
    void Image1_DblClick();

    QLabel* Image1 = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* Label1 = nullptr; // upper label: the maker's notice
    QLabel* Label2 = nullptr; // lower label: the description
    QLabel* Picture1 = nullptr;
    std::array<QPushButton*, 1> Command1{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
