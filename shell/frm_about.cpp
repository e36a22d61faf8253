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

constexpr int kWidth = 6480;
constexpr int kHeight = 2640;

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

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Lexicant"));
    setFont(SansSerif(8.25, true));
    SetHelpSection(this, QStringLiteral("about"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(TwipsToPixelsX(480), TwipsToPixelsY(480));
    Image1->setPixmap(AppIcon().pixmap(Image1->size()));
    Image1->installEventFilter(this);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(TwipsToPixelsX(1215), TwipsToPixelsY(1695));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Picture1->setPalette(grey);
    Picture1->setAlignment(Qt::AlignCenter);
    const int side = std::min(Picture1->width(), Picture1->height()) * 4 / 5;
    Picture1->setPixmap(AppIcon().pixmap(side, side));
    Picture1->hide();

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(3);

    // The maker's notice stands beside the icon, above the line; the description below it.
    Label1 = BorderedLabel(this, "Label1", 3840);
    Label2 = BorderedLabel(this, "Label2", 4935);

    Command1[0] = new QPushButton(QStringLiteral("&OK"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1(0)"));
    Command1[0]->setMinimumSize(TwipsToPixelsX(990), TwipsToPixelsY(375));
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(TwipsToPixelsX(120), TwipsToPixelsY(120), TwipsToPixelsX(120),
                             TwipsToPixelsY(90));
    grid->setHorizontalSpacing(TwipsToPixelsX(120));
    grid->setColumnMinimumWidth(0, TwipsToPixelsX(1215));
    grid->addWidget(Image1, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(Picture1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Command1[0], 0, 2, Qt::AlignTop);
    grid->addWidget(Line1, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // Load: both texts in place, centred on the screen, help topic 1.
    Label1->setText(QString::fromLatin1(kAboutNotice));
    Label2->setText(QString::fromLatin1(kAboutDescription));
    StartAtDesignedSize(*this, kWidth, kHeight);
    CentreOnScreen(*this);
    SetHelpContextID(this, 1);
}

void frmAbout::Image1_DblClick() {
    Label1->setFont(SansSerif(9.75, false));
    Label1->setText(QString::fromLatin1(kAboutCredits));
    Label2->setText(QString());
    Image1->hide();
    Picture1->show();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
