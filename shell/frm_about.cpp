#include "shell/frm_about.h"

#include "common/help.h"
#include "common/twips.h"
#include "shell/app_icon.h"

#include <QEvent>
#include <QFrame>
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

QLabel* BorderedLabel(QWidget* parent, const char* name, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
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
    setFixedSize(TwipsToPixelsX(kWidth), TwipsToPixelsY(kHeight));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(TwipsRect(420, 120, 480, 480));
    Image1->setPixmap(AppIcon().pixmap(Image1->size()));
    Image1->installEventFilter(this);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(60, 720, 1215, 1695));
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
    Line1->setGeometry(TwipsToPixelsX(1380), TwipsToPixelsY(1320) - 1,
                       TwipsToPixelsX(6300) - TwipsToPixelsX(1380), 3);

    // The maker's notice stands beside the icon, above the line.
    Label1 = BorderedLabel(this, "Label1", TwipsRect(1380, 120, 3840, 1095));
    Label2 = BorderedLabel(this, "Label2", TwipsRect(1380, 1500, 4935, 1050));

    Command1[0] = new QPushButton(QStringLiteral("&OK"), this);
    Command1[0]->setObjectName(QStringLiteral("Command1(0)"));
    Command1[0]->setGeometry(TwipsRect(5340, 120, 990, 375));
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);

    // Load: centred on the screen, both texts in place, help topic 1.
    move(TwipsToPixelsX((ScreenWidthTwips() - kWidth) / 2),
         TwipsToPixelsY((ScreenHeightTwips() - kHeight) / 2));
    Label1->setText(QString::fromLatin1(kAboutNotice));
    Label2->setText(QString::fromLatin1(kAboutDescription));
    SetHelpContextID(this, 1);
}

void frmAbout::Image1_DblClick() {
    Label1->setFont(SansSerif(9.75, false));
    Label1->setText(QString::fromLatin1(kAboutCredits));
    Label2->setText(QString());
    Image1->hide();
    Picture1->move(Picture1->x(), Image1->y());
    Picture1->show();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
