/*
 * Sets up the engine, options and run that spelling tests share, and supplies scripted answers for
 * the two correction dialogs. A test either works through SpellTest::run(), which keeps one
 * RunContext for the whole test, or calls the ReportedWords functions, which build an engine and a
 * run for that call and show no windows. The dialog answers are functions handed to a script
 * beforehand and called with the open dialog, where they check what it shows and press a button.
 */
#include "tests/spellrun/spell_fixture.h"

#include "common/ui/msgbox.h"
#include "common/state.h"
#include "spellrun/ui/frm_correct_word.h"
#include "spellrun/ui/frm_word_not_found.h"
#include "spellrun/process_file.h"
#include "spellrun/process_line.h"
#include "spellrun/spell_engine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void SpellTest::SetUp() {
    AppFolderTest::SetUp();
    // Made after the base set-up, so that the test's application folder is in place before the
    // engine is.
    m_engine = std::make_unique<SpellEngine>();
    m_options.IsVBProject = VbTrue;
    m_options.QuotesOnly = VbTrue;
    m_prompts.Cancel().Clear();
}

void SpellTest::TearDown() {
    // The run goes first, as it was made from the engine, the prompts and the log. The base class
    // comes last because the application folder belongs to it.
    m_run.reset();
    m_log.LogFileNo.reset();
    m_engine.reset();
    AppFolderTest::TearDown();
}

RunContext& SpellTest::run() {
    if (!m_run) {
        m_run = std::make_unique<RunContext>(m_options, m_prefixes, runEngine(), m_prompts, m_log,
                                             m_prompts.Cancel());
        // Copied only when the run is made, so a later change to m_spelling has no effect on it,
        // unlike the options and prefixes, which processLine and processFile pass on each time.
        m_run->spelling = m_spelling;
    }
    return *m_run;
}

void SpellTest::processLine(QString& sLine) {
    // Only the options and prefixes are renewed. The run and its engine stay the same, so what
    // they remember carries over from one call to the next.
    run().options = m_options;
    run().prefixes = m_prefixes;
    ProcessLine(run(), sLine);
}

void SpellTest::processFile(const QString& sPath) {
    run().options = m_options;
    run().prefixes = m_prefixes;
    ProcessFile(run(), sPath);
}

namespace {

// Records every reported word and answers Ignore, as the check command does.
class RecordingPrompts : public RunPrompts {
public:
    // Any message is answered at once, so no window can hold up the check.
    int Ask(const QString&, int, const QString&) override { return vbOK; }
    WordOutcome AskWord(const WordQuestion& q) override {
        words.append(q.word);
        // Ignore, not IgnoreAll: after Ignore All a repeated word would not be asked about again
        // and would be missing from the list.
        return WordOutcome{WordOutcome::Kind::Ignore, {}};
    }
    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {{}, true}; }
    ManualCorrection RepositionAccelerator(const QString&, QChar, TextEncoding) override {
        return {};
    }
    QStringList words;
};

} // namespace

QStringList SpellTest::ReportedWords(const QString& sLine, const SpellingOptions& spelling,
                                     std::shared_ptr<const ProjectVocabulary> vocabulary) const {
    // The leading :: is needed, since inside the class the plain name means this member function,
    // which hides the free one.
    return ::ReportedWords(sLine, spelling, m_options, m_prefixes, std::move(vocabulary));
}

QStringList ReportedWords(const QString& sLine, const SpellingOptions& spelling,
                          const ProjectStateRec& runOptions, const QStringList& prefixes,
                          std::shared_ptr<const ProjectVocabulary> vocabulary) {
    return ReportedWordsOfLines({sLine}, spelling, runOptions, prefixes, std::move(vocabulary));
}

QStringList ReportedWordsOfLines(const QStringList& lines, const SpellingOptions& spelling,
                                 const ProjectStateRec& runOptions, const QStringList& prefixes,
                                 std::shared_ptr<const ProjectVocabulary> vocabulary) {
    RecordingPrompts prompts;
    ActivityLog log;
    // A copy, so that ShowLine can be turned off without touching the caller's options.
    ProjectStateRec options = runOptions;
    options.ShowLine = VbFalse;
    SpellEngine engine;
    // Declared after the prompts, log and engine it is given, so it is destroyed before them.
    RunContext run(options, prefixes, engine, prompts, log, prompts.Cancel());
    run.spelling = spelling;
    run.vocabulary = std::move(vocabulary);
    // Each line is copied because ProcessLine takes a reference it may write to. One run handles
    // all the lines in order, so state from an earlier line can affect a later one.
    for (QString line : lines)
        ProcessLine(run, line);
    return prompts.words;
}

QStringList
SpellTest::ReportedWordsOfLines(const QStringList& lines, const SpellingOptions& spelling,
                                std::shared_ptr<const ProjectVocabulary> vocabulary) const {
    return ::ReportedWordsOfLines(lines, spelling, m_options, m_prefixes, std::move(vocabulary));
}

void PopUp(SpellEngine& engine) {
    // AskWord shows the dialog and returns once it is answered, so a test must have its answer
    // queued in a PromptScript before it calls PopUp.
    DesktopRunPrompts prompts;
    engine.Apply(prompts.AskWord(QuestionFor(engine)));
}

namespace {

std::function<void(QDialog&)> Popup(const QString& word, const QString& button,
                                    const QString& changeTo = QString()) {
    // Captures by value, because the function runs later, when the arguments are gone. A failed
    // ASSERT leaves only this function, not the test that queued it.
    return [=](QDialog& d) {
        auto* popup = qobject_cast<frmWordNotFound*>(&d);
        ASSERT_NE(popup, nullptr);
        // The label sets the word between tags, so looking for it with the angle brackets demands
        // the whole word: "Helo" does not pass for "Helo2".
        EXPECT_TRUE(popup->lblNotFound->text().contains(">" + word + "<"))
            << "pop-up for " << popup->lblNotFound->text().toStdString() << ", expected "
            << word.toStdString();
        // Null means the box is left alone, while an empty string that is not null clears it.
        if (!changeTo.isNull())
            popup->txtChangeTo->setText(changeTo);
        auto* pressed = d.findChild<QPushButton*>(button);
        ASSERT_NE(pressed, nullptr) << button.toStdString();
        // Clicking a disabled button does nothing in Qt and would leave the dialog open without a
        // word of why.
        ASSERT_TRUE(pressed->isEnabled()) << button.toStdString() << " is not available";
        pressed->click();
    };
}

// The button is given as a pointer to a member, so a wrong name fails to compile, while Popup
// looks its button up by name when the dialog is open.
std::function<void(QDialog&)> Correct(const QString& shown, QPushButton* frmCorrectWord::*button,
                                      const QString& edited = QString()) {
    return [=](QDialog& d) {
        auto* form = qobject_cast<frmCorrectWord*>(&d);
        ASSERT_NE(form, nullptr);
        // The whole text must match, not just part of it, and this is checked before any edit
        // replaces it.
        EXPECT_EQ(form->txtCorrect->toPlainText().toStdString(), shown.toStdString());
        if (!edited.isNull())
            form->txtCorrect->setPlainText(edited);
        (form->*button)->click();
    };
}

} // namespace

std::function<void(QDialog&)> PopupIgnore(const QString& word) {
    return Popup(word, "cmdIgnore");
}
std::function<void(QDialog&)> PopupIgnoreAll(const QString& word) {
    return Popup(word, "cmdIgnoreAll");
}
std::function<void(QDialog&)> PopupChange(const QString& word, const QString& changeTo) {
    return Popup(word, "cmdChange", changeTo);
}
std::function<void(QDialog&)> PopupChangeAll(const QString& word, const QString& changeTo) {
    return Popup(word, "cmdChangeAll", changeTo);
}
std::function<void(QDialog&)> PopupAdd(const QString& word) {
    return Popup(word, "cmdAdd");
}
std::function<void(QDialog&)> PopupAddToWordList(const QString& word) {
    return Popup(word, "cmdAddToWordList");
}
std::function<void(QDialog&)> PopupIgnoreInProject(const QString& word) {
    return Popup(word, "cmdIgnoreInProject");
}
std::function<void(QDialog&)> PopupCancel(const QString& word) {
    return Popup(word, "cmdCancel");
}

// A null `edited` presses Update with the text as it was shown.
std::function<void(QDialog&)> CorrectUpdate(const QString& shown, const QString& edited) {
    return Correct(shown, &frmCorrectWord::cmdUpdate, edited);
}
std::function<void(QDialog&)> CorrectIgnore(const QString& shown) {
    return Correct(shown, &frmCorrectWord::cmdIgnore);
}
std::function<void(QDialog&)> CorrectCancel(const QString& shown) {
    return Correct(shown, &frmCorrectWord::cmdCancel);
}
