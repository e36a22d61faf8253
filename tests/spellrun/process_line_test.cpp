/*
 * Runs ProcessLine on single lines of code: it chooses the pieces to check by the options, has the
 * engine go through them and puts the corrected pieces back into the line it was given. Dialogs
 * are answered from a script queued beforehand, and the line is then compared with the expected
 * one. The engine is shared by the lines of a test, so answers such as Change All and Ignore All
 * hold from one processLine call to the next. Tests that look at which words are reported, and not
 * at the answers, collect them with ReportedWords or ReportedWordsOfLines.
 */
#include "spellrun/process_line.h"

#include "common/clock.h"
#include "common/file_system.h"
#include "common/ui/modal.h"
#include "common/state.h"
#include "common/text_lines.h"
#include "safety/activity_log.h"
#include "spellrun/ui/frm_correct_word.h"
#include "project/project_vocabulary.h"
#include "spellrun/spell_engine.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QDir>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

// One bit for each option, so that a case can combine them; the five together take the values 0 to
// 31, which the random test below draws from.
enum Flags { Quotes = 1, Remarks = 2, Declare = 4, Case = 8, Prefixes = 16 };

// Sets all five options each time, so a flag left out is switched off and nothing stays on from
// the case before.
void SetOptions(ProjectStateRec& options, int flags) {
    options.QuotesOnly = ToFlag(flags & Quotes);
    options.IgnoreRemarks = ToFlag(flags & Remarks);
    options.IgnoreDeclare = ToFlag(flags & Declare);
    options.IgnoreCaseStatements = ToFlag(flags & Case);
    options.IgnoreStartsWith = ToFlag(flags & Prefixes);
}

class ProcessLineTest : public SpellTest {};

TEST_F(ProcessLineTest, PiecesAreChosenByQuotesRemarksStatementsAndPrefixes) {
    m_prefixes = {"sel", "Wh"};
    // A doubled quote ends a piece, so "Teh said " and "Helo" are checked apart, and a quote left
    // open gives no piece. Prefixes match in either letter case and drop only the piece that
    // begins with them: "sel" drops "SELECT Helo" but not the "Helo" after it. Without Quotes the
    // whole line is one piece, listed once for each of its three misspelled words, and the other
    // flags change nothing.
    const struct {
        const char* line;
        int flags;
        std::vector<QString> pieces; // the piece given to the engine at each reported word
    } cases[] = {
        {"Caption = \"Helo\"", Quotes, {"Helo"}},
        {"x = Helo", Quotes | Remarks, {}},
        {"MsgBox \"Teh said \"\"Helo\"\"\"", Quotes, {"Teh said ", "Helo"}},
        {"s = \"Don't Helo\"", Quotes, {"Don't Helo"}},
        {"x = 1 ' see \"Helo\"", Quotes, {" see \"Helo\""}},
        {"x = 1 ' see \"Helo\"", Quotes | Remarks, {"Helo"}},
        {"s = \"Helo\" ' Wrold", Quotes, {"Helo", " Wrold"}},
        {"s = \"Helo", Quotes, {}},
        {"s = \"Helo\" & \"Wrold", Quotes, {"Helo"}},
        {"Declare Function Helo Lib \"Helo\"", Quotes | Declare, {}},
        {"   declare Function Helo Lib \"Helo\"", Quotes | Declare, {}},
        {"Declare Function Helo Lib \"Helo\"", Quotes, {"Helo"}},
        {"Private Declare Function X Lib \"Helo\"", Quotes | Declare, {"Helo"}},
        {"\tDeclare Function X Lib \"Helo\"", Quotes | Declare, {"Helo"}},
        {"CaseCount = 1: s = \"Helo\"", Quotes | Case, {}},
        {"Case \"Helo\"", Quotes, {"Helo"}},
        {"s = \"SELECT Helo\" & \"Helo\" & \"Whre\"", Quotes | Prefixes, {"Helo"}},
        {"s = \"SELECT Helo\"", Quotes, {"SELECT Helo"}},
        {"x = 1 'Whre Helo", Quotes | Prefixes, {}},
        {"Declare Helo \"Wrold\" ' Teh",
         Declare | Remarks | Case | Prefixes,
         {"Declare Helo \"Wrold\" ' Teh", "Declare Helo \"Wrold\" ' Teh",
          "Declare Helo \"Wrold\" ' Teh"}},
    };
    for (const auto& c : cases) {
        SetOptions(m_options, c.flags);
        // Declared outside the inner block because the dialog handlers fill it and it is compared
        // after the script has ended.
        std::vector<QString> pieces;
        {
            PromptScript script;
            // One popup is queued for each expected piece, and each is answered with Ignore.
            for (std::size_t i = 0; i < c.pieces.size(); ++i)
                script.onDialog("frmWordNotFound", [&](QDialog& d) {
                    // The engine's text is the whole piece and not the reported word, which is how
                    // the test sees where a piece begins and ends.
                    pieces.push_back(runEngine().CheckedText());
                    d.findChild<QPushButton*>("cmdIgnore")->click();
                });
            QString line = c.line;
            processLine(line);
            // With every word ignored, the line has to come back as it was.
            EXPECT_EQ(line, c.line);
        }
        EXPECT_EQ(pieces, c.pieces) << c.line;
        EXPECT_FALSE(m_prompts.Cancel().Requested()) << c.line;
    }
}

// With the added options on, Declare and Case are passed over as statements only, and Rem
// statements are remarks.
TEST_F(ProcessLineTest, StatementsAndRemRemarks) {
    // A Case statement ends at its colon, so in the second line "Totl" after it is checked, while
    // the colon inside "a:b" ends nothing. A remark behind a skipped statement is still checked.
    // Rem counts only where a statement begins, so "x = 1 Rem Teh" holds no remark.
    const struct {
        const char* line;
        int flags;
        QStringList words;
    } cases[] = {
        {"CaseCount = 1: s = \"Helo\"", Quotes | Case, {"Helo"}},
        {"Case 1: lblTotal = \"Totl\" ' Wrold", Quotes | Case, {"Totl", "Wrold"}},
        {"\t  case \"Helo\", \"a:b\" ' Wrold", Quotes | Case, {"Wrold"}},
        {"Case Else: s = \"Helo\"", Quotes | Case, {"Helo"}},
        {"Case \"Helo\"", Quotes, {"Helo"}},
        {"Private Declare Function X Lib \"Helo\" ' Wrold", Quotes | Declare, {"Wrold"}},
        {"\tGlobal Declare Sub X Lib \"Helo\"", Quotes | Declare, {}},
        {"DeclareCount = \"Helo\"", Quotes | Declare, {"Helo"}},
        {"Rem Teh remark", Quotes, {"Teh"}},
        {"  x = 1: REM Teh \"Helo\"", Quotes, {"Teh", "Helo"}},
        {"Rem Teh remark", Quotes | Remarks, {}},
        {"Remark = \"Helo\"", Quotes, {"Helo"}},
        {"x = 1 Rem Teh", Quotes, {}},
    };
    for (const auto& c : cases) {
        SetOptions(m_options, c.flags);
        // Options built by default have the added filters on; SpellingOptions::Off() below is the
        // opposite.
        SpellingOptions on;
        EXPECT_EQ(ReportedWords(c.line, on), c.words) << c.line;
    }
    // With them off, a Case line is skipped whole and Rem is code.
    SetOptions(m_options, Quotes | Case);
    EXPECT_EQ(ReportedWords("Case 1: s = \"Totl\"", SpellingOptions::Off()), QStringList{});
    EXPECT_EQ(ReportedWords("Rem Teh", SpellingOptions::Off()), QStringList{});
}

TEST_F(ProcessLineTest, AcceleratorStaysOnItsLetter) {
    SetOptions(m_options, Quotes);
    // The "&" is taken out so that the word can be checked whole, and put back before the same
    // letter afterwards: in "Sa&ev" it marks the "e", which is last in "Save", hence "Sav&e". A
    // doubled "&&" is a literal ampersand and stays. In Text the "&" simply parts two words.
    const struct {
        const char* line;
        const char* word;
        const char* changeTo;
        const char* result;
    } cases[] = {
        {"Caption = \"Sa&ev\"", "Saev", "Save", "Caption = \"Sav&e\""},
        {"   Caption   = \"E&xti\"", "Exti", "Exit", "   Caption   = \"E&xit\""},
        {"Caption = \"&Flie\"", "Flie", "File", "Caption = \"&File\""},
        {"Caption = \"Rock&&Roll Flie\"", "Flie", "File", "Caption = \"Rock&&Roll File\""},
        // Only captions lose their "&" while checked.
        {"Text = \"Save&Flie\"", "Flie", "File", "Text = \"Save&File\""},
    };
    for (const auto& c : cases) {
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupChange(c.word, c.changeTo));
        QString line = c.line;
        processLine(line);
        EXPECT_EQ(line, c.result);
    }

    // Unchanged when nothing is corrected.
    QString line = "Caption = \"Sa&ve\"";
    processLine(line);
    EXPECT_EQ(line, "Caption = \"Sa&ve\"");
}

TEST_F(ProcessLineTest, AcceleratorWindowWhenTheLetterIsGone) {
    SetOptions(m_options, Quotes);
    // The four answers serve two lines: the first popup and window belong to the first processLine
    // call, the other two to the second. "Stop" has no "e" for the "&" to return to, so the window
    // opens both times.
    PromptScript script;
    script.onDialog("frmWordNotFound", PopupChange("Saev", "Stop"))
        .onDialog("frmCorrectWord",
                  [](QDialog& d) {
                      // The script picks this handler by the dialog's name, "frmCorrectWord",
                      // which is what the cast relies on.
                      auto& form = static_cast<frmCorrectWord&>(d);
                      EXPECT_EQ(form.windowTitle(),
                                "Unable to Reposition Accelerator Key in Corrected Word");
                      EXPECT_EQ(form.lblPrompt->text(),
                                "Reposition an '&' in new word if needed.  Before "
                                "correction, the Accelerator Key was: \"e\"");
                      EXPECT_TRUE(form.cmdIgnore->isHidden());
                      EXPECT_EQ(form.txtCorrect->toPlainText(), "Stop");
                      // The "&" typed here is taken as it stands, before a letter that the old
                      // word did not mark.
                      form.txtCorrect->setPlainText("S&top");
                      form.cmdUpdate->click();
                  })
        .onDialog("frmWordNotFound", PopupChange("Saev", "Stop"))
        .onDialog("frmCorrectWord", [](QDialog& d) { d.close(); });
    QString line = "Caption = \"Sa&ev\"";
    processLine(line);
    EXPECT_EQ(line, "Caption = \"S&top\"");
    // Closed without an answer: the corrected word without its "&".
    line = "Caption = \"Sa&ev\"";
    processLine(line);
    EXPECT_EQ(line, "Caption = \"Stop\"");
    // Closing this window gives up only the accelerator, not the run.
    EXPECT_FALSE(m_prompts.Cancel().Requested());
}

TEST_F(ProcessLineTest, EngineLoopWithScriptedAnswers) {
    SetOptions(m_options, Quotes);
    PromptScript script;
    // Change, and Change All over two pieces and the next line.
    script.onDialog("frmWordNotFound", PopupChange("Teh", "The"))
        .onDialog("frmWordNotFound", PopupChangeAll("wrold", "world"));
    // Two popups are enough for three slips, since Change All also corrects the "wrold" in the
    // second piece without asking.
    QString line = "s = \"Teh wrold\" & \"wrold\" ' fine";
    processLine(line);
    EXPECT_EQ(line, "s = \"The world\" & \"world\" ' fine");
    line = "t = \"A wrold\"";
    processLine(line);
    EXPECT_EQ(line, "t = \"A world\"");
    // Words changed without a popup count as well: "Teh" once and "wrold" three times, over both
    // lines.
    EXPECT_EQ(runEngine().WordsChanged(), 4);

    // Ignore All holds for later lines.
    script.onDialog("frmWordNotFound", PopupIgnoreAll("Helo"));
    line = "s = \"Helo Helo\" & \"Helo\"";
    processLine(line);
    EXPECT_EQ(line, "s = \"Helo Helo\" & \"Helo\"");
    // No answer is queued for this line, so it passes only if "Helo" is not asked about again.
    line = "\"Helo\"";
    processLine(line);
    EXPECT_FALSE(m_prompts.Cancel().Requested());
}

TEST_F(ProcessLineTest, AddPutsTheWordIntoTheCustomDictionary) {
    SetOptions(m_options, Quotes);
    SpellEngine& engine = runEngine();
    engine.SetCustomDictionaryFile(appFile("Custom.Dic"));
    // The custom dictionary has to be open before a word can be added to it; 0 means that it was
    // opened.
    ASSERT_EQ(engine.OpenDictionary(engine.CustomDictionaryFile(), true), 0);
    PromptScript script;
    script.onDialog("frmWordNotFound", PopupAdd("Lexicant"));
    QString line = "s = \"Lexicant is here\" & \"Lexicant\"";
    processLine(line);
    // Read while the dictionary is still open, so the word must have been written when it was
    // added and not at the close. The second "Lexicant" on the line adds no second entry and
    // brings no popup.
    EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), QByteArray("Lexicant\r\n"));
    line = "\"Lexicant\"";
    processLine(line);
    EXPECT_EQ(line, "\"Lexicant\"");
}

// Writing the word fails as on a full disk: said once, the word ignored, the run goes on.
int FailingSync(int) {
    // Fails in the way the system call does, with -1 and the reason in errno; ENOSPC is what turns
    // into "Disk full" in the message.
    errno = ENOSPC;
    return -1;
}

TEST_F(ProcessLineTest, AnAddThatCannotBeWrittenIsSaidAndTheRunGoesOn) {
    SetOptions(m_options, Quotes);
    SpellEngine& engine = runEngine();
    engine.SetCustomDictionaryFile(appFile("Custom.Dic"));
    ASSERT_EQ(engine.OpenDictionary(engine.CustomDictionaryFile(), true), 0);
    PromptScript script;
    // The order matters: the popup that adds the word, the message about the failure, then the
    // popup for the next slip, which shows that checking went on.
    script.onDialog("frmWordNotFound", PopupAdd("Lexicant"))
        .answer(vbOK)
        .onDialog("frmWordNotFound", PopupChange("Helo", "Hello"));
    // The failing call is in place only while the line is processed, so the close at the end of
    // the test meets a working disk.
    SetSyncCall(FailingSync);
    QString line = "s = \"Lexicant Helo\" & \"Lexicant\"";
    processLine(line);
    SetSyncCall(nullptr);
    // The second "Lexicant" had no popup queued: the word is ignored although it could not be
    // stored.
    EXPECT_EQ(line, "s = \"Lexicant Hello\" & \"Lexicant\"");
    EXPECT_FALSE(m_prompts.Cancel().Requested());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("Custom Dictionary"));
    EXPECT_EQ(script.messages()[0].style, vbExclamation | vbOKOnly);
    EXPECT_EQ(script.messages()[0].prompt,
              QStringLiteral("Unable to add Lexicant to the custom dictionary (Error:61,  Disk "
                             "full).  The word is ignored for the rest of this run."));
    EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), QByteArray());
    // Once the disk has room again, the end of the run writes nothing it was not told to.
    engine.CloseDictionary(-1, true);
    EXPECT_EQ(ReadBytes(appFile("Custom.Dic")), QByteArray());
}

TEST_F(ProcessLineTest, CancelledPopupOpensTheManualCorrection) {
    SetOptions(m_options, Quotes);
    // A cancelled popup leads to the window for correcting by hand, and the answer there decides.
    // The close box acts like Ignore and leaves the run going, whereas Escape acts like Cancel
    // Spell Checking.
    const struct {
        const char* name;
        std::function<void(QDialog&)> answer;
        const char* result;
        bool cancelled;
    } cases[] = {
        // Update and Resume checks the edited text again from its start.
        {"update", CorrectUpdate("The wrold", "The world"), "a = \"The world\" & \"Wrold\"", false},
        {"ignore", CorrectIgnore("The wrold"), "a = \"The wrold\" & \"Wrold\"", false},
        {"close box", [](QDialog& d) { d.close(); }, "a = \"The wrold\" & \"Wrold\"", false},
        // Cancel Spell Checking drops this piece's corrections.
        {"cancel", CorrectCancel("The wrold"), "a = \"Teh wrold\" & \"Wrold\"", true},
        {"escape",
         [](QDialog& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &esc);
         },
         "a = \"Teh wrold\" & \"Wrold\"", true},
    };
    for (const auto& c : cases) {
        // The cases share one run, so the marks of the case before are cleared first.
        m_prompts.Cancel().Clear();
        run().WordReported = false;
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupChange("Teh", "The"))
            .onDialog("frmWordNotFound", PopupCancel("wrold"))
            .onDialog("frmCorrectWord", c.answer);
        // The second piece is reached only when the run goes on, so only then is a popup for
        // "Wrold" queued.
        if (!c.cancelled)
            script.onDialog("frmWordNotFound", PopupIgnore("Wrold"));
        // After a cancel this line keeps even "Teh", though its popup was answered with Change:
        // corrections go into the line when their piece is finished, and this piece never was.
        QString line = "a = \"Teh wrold\" & \"Wrold\"";
        processLine(line);
        EXPECT_EQ(line, c.result) << c.name;
        EXPECT_EQ(m_prompts.Cancel().Requested(), c.cancelled) << c.name;
        // The flag ends up set in the cases where "Wrold" was reported and ignored; a correction
        // followed by a cancel leaves it unset.
        EXPECT_EQ(run().WordReported, !c.cancelled) << c.name;
    }
}

TEST_F(ProcessLineTest, FilterReadsNeighboursFromTheUncorrectedPiece) {
    SetOptions(m_options, Quotes);
    PromptScript script;
    // After "Teh" grows by a letter, "Tset" still follows "= " in the piece as given.
    script.onDialog("frmWordNotFound", PopupChange("Teh", "Thee"));
    // "Tset" begins at offset 8 of the piece as given but at 9 once "Teh" has become "Thee".
    // Mixing the two would miss the "= " before it and bring up a popup that has no answer.
    QString line = "s = \"Teh a = Tset\"";
    processLine(line);
    EXPECT_EQ(line, "s = \"Thee a = Tset\"");
}

TEST_F(ProcessLineTest, PiecesSplicedBeforeACancelStay) {
    SetOptions(m_options, Quotes);
    PromptScript script;
    script.onDialog("frmWordNotFound", PopupChange("Teh", "The"))
        .onDialog("frmWordNotFound", PopupCancel("Wrold"))
        .onDialog("frmCorrectWord", CorrectCancel("Wrold"));
    // The first piece was finished and put back before the cancel, so "The" stays. The third is
    // not looked at, and "Helo" needs no answer.
    QString line = "a = \"Teh\" & \"Wrold\" & \"Helo\"";
    processLine(line);
    EXPECT_EQ(line, "a = \"The\" & \"Wrold\" & \"Helo\"");
    EXPECT_TRUE(m_prompts.Cancel().Requested());
}

TEST_F(ProcessLineTest, ErrorsAreReportedLoggedAndCancelTheRun) {
    SetOptions(m_options, Quotes);
    QDir(m_appDir.path()).mkdir("LOG");
    m_options.ProjectFile = "App.vbp";
    m_options.LogDir = appFile("LOG");
    m_options.LogActivities = VbTrue;
    m_log.enabled = true;
    OpenLogFile(m_log, m_options);
    // There is no dictionary under this name, so the check of the line fails where it needs one.
    // ProcessLine has to catch that itself, as the title of the message shows.
    runEngine().SetMainDictionaryFile(appFile("en_XX"));
    PromptScript script;
    script.answer(vbOK);
    QString line = "s = \"Helo\"";
    processLine(line);
    // Closed before the file is read, so that the last entry has reached the disk.
    m_log.LogFileNo->close();
    // The error must leave the line untouched, as the caller still has to write it.
    EXPECT_EQ(line, "s = \"Helo\"");
    EXPECT_TRUE(m_prompts.Cancel().Requested());
    ASSERT_EQ(script.messages().size(), 1u);
    const QString missing = "Main dictionary not found: " + appFile("en_XX.aff");
    EXPECT_EQ(script.messages()[0].title, "ProcessLine");
    EXPECT_EQ(script.messages()[0].style, vbOKOnly + vbCritical);
    EXPECT_EQ(script.messages()[0].prompt,
              "Error:32353,  " + missing +
                  "\r\nSee the Troubleshooting section of the on-line help for possible "
                  "solutions.");
    EXPECT_TRUE(
        ReadBytes(appFile("LOG/App.LOG"))
            .endsWith(("Error:32353,  " + missing + " occurred in routine: ProcessLine.\r\n")
                          .toLatin1()));
}

// Lines from the examples and random lines come back byte for byte when every word is ignored.
TEST_F(ProcessLineTest, LinesWithNothingCorrectedComeBackExactly) {
    QStringList lines = {
        "\tCaption         =   \"&Fiel Opne...\"   ",
        "Begin VB.Form frmMain ",
        "   MsgBox \"Teh file \"\"\" & sNmae & \"\"\" was nto found.\", vbCritical, \"Eror\"",
        "' Remark wiht a \"quote\" and caf\u00e9 \u201csmart\u201d \u2018quotes\u2019",
        "Private Declare Function GetWindwsDir Lib \"kernel32\" Alias \"GetWindowsDirectoryA\"",
        "Case \"Yse\", \"Noo\"  \t",
        "s = \"C:\\Windos\\Sytem\\\" & rs!Nmae & x.Vlaue",
        "\u0081\u008d\u20ac \"\u00ff\u00e9l\u00e8ve d\u00e9j\u00e0\" \u00a0",
        // Long enough for the engine to hand control back now and then.
        "s = \"" + QString("the qiuck brown fox ").repeated(200) + "\" ' " +
            QString("jumps ovre the dog ").repeated(100),
    };
    const QString examples = SourceDir() + "/examples";
    for (QDirIterator it(examples, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // Files that are not text have no lines to read.
        if (LooksBinary(path))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The encoding is found from the file's own bytes, so the examples need not share one.
        LineReader reader(file, DetectEncoding(file));
        while (!reader.atEnd())
            lines.append(reader.readLine());
    }
    // A fixed seed gives the same lines and options each time, so a line number in a failure can
    // be found again.
    QRandomGenerator random(4711);
    // Quotes, apostrophes, "&" and "=" are listed more than once so that they are drawn more
    // often: they decide where pieces begin and end and where an accelerator stands.
    const QString alphabet = QString::fromUtf8(
        "abcdefghijklmnopqrstuvwxyz ABCXYZ \"\"\"''&&&&== \t\t.!_\\/|0123456789\xc3\xa9\xc3\xbf"
        "\xe2\x82\xac\xc2\x81");
    // The openings lead random text into the branches for captions, with a string already open in
    // one of them, and for Declare, Case and remarks.
    const QStringList starts = {"", "Caption = ", "   CAPTION = \"", "Declare ", "Case ", "' "};
    for (int i = 0; i < 300; ++i) {
        QString line = starts[random.bounded(int(starts.size()))];
        for (int n = random.bounded(60); n > 0; --n)
            line += alphabet[random.bounded(int(alphabet.size()))];
        lines.append(line);
    }
    // Any byte but the line ends, read as 8-bit text.
    for (int i = 0; i < 100; ++i) {
        QByteArray bytes = "Caption = \"";
        for (int n = random.bounded(60); n > 0; --n) {
            // Draws 0 to 255, zero and the other control characters included. Line ends are left
            // out because a line is handed over without them.
            const char b = char(random.bounded(256));
            if (b != '\r' && b != '\n')
                bytes += b;
        }
        lines.append(DecodeText(bytes, TextEncoding::Windows1252));
    }

    int popups = 0;
    // The number of popups is not known beforehand, so a hook answers each one with Ignore where a
    // script would need a fixed list.
    SetModalHook([&](QDialog& d) {
        ++popups;
        ASSERT_EQ(d.objectName(), "frmWordNotFound");
        d.findChild<QPushButton*>("cmdIgnore")->click();
    });
    m_prefixes = {"sel"};
    for (int i = 0; i < lines.size(); ++i) {
        // Draws from all 32 combinations of the five flags.
        SetOptions(m_options, random.bounded(32));
        m_options.IgnoreMixedCase = ToFlag(random.bounded(2));
        // A line that Windows-1252 cannot hold is treated as coming from a UTF-8 file. The engine
        // is told the encoding, and the comparison is made on the encoded bytes.
        const TextEncoding encoding = CanEncode(lines[i], TextEncoding::Windows1252)
                                          ? TextEncoding::Windows1252
                                          : TextEncoding::Utf8;
        runEngine().SetFileEncoding(encoding);
        QString line = lines[i];
        processLine(line);
        EXPECT_EQ(EncodeText(line, encoding), EncodeText(lines[i], encoding)) << "line " << i;
    }
    // Takes the place of the hook, which refers to the local counter and must not outlive it.
    FailUnscriptedPrompts();
    // Guards against passing without having tested anything, as would happen if no word were ever
    // asked about.
    EXPECT_GT(popups, 50);
    EXPECT_FALSE(m_prompts.Cancel().Requested());
}

} // namespace

namespace {

// With the added options on: commented-out code is passed over but its strings are checked, the
// project's own names are known, and an "&" between letters of any string is an accelerator.
TEST_F(ProcessLineTest, AddedFiltersOnRealLines) {
    SetOptions(m_options, Quotes | Case | Declare);
    m_options.IgnoreMixedCase = VbTrue;
    // "Previouse" is reported though it stands in commented-out code, because strings there are
    // still checked. In "E&xit Teh" the accelerator does not split "Exit", and "Sa&ev" is reported
    // as "Saev", without its "&".
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"x = 1 ' Dim Cntx As Long", {}},
        {"' log.WriteLog \"Previouse count: \" & nCntx", {"Previouse"}},
        {"'    Case 272  ' SUB 'handled by muti-command", {"muti"}},
        {"' the Cntx of it, Teh", {"Teh"}},
        {"mnuFile.Caption = \"E&xit Teh\"", {"Teh"}},
        {"s = \"Sa&ev the file\"", {"Saev"}},
        // A remark that holds "=" but does not parse is prose; code and strings keep the rule.
        {"' 0 = linear, 1 = quadatric", {"quadatric"}},
        {"' (deault = False)", {"deault"}},
        {"' x = quadatric", {}},
        {"s = \"x = quadatric\"", {}},
        // Two words run together are a name; prose run together is not.
        {"' fill the datatable everytime", {"everytime"}},
        // A name in credits; a slip after "by" is still one.
        {"' written by D. Rijmenants, Sort by Nmae", {"Nmae"}},
        {"If s = \"cmp\" Then MsgBox \"Recieve\"", {"Recieve"}},
    };
    SpellingOptions on;
    auto vocabulary = std::make_shared<ProjectVocabulary>();
    // Makes "Cntx" a declared name of the project, which is why only "Teh" is reported in the
    // remark that holds both.
    vocabulary->AddLine("Dim Cntx As Long");
    for (const auto& c : cases)
        EXPECT_EQ(ReportedWords(c.line, on, vocabulary), c.words) << c.line;
    // Off, the code remark and the name are prose.
    EXPECT_EQ(ReportedWords("x = 1 ' Dim Cntx As Long", SpellingOptions::Off(), vocabulary),
              QStringList{"Cntx"});
    // Without the added filters the word after "= " is passed over in remarks too, so "quadatric"
    // goes unreported here.
    EXPECT_EQ(ReportedWords("' 0 = linear, 1 = quadatric", SpellingOptions::Off(), vocabulary),
              QStringList{});
    // Switching off this one option brings "datatable" back, which shows that no other filter was
    // hiding it.
    SpellingOptions apart = on;
    apart.namesRunTogether = false;
    EXPECT_EQ(ReportedWords("' fill the datatable", apart, vocabulary), QStringList{"datatable"});
}

// A name the code uses in few places that is one slip from a common word is still asked about in
// prose; one the code uses in many places, or one far from any word, stays the project's own. A
// remark in another language is passed over whole; English with slips in it is not.
TEST_F(ProcessLineTest, NamesThatAreSlipsAndTextInOtherLanguages) {
    SetOptions(m_options, Quotes | Case | Declare);
    m_options.IgnoreMixedCase = VbTrue;
    auto vocabulary = std::make_shared<ProjectVocabulary>();
    // All three names are declared, and the loop below uses "Seperator" in six more lines. It is
    // then known by frequent use, while "Lable", declared once and one slip from a common word, is
    // still reported. "Cntx" is close to no word and stays known.
    vocabulary->AddLine("Dim Lable As Label, Cntx As Long, Seperator As String");
    for (int i = 0; i < 6; ++i)
        vocabulary->AddLine("Call Show(Seperator)");
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"' put the Lable over the Cntx", {"Lable"}},
        {"' the Seperator between them", {}},
        {"' Dit is de lengte van het bestand in bytes", {}},
        {"' Thsi is teh lenght of the file", {"Thsi", "teh", "lenght"}},
        {"s = \"Geef een geldige naam voor de klant\"", {}},
        // A word with an accent that no dictionary knows is another language's.
        {"s = \"G\u00e9om\u00e9trie to Recieve\"", {"Recieve"}},
    };
    const SpellingOptions on;
    for (const auto& c : cases)
        EXPECT_EQ(ReportedWords(c.line, on, vocabulary), c.words) << c.line;
    // Once a file has shown texts in another language, its short ones without English are so.
    EXPECT_EQ(ReportedWords("' Lengte bepalen", on, vocabulary),
              QStringList({"Lengte", "bepalen"}));
    EXPECT_EQ(ReportedWordsOfLines({"' Dit is de lengte van het bestand in bytes",
                                    "' Geef een geldige naam voor de klant", "' Lengte bepalen",
                                    "' Teh end"},
                                   on, vocabulary),
              QStringList({"Teh"}));
    // An accented word shows its text in another language: the rest of that text and, once two
    // such texts are seen, one-word texts far from English go too; a slip of a common word stays.
    EXPECT_EQ(ReportedWordsOfLines({"' Param\u00e8tres voilure", "' G\u00e9om\u00e9trie guindant",
                                    "s = \"Ouvrir\"", "s = \"Sav\""},
                                   on, vocabulary),
              QStringList({"Sav"}));
    // Both filters are off here: "Lable" is again simply a name of the project and goes
    // unreported, while the Dutch and French words are reported one by one.
    SpellingOptions off = on;
    off.nameSlips = false;
    off.foreignText = false;
    EXPECT_EQ(ReportedWords("' put the Lable over the Cntx", off, vocabulary), QStringList());
    EXPECT_EQ(ReportedWords("' Dit is de lengte van het bestand", off, vocabulary),
              QStringList({"lengte", "het", "bestand"}));
    EXPECT_EQ(ReportedWords("s = \"G\u00e9om\u00e9trie\"", off, vocabulary),
              QStringList({"G\u00e9om\u00e9trie"}));
}

} // namespace

namespace {

// Answers the first word with Cancel, then corrects the text by hand as given.
class ByHandPrompts : public RunPrompts {
public:
    explicit ByHandPrompts(QString sByHand) : m_byHand(std::move(sByHand)) {}
    int Ask(const QString&, int, const QString&) override { return vbOK; }
    // Only the first question is cancelled, which leads to CorrectManually. Later ones are
    // ignored, so checking the corrected text again comes to an end even if its word is unknown.
    WordOutcome AskWord(const WordQuestion&) override {
        return WordOutcome{m_asked++ == 0 ? WordOutcome::Kind::Cancel : WordOutcome::Kind::Ignore,
                           {}};
    }
    ManualCorrection CorrectManually(const QString&, TextEncoding) override { return {m_byHand}; }
    ManualCorrection RepositionAccelerator(const QString&, QChar, TextEncoding) override {
        return {};
    }

private:
    QString m_byHand;
    int m_asked = 0;
};

// A correction by hand that the file cannot hold, from whoever answers, is not written either.
TEST_F(ProcessLineTest, ACorrectionByHandTheFileCannotHoldLeavesTheText) {
    SetOptions(m_options, Quotes);
    const QString byHand = QString::fromUtf8("w\xc3\xb6rld");
    // The letter "ö" exists in Windows-1252 but not in the Cyrillic code page, so the same
    // correction fits one file and not the other.
    for (const TextEncoding encoding : {TextEncoding::Cyrillic, TextEncoding::Windows1252}) {
        // Made anew for each pass, so that its count starts at 0 and the first word is cancelled
        // again.
        ByHandPrompts prompts(byHand);
        ActivityLog log;
        // The context is put together by hand around the fixture's engine, so that these prompts
        // and their own cancel flag are used in place of the dialogs.
        RunContext run(m_options, m_prefixes, runEngine(), prompts, log, prompts.Cancel());
        runEngine().SetForgetRunLists(true);
        // The engine serves both passes, so its count of changed words is set back.
        runEngine().SetWordsChanged(0);
        runEngine().SetFileEncoding(encoding);
        QString line = "s = \"wrold\"";
        ProcessLine(run, line);
        const bool fits = encoding == TextEncoding::Windows1252;
        EXPECT_EQ(line, fits ? "s = \"" + byHand + "\"" : QString("s = \"wrold\""));
        EXPECT_EQ(runEngine().WordsChanged(), fits ? 1 : 0);
        // A correction that does not fit is kept as a pair of the word and the text wanted for it;
        // one that fits leaves nothing here.
        EXPECT_EQ(runEngine().TakeLeftWords(),
                  fits ? QList<LeftWord>() : QList<LeftWord>({{"wrold", byHand}}));
        // Cancelling the popup only opened the correction by hand, and a refused correction does
        // not stop the run either.
        EXPECT_FALSE(run.cancel.Requested());
    }
}

} // namespace
