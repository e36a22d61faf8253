// Every window of the program under a dark palette, as a user of a dark desktop gets it: each text
// stands out from what it is drawn on. Controls are judged by their pixels (the window rendered),
// the colours a text box's document or its marks carry by the colours themselves.

#include "tests/windows/windows_fixture.h"

#include "shell/colour_scheme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The least contrast for a text to be read: the ratio of large and bold text.
constexpr double kLeast = 3.0;

double Luminance(const QColor& colour) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Named(const QObject* object) {
    return object->objectName().isEmpty() ? QLatin1String(object->metaObject()->className())
                                          : object->objectName();
}

// Where a control that shows text of its own draws it: inside its frame, beside its indicator;
// a null widget for one that shows none.
std::pair<const QWidget*, QRect> TextPart(const QWidget* w) {
    const QStyle* style = w->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 1;
    const QRect inner = w->rect().adjusted(frame, frame, -frame, -frame);
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return {label->text().isEmpty() ? nullptr : w, label->contentsRect()};
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const bool check = qobject_cast<const QCheckBox*>(w);
        const int beside = style->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                                    : QStyle::PM_ExclusiveIndicatorWidth,
                                              nullptr, w) +
                           style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                    : QStyle::PM_RadioButtonLabelSpacing,
                                              nullptr, w);
        return {w, w->rect().adjusted(beside, 0, 0, 0)};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return {button->text().isEmpty() ? nullptr : w, inner};
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return {line->text().isEmpty() ? nullptr : w, inner};
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QTabBar*>(w))
        return {w, inner};
    const QTextDocument* doc = nullptr;
    if (const auto* edit = qobject_cast<const QTextEdit*>(w))
        doc = edit->document();
    else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        doc = edit->document();
    const auto* items = qobject_cast<const QAbstractItemView*>(w);
    if ((doc && !doc->isEmpty()) || (items && items->model() && items->model()->rowCount() > 0)) {
        const QWidget* view = static_cast<const QAbstractScrollArea*>(w)->viewport();
        return {view, view->rect()};
    }
    return {nullptr, {}};
}

// How far the most distinct pixel of the area stands out from its commonest colour, the colour
// the text is drawn on.
double InkContrast(const QImage& shot, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    if (counts.isEmpty())
        return 0;
    QRgb ground = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    double most = 1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        most = std::max(most, Contrast(QColor(it.key()), QColor(ground)));
    return most;
}

// The shown part of a widget in the pixels of the window's picture.
QRect InShot(const QWidget* w, const QRect& part, const QWidget* frame, const QImage& shot) {
    const QRect shown = part & w->visibleRegion().boundingRect();
    const qreal ratio = shot.devicePixelRatio();
    const QRectF place(QPointF(w->mapTo(frame, shown.topLeft())) * ratio,
                       QSizeF(shown.size()) * ratio);
    return place.toAlignedRect() & shot.rect();
}

// The enabled controls whose text, as drawn, hardly stands out; and the title bars of the
// child windows.
void FaintControls(QWidget* frame, QStringList& found) {
    QApplication::processEvents();
    const QImage shot = frame->grab().toImage();
    for (const QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(frame) || !w->isEnabled())
            continue;
        auto [drawn, part] = TextPart(w);
        if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w)) {
            // Its title, without the frame's edges.
            const int edge =
                sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
            drawn = sub;
            part = QRect(edge, edge, sub->width() - 2 * edge,
                         sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) - edge);
        }
        if (!drawn)
            continue;
        const QRect area = InShot(drawn, part, frame, shot);
        if (area.isEmpty())
            continue;
        const double contrast = InkContrast(shot, area);
        if (contrast < kLeast)
            found << QStringLiteral("%1 (%2:1)").arg(Named(w)).arg(contrast, 0, 'f', 2);
    }
}

// What a text's colour is drawn on at a place of a document: its own background, the table
// cell's or the block's, else the text box's.
QColor GroundAt(QTextDocument& doc, int position, const QTextCharFormat& format,
                const QPalette& palette) {
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        return format.background().color();
    QTextCursor cursor(&doc);
    cursor.setPosition(position);
    if (const QTextTable* table = cursor.currentTable()) {
        const QTextCharFormat cell = table->cellAt(cursor).format();
        if (cell.hasProperty(QTextFormat::BackgroundBrush))
            return cell.background().color();
    }
    const QTextBlockFormat block = cursor.blockFormat();
    if (block.hasProperty(QTextFormat::BackgroundBrush))
        return block.background().color();
    return palette.color(QPalette::Base);
}

// The colours a text box's document and its marks set for themselves that hardly stand out from
// what they are drawn on.
void FaintMarks(const QWidget* box, QTextDocument& doc,
                const QList<QTextEdit::ExtraSelection>& marks, QStringList& found) {
    const QPalette palette = box->palette();
    const auto judge = [&](const QString& what, const QColor& ink, const QColor& ground) {
        const double contrast = Contrast(ink, ground);
        if (contrast < kLeast)
            found << QStringLiteral("%1: %2 %3 on %4 (%5:1)")
                         .arg(Named(box), what, ink.name(), ground.name())
                         .arg(contrast, 0, 'f', 2);
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            const QTextCharFormat format = piece.charFormat();
            if (!format.hasProperty(QTextFormat::ForegroundBrush) &&
                !format.hasProperty(QTextFormat::BackgroundBrush))
                continue;
            const QColor ink = format.hasProperty(QTextFormat::ForegroundBrush)
                                   ? format.foreground().color()
                                   : palette.color(QPalette::Text);
            judge(QLatin1Char('"') + piece.text().left(30) + QLatin1Char('"'), ink,
                  GroundAt(doc, piece.position(), format, palette));
        }
    for (const QTextEdit::ExtraSelection& mark : marks) {
        const QColor ground = mark.format.hasProperty(QTextFormat::BackgroundBrush)
                                  ? mark.format.background().color()
                                  : palette.color(QPalette::Base);
        const QString text =
            QLatin1Char('"') + mark.cursor.selectedText().left(30) + QStringLiteral("\" marked");
        if (mark.format.hasProperty(QTextFormat::ForegroundBrush))
            judge(text, mark.format.foreground().color(), ground);
        if (mark.format.hasProperty(QTextFormat::TextUnderlineColor))
            judge(text + QStringLiteral(", its underline"), mark.format.underlineColor(), ground);
    }
}

class ColourTest : public WindowsTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        m_before = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        WindowsTest::SetUp();
    }
    void TearDown() override {
        WindowsTest::TearDown();
        QApplication::setPalette(m_before);
    }

    QPalette m_before;
};

TEST_P(ColourTest, EveryTextStandsOutUnderADarkPalette) {
    const WindowCase& c = GetParam();
    QWidget* window = c.open(*this);
    ASSERT_NE(window, nullptr);
    QWidget* frame = Frame(window);
    QStringList found;
    FaintControls(frame, found);
    if (auto* tabs = frame->findChild<QTabWidget*>()) {
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            FaintControls(frame, found);
        }
        tabs->setCurrentIndex(0);
    }
    for (const QTextEdit* box : frame->findChildren<QTextEdit*>())
        FaintMarks(box, *box->document(), box->extraSelections(), found);
    for (const QPlainTextEdit* box : frame->findChildren<QPlainTextEdit*>())
        FaintMarks(box, *box->document(), box->extraSelections(), found);
    EXPECT_TRUE(found.isEmpty()) << c.name << ": "
                                 << found.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ColourTest, ::testing::ValuesIn(ProgramWindows()),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
                             return name.toStdString();
                         });

} // namespace
