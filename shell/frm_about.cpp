/*
 * Builds the about box in its constructor: the widgets first, then the grid that places them, then
 * the texts, the size and the position. The icon and the credits picture share one grid cell, and
 * one of them is visible at a time. A label has no double-click signal, so the dialog filters the
 * icon's events and switches to the credits from there. Nothing switches back; the main window
 * builds a new dialog for each opening, which starts with the notice again.
 */
#include "shell/frm_about.h"

#include "common/ui/help.h"
#include "common/ui/twips.h"
#include "common/ui/window_size.h"
#include "shell/app_icon.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const char* const kAboutNotice = "Lexicant version 1.0\r\n"
                                 "A spell checker for Visual Basic projects and text files.\r\n"
                                 "\r\n"
                                 "Copyright (c) 2026 The Lexicant developers";
const char* const kAboutDescription =
    "Lexicant for Visual Basic takes on the unwanted task of spell checking your projects, "
    "leaving you with more professional looking user interfaces and more maintainable code.  "
    "...And more time to code instead of spell check!";
const char* const kAboutCredits = "Programming by:\r\n\r\n     The Lexicant developers\r\n";

// Both are twips, 1440 to the inch: 4.5 inches wide and about 1.83 high, or 432 by 176 pixels at
// 96 dots per inch.
constexpr int kWidth = 6480;
constexpr int kHeight = 2640;

// The size is a double because the sizes asked for, 8.25 and 9.75 points, are fractions;
// setPointSize() would take whole points only.
QFont SansSerif(double points, bool bold) {
    QFont font;
    // Where MS Sans Serif is missing, the face with Arial's widths keeps the texts in their boxes.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* BorderedLabel(QWidget* parent, const char* name, int minimumWidthTwips) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(TwipsToPixelsX(minimumWidthTwips));
    label->setFont(SansSerif(8.25, false));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(1);
    return label;
}

} // namespace

// CustomizeWindowHint drops the default title bar extras, and the title hint brings back the title
// alone.
frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Lexicant"));
    setFont(SansSerif(8.25, true));
    SetHelpSection(this, QStringLiteral("about"));

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setFixedSize(TwipsToPixelsX(480), TwipsToPixelsY(480));
    imgIcon->setPixmap(AppIcon().pixmap(imgIcon->size()));
    imgIcon->installEventFilter(this);

    picCredits = new QLabel(this);
    picCredits->setObjectName(QStringLiteral("picCredits"));
    picCredits->setFixedSize(TwipsToPixelsX(1215), TwipsToPixelsY(1695));
    // Its light grey is the palette's, a shade off the window's in a light or a dark scheme.
    picCredits->setAutoFillBackground(true);
    picCredits->setBackgroundRole(QPalette::Midlight);
    picCredits->setAlignment(Qt::AlignCenter);
    // Four fifths of the shorter side, multiplied before dividing. At 96 dots per inch the box is
    // 81 by 113 pixels, so 81 * 4 / 5 gives 64.
    const int side = std::min(picCredits->width(), picCredits->height()) * 4 / 5;
    picCredits->setPixmap(AppIcon().pixmap(side, side));
    picCredits->hide();

    linSeparator = new QFrame(this);
    linSeparator->setObjectName(QStringLiteral("linSeparator"));
    linSeparator->setFrameShape(QFrame::HLine);
    linSeparator->setFrameShadow(QFrame::Plain);
    linSeparator->setLineWidth(3);

    // The maker's notice stands beside the icon, above the line; the description below it.
    lblNotice = BorderedLabel(this, "lblNotice", 3840);
    lblDescription = BorderedLabel(this, "lblDescription", 4935);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setMinimumSize(TwipsToPixelsX(990), TwipsToPixelsY(375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(TwipsToPixelsX(120), TwipsToPixelsY(120), TwipsToPixelsX(120),
                             TwipsToPixelsY(90));
    grid->setHorizontalSpacing(TwipsToPixelsX(120));
    // The column is as wide as picCredits from the start. A hidden widget takes no room in a
    // layout, so without this the texts would move sideways when the picture replaces the narrower
    // icon.
    grid->setColumnMinimumWidth(0, TwipsToPixelsX(1215));
    grid->addWidget(imgIcon, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    // Spanning all three rows lets the tall picture stand beside the notice, the line and the
    // description; in row 0 alone it would push the line down.
    grid->addWidget(picCredits, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(lblNotice, 0, 1);
    grid->addWidget(cmdOK, 0, 2, Qt::AlignTop);
    grid->addWidget(linSeparator, 1, 1, 1, 2);
    grid->addWidget(lblDescription, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // Load: both texts in place, centred on the screen, help topic 1.
    lblNotice->setText(QString::fromLatin1(kAboutNotice));
    lblDescription->setText(QString::fromLatin1(kAboutDescription));
    StartAtDesignedSize(*this, kWidth, kHeight);
    CentreOnScreen(*this);
    SetHelpContextID(this, 1);
}

// The icon is hidden here, so the mouse cannot start this twice, and a repeated call would set the
// same state again. lblDescription is emptied but not hidden, so its frame stays and the layout
// keeps its shape.
void frmAbout::imgIcon_DblClick() {
    lblNotice->setFont(SansSerif(9.75, false));
    lblNotice->setText(QString::fromLatin1(kAboutCredits));
    lblDescription->setText(QString());
    imgIcon->hide();
    picCredits->show();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // The dialog may filter other objects too, so the sender is checked. The double-click is used
    // up here; other events take the base class's way.
    if (watched == imgIcon && event->type() == QEvent::MouseButtonDblClick) {
        imgIcon_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
