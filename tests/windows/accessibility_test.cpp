// What a screen reader reads of every window: each control the user can work has a name.

#include "tests/windows/windows_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool Interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// Every interactive control under the interface that is shown and has no name, as "role (object
// name)" lines.
void Unnamed(QAccessibleInterface* node, QStringList& found, int depth = 0) {
    // A missing child ends its branch; the depth limit ends the walk even if the tree loops.
    if (!node || depth > 40)
        return;
    const QAccessible::State state = node->state();
    // Leaves out the whole branch, so controls on a tab page that is not shown are missed until
    // the test turns to that page.
    if (state.invisible)
        return;
    // A name of spaces alone counts as no name.
    if (Interactive(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        // Items drawn by their parent control may have no object of their own, hence the null
        // check below.
        const QObject* object = node->object();
        found << QStringLiteral("%1 (%2)")
                     .arg(int(node->role()))
                     .arg(object ? object->objectName() + QLatin1Char(' ') +
                                       QLatin1String(object->metaObject()->className())
                                 : QStringLiteral("an item"));
    }
    for (int i = 0; i < node->childCount(); ++i)
        Unnamed(node->child(i), found, depth + 1);
}

class AccessibilityTest : public WindowsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(AccessibilityTest, EveryControlTheUserCanWorkHasAName) {
    const WindowCase& c = GetParam();
    QWidget* window = c.open(*this);
    ASSERT_NE(window, nullptr);
    QWidget* frame = Frame(window);
    QApplication::processEvents();
    QStringList found;
    Unnamed(QAccessible::queryAccessibleInterface(frame), found);
    // Each page of a window with tabs.
    if (auto* tabs = frame->findChild<QTabWidget*>()) {
        // The first walk covered the page shown at opening, taken to be page 0; with three tabs
        // this visits 1 and 2. Controls outside the pages are walked again, so an unnamed one is
        // listed once for each walk.
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // Lets the page change take effect before visibility is read.
            QApplication::processEvents();
            Unnamed(QAccessible::queryAccessibleInterface(frame), found);
        }
        tabs->setCurrentIndex(0);
    }
    EXPECT_TRUE(found.isEmpty()) << c.name << ": "
                                 << found.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, AccessibilityTest, ::testing::ValuesIn(ProgramWindows()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique. Only letters are kept, so "ab-1"
                             // becomes "ab", and two windows whose names differ just in digits or
                             // punctuation would clash.
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
                             return name.toStdString();
                         });

} // namespace
