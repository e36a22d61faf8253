// The commands beyond the checks of a project: a run's progress, Restore Backups of Last Run, the
// word lists and the repeated-words option, as the user reaches them from the menus.

#include "project/ui/frm_project.h"
#include "common/ui/common_dialog.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/state.h"
#include "settings/added_options.h"
#include "settings/ui/frm_dictionary.h"
#include "settings/ui/frm_options.h"
#include "spellrun/ui/desktop_run.h"
#include "spellrun/ui/frm_project_words.h"
#include "spellrun/ui/frm_run_results.h"
#include "spellrun/ui/frm_word_not_found.h"
#include "spellrun/spell_engine.h"
#include "spellrun/start_spell_check.h"
#include "tests/e2e/run_fixture.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

const QByteArray kNotes = "Teh cat sat on the the mat.\r\nteh end\r\n";

class FeaturesTest : public RunTest {
protected:
    QString openNotes() {
        const QString path = workFile("notes/Notes.txt");
        WriteBytes(path, kNotes);
        open(path);
        return path;
    }
};

std::function<void(QDialog&)> PopupDelete(const QString& word) {
    return [word](QDialog& d) {
        auto* popup = qobject_cast<frmWordNotFound*>(&d);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->lblNotFound->text(), "Repeated word:  <b>" + word + "</b>");
        popup->cmdDelete->click();
    };
}

TEST_F(FeaturesTest, ARunShowsItsProgressAndRestoreBackupsUndoesIt) {
    const QString path = openNotes();
    QString progress;
    bool barShown = false;
    PromptScript script;
    script
        .onDialog("frmWordNotFound",
                  [&](QDialog& d) {
                      progress = frmMain.lblProgress->text();
                      barShown = frmMain.prgFile->isVisible();
                      PopupChangeAll("Teh", "The")(d);
                  })
        .onDialog("frmWordNotFound", PopupDelete("the"))
        .onDialog("frmWordNotFound", PopupIgnore("teh"))
        .answer(vbNo); // the log is not viewed
    pressF5();
    EXPECT_EQ(ReadBytes(path), "The cat sat on the mat.\r\nteh end\r\n");
    EXPECT_EQ(progress, "File 1 of 1");
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(frmMain.prgFile->isVisible()) << "the progress goes with the run";
    EXPECT_FALSE(frmMain.lblProgress->isVisible());
    EXPECT_EQ(frmMain.prgFile->value(), -1);

    // Run > Restore Backups of Last Run puts the file back, byte for byte.
    PromptScript restore;
    restore.answer(vbYes).answer(vbOK);
    m_window->mnuRestoreBackups_Click();
    ASSERT_EQ(restore.messages().size(), 2u);
    EXPECT_TRUE(restore.messages()[0].prompt.contains(path));
    EXPECT_EQ(ReadBytes(path), kNotes);
}

// Every file of a run counts as "n of m"; within a file the run says how far it is after each
// block of lines, up to the whole of it.
TEST_F(FeaturesTest, ProgressCountsTheFilesAndGoesThroughEachFile) {
    class Recording : public DesktopRunPrompts {
    public:
        WordOutcome AskWord(const WordQuestion&) override {
            return {WordOutcome::Kind::Ignore, {}};
        }
        void Progress(int fileNumber, int fileCount, int percent) override {
            steps.push_back({fileNumber, fileCount, percent});
        }
        std::vector<std::array<int, 3>> steps;
    };
    openNotes();
    QByteArray big;
    for (int i = 0; i < 450; ++i)
        big += "A line of plain words.\r\n";
    const QStringList files{workFile("notes/One.txt"), workFile("notes/Two.txt")};
    for (const QString& file : files)
        WriteBytes(file, big);
    PromptScript script;
    script.answer(vbNo);
    Recording prompts;
    SpellEngine engine;
    StartSpellCheck(prompts, engine, DesktopProject()->settings, files, files, false);
    // Each file: "n of 2" from 0 %, then every percent up to 100 in order, each said once.
    std::vector<std::array<int, 3>> expected;
    for (int file = 1; file <= 2; ++file)
        for (int percent = 0; percent <= 100; ++percent)
            expected.push_back({file, 2, percent});
    EXPECT_EQ(prompts.steps, expected);
}

TEST_F(FeaturesTest, WordListsAndTheRepeatedWordsOptionReachTheRun) {
    const QString path = openNotes();
    {
        // Run > Custom Dictionary...: a word for every project, and one for this one only.
        PromptScript script;
        script.onDialog("frmDictionary", [](QDialog& d) {
            auto& lists = static_cast<frmDictionary&>(d);
            lists.txtWord->setText("Lexicant");
            lists.cmdAddWord->click();
            lists.txtWord->setText("teh");
            lists.cmdIgnoreWord->click();
            lists.cmdOK->click();
        });
        m_window->mnuCustomDictionary_Click();
    }
    EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), "Lexicant\r\n");
    EXPECT_EQ(DesktopProject()->settings.added.List(QLatin1String(kIgnoredWordsKey)),
              QStringList{"teh"});
    {
        // Run > Options...: repeated words off.
        PromptScript script;
        script.onDialog("frmOptions", [](QDialog& d) {
            auto& options = static_cast<frmOptions&>(d);
            EXPECT_TRUE(options.chkRepeatedWords->isChecked()) << "on by default";
            options.chkRepeatedWords->setChecked(false);
            options.cmdOK->click();
        });
        m_window->mnuOptions_Click();
    }
    EXPECT_FALSE(DesktopProject()->settings.added.Flag(QLatin1String(kRepeatedWordsKey), true));
    EXPECT_TRUE(ReadBytes(appFile("SETTINGS/NonVB.opt")).contains("ReportRepeatedWords=False"));

    // Only "Teh" is left to ask about: "teh" is ignored, "the the" no longer reported.
    WriteBytes(path, "Lexicant: Teh cat sat on the the mat.\r\nteh end\r\n");
    PromptScript script;
    script.onDialog("frmWordNotFound", PopupIgnore("Teh")).answer(vbNo);
    pressF5();
    EXPECT_EQ(ReadBytes(path), "Lexicant: Teh cat sat on the the mat.\r\nteh end\r\n");
}

// A dictionary the options name that is not installed is said once while the program runs, and
// the run goes on without it; the options show it as not installed.
TEST_F(FeaturesTest, AMissingDictionaryIsSaidOnceAndTheRunGoesOn) {
    QDir(m_appDir.path()).mkdir("SETTINGS");
    WriteBytes(appFile("SETTINGS/NonVB.opt"), "AddedDictionaries=en_GB;xx_XX\r\n");
    openNotes();
    {
        PromptScript script;
        script.answer(vbOK)
            .onDialog("frmWordNotFound", PopupIgnore("Teh"))
            .onDialog("frmWordNotFound", PopupIgnore("the"))
            .onDialog("frmWordNotFound", PopupIgnore("teh"))
            .answer(vbNo);
        pressF5();
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().front().title, "Spell Check");
        EXPECT_TRUE(script.messages().front().prompt.startsWith(
            "The dictionary xx_XX named in the options is not installed"))
            << script.messages().front().prompt.toStdString();
    }
    {
        // The second run asks only about the words.
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupIgnore("Teh"))
            .onDialog("frmWordNotFound", PopupIgnore("the"))
            .onDialog("frmWordNotFound", PopupIgnore("teh"))
            .answer(vbNo);
        pressF5();
    }
    PromptScript script;
    script.onDialog("frmOptions", [](QDialog& d) {
        auto& options = static_cast<frmOptions&>(d);
        EXPECT_TRUE(options.lblDictionaries->text().contains("xx_XX (not installed)"))
            << options.lblDictionaries->text().toStdString();
        options.cmdCancel->click();
    });
    m_window->mnuOptions_Click();
}

// Ignore in Project from the pop-up: the open project's options take the word at once, so the
// next run passes over it and the options' ignore list shows it.
TEST_F(FeaturesTest, AWordIgnoredInTheProjectHoldsForTheNextRunAndTheOptions) {
    const QString path = openNotes();
    {
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupIgnoreInProject("Teh"))
            .onDialog("frmWordNotFound", PopupIgnore("the"))
            .onDialog("frmWordNotFound", PopupIgnore("teh"))
            .answer(vbNo);
        pressF5();
    }
    EXPECT_EQ(DesktopProject()->settings.added.List(QLatin1String(kIgnoredWordsKey)),
              QStringList{"Teh"});
    EXPECT_TRUE(ReadBytes(appFile("SETTINGS/NonVB.opt")).contains("IgnoredWords=Teh"));
    {
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupIgnore("the"))
            .onDialog("frmWordNotFound", PopupIgnore("teh"))
            .answer(vbNo);
        pressF5();
    }
    // Saving the options keeps it: they show the list the run wrote.
    PromptScript script;
    script.onDialog("frmOptions", [](QDialog& d) { static_cast<frmOptions&>(d).cmdOK->click(); });
    m_window->mnuOptions_Click();
    EXPECT_TRUE(ReadBytes(appFile("SETTINGS/NonVB.opt")).contains("IgnoredWords=Teh"));
    EXPECT_EQ(ReadBytes(path), kNotes);
}

// The project's own words are asked about once, before the files: a word ticked there goes to the
// project's ignore list and is passed over; Ask One by One leaves each place to the pop-up.
TEST_F(FeaturesTest, TheProjectsOwnWordsAreAskedAboutOnceInAList) {
    WriteBytes(workFile("own/Own.vbp"), "Module=A; a.bas\r\nModule=B; b.bas\r\n");
    WriteBytes(workFile("own/a.bas"), "s = \"Welcome to Zorblax\"\r\nt = \"Helo\"\r\n");
    WriteBytes(workFile("own/b.bas"), "s = \"Zorblax is ready\"\r\n");
    open(workFile("own/Own.vbp"));
    {
        PromptScript script;
        script
            .onDialog("frmProjectWords",
                      [](QDialog& d) {
                          auto& form = static_cast<frmProjectWords&>(d);
                          ASSERT_EQ(form.lstWords->topLevelItemCount(), 1);
                          EXPECT_EQ(form.lstWords->topLevelItem(0)->text(0), "Zorblax");
                          EXPECT_EQ(form.lstWords->topLevelItem(0)->text(2), "2");
                          // No configuration: no word list, so the ignore list it is.
                          EXPECT_FALSE(form.optWordList->isEnabled());
                          EXPECT_TRUE(form.optIgnore->isChecked());
                          form.cmdTickAll->click();
                          form.cmdKeep->click();
                      })
            .onDialog("frmWordNotFound", PopupIgnore("Helo"))
            .answer(vbNo);
        pressF5();
    }
    EXPECT_EQ(DesktopProject()->settings.added.List(QLatin1String(kIgnoredWordsKey)),
              QStringList{"Zorblax"});

    DesktopProject()->settings.added.SetList(QLatin1String(kIgnoredWordsKey), {});
    WriteAddedOptions(DesktopProject()->settings.options, DesktopProject()->settings.added);
    PromptScript script;
    script
        .onDialog("frmProjectWords",
                  [](QDialog& d) { static_cast<frmProjectWords&>(d).cmdAsk->click(); })
        .onDialog("frmWordNotFound", PopupIgnore("Zorblax"))
        .onDialog("frmWordNotFound", PopupIgnore("Helo"))
        .onDialog("frmWordNotFound", PopupIgnore("Zorblax"))
        .answer(vbNo);
    pressF5();
    EXPECT_TRUE(DesktopProject()->settings.added.List(QLatin1String(kIgnoredWordsKey)).isEmpty());
}

// Run Results opens after the closing messages of a run that changed something: each change
// opens its line in the file, Save As writes the list as the log ends with it, and Run > Run
// Results opens it again; with its option off it waits for the menu.
TEST_F(FeaturesTest, RunResultsListsTheRunOpensItsLinesAndSavesAsText) {
    const QString path = openNotes();
    {
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupChangeAll("Teh", "The"))
            .onDialog("frmWordNotFound", PopupDelete("the"))
            .onDialog("frmWordNotFound", PopupIgnoreAll("teh"))
            .answer(vbNo);
        pressF5();
    }
    frmRunResults* results = RunResultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(frmMain.mnuRunResults->isEnabled());
    EXPECT_EQ(results->lblSummary->text(), "2 changes, 1 word ignored or added.");
    QTreeWidget* tree = results->treResults;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Changed (2)");
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "the the \u2192 the");
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(1), "Notes.txt");
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "teh: Ignored for this run");
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(2), "2");
    // The line as the file holds it now, numbered.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    EXPECT_EQ(results->txtContext->toPlainText(), "1  The cat sat on the mat.\n2  teh end");
    EXPECT_EQ(results->txtContext->textCursor().blockNumber(), 1);

    const QString saved = workFile("notes/results.txt");
    {
        PromptScript script;
        script.chooseFile(saved);
        results->cmdSaveAs->click();
        ASSERT_EQ(script.fileDialogs().size(), 1u);
        EXPECT_EQ(script.fileDialogs()[0].DialogTitle, "Save Run Results As");
    }
    const QByteArray text = ReadBytes(saved);
    EXPECT_TRUE(text.startsWith("Run Results: \r\nChanged: " + path.toUtf8() +
                                ", line 1: Teh  to: The\r\n"))
        << text.toStdString();
    EXPECT_TRUE(log().endsWith(text));

    results->cmdClose->click();
    QApplication::processEvents();
    EXPECT_EQ(RunResultsWindow(), nullptr);
    m_window->mnuRunResults_Click();
    ASSERT_NE(RunResultsWindow(), nullptr);
    EXPECT_EQ(RunResultsWindow()->treResults->topLevelItem(0)->text(0), "Changed (2)");

    // Off: a run that did something leaves the list to the menu, and closes the last one.
    DesktopProject()->settings.added.SetFlag(QLatin1String(kShowRunResultsKey), false);
    PromptScript script;
    script.onDialog("frmWordNotFound", PopupIgnoreAll("teh")).answer(vbNo);
    pressF5();
    EXPECT_EQ(RunResultsWindow(), nullptr);
    m_window->mnuRunResults_Click();
    ASSERT_NE(RunResultsWindow(), nullptr);
    EXPECT_EQ(RunResultsWindow()->lblSummary->text(), "1 word ignored or added.");
}

} // namespace
