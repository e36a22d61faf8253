// Every window of the program is usable on the screen the test runs on (see CMakeLists: the
// smallest, a 4K screen at 200 % scaling, and one of twice the usual DPI): it opens inside the
// screen, and at its opening size, at the largest size the screen allows and at its smallest,
// every control lies inside it and shows its text whole.

#include "tests/windows/windows_fixture.h"

#include "common/ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QListWidget*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTabWidget*>(w) ||
           (qobject_cast<const QScrollBar*>(w) && !w->objectName().isEmpty()) ||
           (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty());
}

// Where a control's text needs more room than it has, what it is short of; empty when it fits.
QString Clipped(const QWidget* w) {
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        if (w->width() < w->fontMetrics().horizontalAdvance(text) + 4 ||
            w->height() < w->fontMetrics().height())
            return QStringLiteral("button text");
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        if (w->width() < w->sizeHint().width() - 1 || w->height() < w->fontMetrics().height())
            return QStringLiteral("caption");
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // A label that may lose part of its text on purpose (the status line) says so by the
        // smaller size it asks for.
        if (label->minimumSizeHint().width() < label->sizeHint().width() && !label->wordWrap())
            return {};
        if (label->wordWrap() ? label->height() < label->heightForWidth(label->width()) - 1
                              : label->width() < label->sizeHint().width() - 1)
            return QStringLiteral("label text");
    }
    return {};
}

// Every control the window shows lies inside it, whole, with its text whole. The main window's
// child windows are judged on their own.
// The widget a control must lie inside: the page of a scroll area it is on (which scrolls it into
// sight), else the window.
const QWidget* Room(const QWidget* w, const QWidget* frame) {
    for (const QWidget* up = w->parentWidget(); up && up != frame; up = up->parentWidget())
        if (const auto* scroll = qobject_cast<const QScrollArea*>(up))
            if (scroll->widget() && scroll->widget()->isAncestorOf(w))
                return scroll->widget();
    return frame;
}

void ExpectUsable(QWidget* frame, const char* when) {
    QApplication::processEvents();
    const QWidget* children = frame->findChild<QMdiArea*>();
    int controls = 0;
    std::vector<std::pair<const QWidget*, QRect>> placed;
    for (const QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(frame) || !IsControl(w) || (children && children->isAncestorOf(w)))
            continue;
        ++controls;
        const QWidget* room = Room(w, frame);
        const QRect inside = room->rect();
        const QRect place(w->mapTo(room, QPoint(0, 0)), w->size());
        // What shows of it: a control on a scrolled page shows inside the scroll area's view.
        QRect shown(w->mapTo(frame, QPoint(0, 0)), w->size());
        if (room != frame) {
            const QWidget* view = room->parentWidget();
            shown &= QRect(view->mapTo(frame, QPoint(0, 0)), view->size());
            // A page scrolls up and down only: its width fits its view.
            EXPECT_LE(room->width(), view->width())
                << when << ": " << room->objectName().toStdString() << " is wider than its view";
        }
        // The scroll buttons of a row of tabs are parts of it.
        if (!shown.isEmpty() && !qobject_cast<const QTabBar*>(w->parentWidget()))
            placed.emplace_back(w, shown);
        const std::string name = w->objectName().isEmpty() ? w->metaObject()->className()
                                                           : w->objectName().toStdString();
        EXPECT_TRUE(inside.contains(place))
            << when << ": " << name << " at " << place.x() << "," << place.y() << " "
            << place.width() << "x" << place.height() << " outside " << inside.width() << "x"
            << inside.height();
        const QString clipped = Clipped(w);
        EXPECT_TRUE(clipped.isEmpty())
            << when << ": " << name << " cuts its " << clipped.toStdString();
    }
    EXPECT_GT(controls, 0) << when;
    // No two controls lie on one another (a control and the parts it is made of aside).
    const auto named = [](const QWidget* w) {
        return w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                         : w->objectName().toStdString();
    };
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& [a, ra] = placed[i];
            const auto& [b, rb] = placed[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            EXPECT_FALSE(ra.intersects(rb))
                << when << ": " << named(a) << " and " << named(b) << " overlap";
        }
}

// The window lies on the screen (a top-level window) or in the main window's client area (a
// child window).
void ExpectOnScreen(QWidget* frame) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        const QRect area = sub->mdiArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(sub->geometry()))
            << sub->width() << "x" << sub->height() << " in " << area.width() << "x"
            << area.height();
        return;
    }
    const QRect screen = frame->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame->frameGeometry()))
        << frame->frameGeometry().width() << "x" << frame->frameGeometry().height() << " at "
        << frame->frameGeometry().x() << "," << frame->frameGeometry().y() << " on "
        << screen.width() << "x" << screen.height();
}

// Sizes a window: a top-level one itself, a child window with the main window around it.
void Resize(QWidget* frame, const QSize& size) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        sub->move(0, 0);
        sub->resize(size.boundedTo(sub->mdiArea()->viewport()->size()));
    } else {
        frame->resize(size);
    }
    QApplication::processEvents();
}

class LayoutTest : public WindowsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LayoutTest, OpensOnTheScreenAndEveryControlShowsWholeAtEverySize) {
    QWidget* window = GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    QWidget* frame = Frame(window);
    QApplication::processEvents();
    ExpectOnScreen(frame);
    const auto checkPages = [&](const char* when) {
        // A dialog with tabs is judged on each of its pages.
        if (auto* tabs = frame->findChild<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                ExpectUsable(frame, when);
            }
            tabs->setCurrentIndex(0);
        } else {
            ExpectUsable(frame, when);
        }
    };
    checkPages("as opened");

    // As large as the screen lets it be: a child window with its main window filling it.
    const QRect screen = frame->screen()->availableGeometry();
    if (qobject_cast<QMdiSubWindow*>(frame)) {
        frmMain.window->resize(screen.size() - QSize(8, 32));
        QApplication::processEvents();
    }
    Resize(frame, screen.size() - QSize(8, 32));
    checkPages("largest");

    // As a window manager leaves it on a low screen: no taller than the screen under a title bar.
    if (!qobject_cast<QMdiSubWindow*>(frame)) {
        Resize(frame, frame->sizeHint().boundedTo(screen.size() - QSize(8, 48)));
        checkPages("under a title bar");
    }

    // As small as it lets itself be made.
    QSize smallest = frame->minimumSize();
    if (smallest.isEmpty())
        smallest = frame->minimumSizeHint();
    Resize(frame, smallest.expandedTo(QSize(1, 1)));
    checkPages("smallest");
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::ValuesIn(ProgramWindows()),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
                             return name.toStdString();
                         });

} // namespace
