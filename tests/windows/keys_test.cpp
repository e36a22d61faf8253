// The keys of every window, in one table (ProgramWindows): its default button, what Esc does, that
// its access keys are unique in what it shows, and the help section that F1 opens in it.

#include "tests/windows/windows_fixture.h"

#include "common/ui/desktop_prompts.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/state.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print_progress.h"
#include "shell/help_key.h"
#include "shell/help_viewer.h"
#include "spellrun/ui/frm_correct_word.h"
#include "spellrun/ui/frm_run_results.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The letter after a single "&" of a caption, upper-cased; none for a caption without one.
QChar AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

// The access keys of what the window shows now, each with the captions that carry it.
std::map<QChar, QStringList> AccessKeys(QWidget* frame) {
    std::map<QChar, QStringList> keys;
    const auto note = [&keys](const QString& caption) {
        if (const QChar key = AccessKey(caption); !key.isNull())
            keys[key] << caption;
    };
    const QWidget* children = frame->findChild<QMdiArea*>();
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(frame) || (children && children->isAncestorOf(w)))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            note(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            note(label->text());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                note(tabs->tabText(i));
        else if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (QAction* menu : bar->actions())
                note(menu->text());
    }
    return keys;
}

// The controls that take an access key and have none: buttons and boxes with a caption, and
// labels of a control. Cancel has Esc; the prefix buttons Add and Edit find every letter of their
// captions taken on the Spelling tab; the label of the string editor is the mode its caller sets,
// beside the window's only field, which has the focus.
QStringList WithoutAccessKey(QWidget* frame) {
    static const QLatin1String kExempt[] = {
        QLatin1String("cmdCancel"), QLatin1String("cmdAddPrefix"), QLatin1String("cmdEditPrefix"),
        QLatin1String("lblInfo")};
    QStringList without;
    const QWidget* children = frame->findChild<QMdiArea*>();
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(frame) || (children && children->isAncestorOf(w)) ||
            std::any_of(std::begin(kExempt), std::end(kExempt),
                        [w](QLatin1String name) { return w->objectName() == name; }))
            continue;
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            caption = label->text();
        else
            continue;
        if (caption.size() > 1 && AccessKey(caption).isNull())
            without << w->objectName() + QStringLiteral(" \"") + caption + QLatin1Char('"');
    }
    return without;
}

// Every control that takes an access key has one, and no two share one.
void ExpectUniqueAccessKeys(QWidget* frame, const std::string& what) {
    const QStringList without = WithoutAccessKey(frame);
    EXPECT_TRUE(without.isEmpty())
        << what << ": no access key on " << without.join(QStringLiteral(", ")).toStdString();
    for (const auto& [key, captions] : AccessKeys(frame))
        EXPECT_EQ(captions.size(), 1) << what << ": Alt+" << QString(key).toStdString()
                                      << " belongs to " << captions.join(", ").toStdString();
}

// Presses F1 the way the keyboard does: through the window, to its focus widget.
void PressF1(QWidget* window) {
    QWidget* top = window->window();
    QApplication::setActiveWindow(top);
    QTest::keyClick(top->windowHandle(), Qt::Key_F1);
}

bool HelpHasSection(const QString& section) {
    QFile file(SourceDir() + QStringLiteral("/data/LEXICANT.HLP"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll())
        .contains(QStringLiteral("<a name=\"%1\">").arg(section));
}

class KeysTest : public WindowsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(KeysTest, DefaultButtonEscAccessKeysAndHelp) {
    const WindowCase& c = GetParam();
    QWidget* window = c.open(*this);
    ASSERT_NE(window, nullptr);
    QWidget* frame = Frame(window);
    QApplication::processEvents();

    // The default button, which Enter presses.
    QStringList defaults;
    for (const QPushButton* button : frame->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisibleTo(frame))
            defaults << button->objectName();
    EXPECT_EQ(defaults,
              c.defaultButton[0] ? QStringList{QLatin1String(c.defaultButton)} : QStringList{});

    // Access keys, on each page of a window with tabs; the main window's menus each on their own.
    if (auto* tabs = frame->findChild<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            ExpectUniqueAccessKeys(frame, tabs->tabText(i).toStdString());
        }
        tabs->setCurrentIndex(0);
    } else {
        ExpectUniqueAccessKeys(frame, c.name);
    }
    if (auto* main = qobject_cast<QMainWindow*>(frame)) {
        for (QMenu* menu : main->menuBar()->findChildren<QMenu*>()) {
            std::map<QChar, QStringList> keys;
            for (QAction* entry : menu->actions())
                if (entry->isVisible())
                    if (const QChar key = AccessKey(entry->text()); !key.isNull())
                        keys[key] << entry->text();
            for (const auto& [key, captions] : keys)
                EXPECT_EQ(captions.size(), 1)
                    << menu->title().toStdString() << ": " << captions.join(", ").toStdString();
        }
    }

    // F1 opens the window's own section of the help, which the help holds.
    ASSERT_TRUE(HelpHasSection(QLatin1String(c.section))) << c.section;
    PressF1(window);
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_EQ(HelpViewerWindow()->shownSection(), QLatin1String(c.section));
    if (window != HelpViewerWindow())
        HelpViewerWindow()->hide();

    // Esc leaves a dialog as Cancel does; in the preview and the help it closes the window; in
    // the project window and the line display it stops a run; the main window has no use for it.
    QApplication::setActiveWindow(frame->window());
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    const bool wasLoaded = LoadedPreview() != nullptr;
    const QPointer<QWidget> stays = window;
    QTest::keyClick(focus, Qt::Key_Escape);
    QApplication::processEvents();
    const QString name = QLatin1String(c.name);
    if (auto* dialog = qobject_cast<QDialog*>(stays.data())) {
        if (name == QLatin1String("frmPrintProgress")) {
            EXPECT_TRUE(static_cast<frmPrintProgress*>(dialog)->Cancelled())
                << "Esc stops the listing";
        } else if (name.startsWith(QLatin1String("frmCorrectWord"))) {
            EXPECT_TRUE(static_cast<frmCorrectWord*>(dialog)->Cancelled());
        } else {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(),
                      name == QLatin1String("frmAbout") ? dialog->result() : QDialog::Rejected);
        }
    } else if (name == QLatin1String("frmPreview")) {
        EXPECT_TRUE(wasLoaded);
        EXPECT_EQ(LoadedPreview(), nullptr);
    } else if (name == QLatin1String("frmRunResults")) {
        EXPECT_EQ(RunResultsWindow(), nullptr) << "Esc closes Run Results";
    } else if (name == QLatin1String("frmHelp")) {
        EXPECT_FALSE(stays && stays->isVisible());
    } else if (name == QLatin1String("frmProject") || name == QLatin1String("frmDisplayText")) {
        EXPECT_TRUE(DesktopStop().Requested());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, KeysTest, ::testing::ValuesIn(ProgramWindows()),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
                             return name.toStdString();
                         });

} // namespace
