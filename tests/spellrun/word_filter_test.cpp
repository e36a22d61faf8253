#include "spellrun/word_filter.h"

#include "common/main_window.h"
#include "common/state.h"
#include "spellrun/frm_display_text.h"
#include "spellrun/spell_engine.h"
#include "tests/spellrun/spell_fixture.h"

#include <QMainWindow>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace {

enum Option { None = 0, MixedCase = 1, OneLetter = 2, Patterns = 4, All = 7 };

class WordFilterTest : public SpellTest {};

TEST_F(WordFilterTest, RulesInOrder) {
    const struct {
        const char* piece;
        const char* word;
        int offset;
        int options;
        bool skip;
    } cases[] = {
        // Paths and names joined by \ _ / |, whatever the options.
        {"C:\\Windos\\Sytem", "Windos", 3, None, true},
        {"C:\\Windos\\Sytem", "Sytem", 10, None, true},
        {"Do_Thing", "Do", 0, None, true},
        {"Do_Thing", "Thing", 3, None, true},
        {"Helo|x", "Helo", 0, None, true},
        {"a/Helo", "Helo", 2, None, true},
        // Objects and members.
        {"rs!Nmae", "rs", 0, None, true},
        {"rs!Nmae", "Nmae", 3, None, true},
        {"x.Helo", "Helo", 2, None, true},
        {"Helo.1", "Helo", 0, None, true},
        {"Helo.  Next", "Helo", 0, None, false},
        {"Helo!", "Helo", 0, None, false},
        // Mixed case, by option.
        {"DueDate", "DueDate", 0, MixedCase, true},
        {"hELLO", "hELLO", 0, MixedCase, true},
        {"McDonld", "McDonld", 0, MixedCase, true},
        {"Helo", "Helo", 0, MixedCase, false},
        {"HELO", "HELO", 0, MixedCase, false},
        {"DueDate", "DueDate", 0, All & ~MixedCase, false},
        // One letter, by option.
        {"x y", "y", 2, OneLetter, true},
        {"x y", "y", 2, All & ~OneLetter, false},
        // Repeating patterns, by option and exact.
        {"zzzt", "zzzt", 0, Patterns, true},
        {"zzt", "zzt", 0, Patterns, false},
        {"Zzzt", "Zzzt", 0, Patterns, false},
        {"zzzt", "zzzt", 0, All & ~Patterns, false},
        // Assignment targets and values.
        {"Tset = 1", "Tset", 0, None, true},
        {"a = Tset", "Tset", 4, None, true},
        {"x=Tset", "Tset", 2, None, false},
        {"=Tset", "Tset", 1, None, false},
        // Ordinary neighbours, every option off.
        {"the Helo of it", "Helo", 4, None, false},
        {"Helo", "Helo", 0, None, false},
    };
    for (const auto& c : cases) {
        ProjectState.IgnoreMixedCase = ToFlag(c.options & MixedCase);
        ProjectState.IgnoreOneLetter = ToFlag(c.options & OneLetter);
        ProjectState.IgnorePatterns = ToFlag(c.options & Patterns);
        EXPECT_EQ(WordFilterSkips(c.word, c.offset, c.piece, ProjectState), c.skip)
            << c.piece << " / " << c.word << " options " << c.options;
    }
}

TEST_F(WordFilterTest, EngineAsksTheFilterAndRecordsWordsLetThrough) {
    SpellEngine& engine = SpellCtl1();
    run();
    engine.StartCheck("rs!Nmae = Tset: C:\\Windos");
    EXPECT_EQ(engine.LastResult(), SpellDone);
    EXPECT_FALSE(run().WordReported);

    engine.StartCheck("Do_Thing Helo");
    EXPECT_EQ(engine.LastResult(), SpellWordFound);
    EXPECT_EQ(engine.ReportedWord(), "Helo");
    EXPECT_TRUE(run().WordReported);
}

TEST_F(WordFilterTest, SearchEventNamesTheDisplayWhileTheLineShows) {
    QMainWindow window;
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    frmMain.window = &window;
    frmMain.mdiArea = area;
    ShowDisplayTextDocked();
    frmDisplayText* display = DisplayTextWindow();
    ASSERT_NE(display, nullptr);
    for (const bool show : {false, true}) {
        run().options.ShowLine = ToFlag(show);
        display->setWindowTitle("Line");
        SpellCtl1_SearchEvent(run(), 0);
        EXPECT_EQ(display->windowTitle(), show ? "Searching..." : "Line");
    }
    UnloadChildWindow("frmDisplayText");
    frmMain = MainWindowControls{};
}

} // namespace
