/*
 * Runs the rules that decide which words are left out of spell checking, mostly as tables of a
 * text, a word in it and the expected verdict. WordFilterSkips is tried directly, then through
 * SpellEngine to show that a skipped word is never reported. The later tables try the added
 * filters and their helpers one by one: properties, commented-out code, compared strings, SQL and
 * names in credits. Most tables pair rows that must be skipped with close neighbours that must
 * not, so loosening or tightening a rule breaks a row.
 */
#include "spellrun/word_filter.h"

#include "common/ui/main_window.h"
#include "common/state.h"
#include "spellrun/code_text.h"
#include "spellrun/ui/frm_display_text.h"
#include "spellrun/spell_engine.h"
#include "tests/spellrun/spell_fixture.h"

#include <QMainWindow>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace {

// One bit per filter option, so a row can switch on a single option or all but one: All &
// ~MixedCase is 7 without 1, which leaves 6, OneLetter and Patterns.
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
        // Each flag is set afresh for each row, so nothing carries over from the row before. For
        // All & ~OneLetter the options are 5: the tests against 1 and 4 give a flag that is on,
        // and the test against 2 gives one that is off.
        m_options.IgnoreMixedCase = ToFlag(c.options & MixedCase);
        m_options.IgnoreOneLetter = ToFlag(c.options & OneLetter);
        m_options.IgnorePatterns = ToFlag(c.options & Patterns);
        EXPECT_EQ(WordFilterSkips(c.word, c.offset, c.piece, m_options), c.skip)
            << c.piece << " / " << c.word << " options " << c.options;
    }
}

TEST_F(WordFilterTest, EngineAsksTheFilterAndRecordsWordsLetThrough) {
    SpellEngine& engine = runEngine();
    run();
    // Each misspelt word stands where a rule skips it, whatever the options: Nmae after "!", Tset
    // after " = " and Windos behind a backslash. The check therefore runs to Done without
    // stopping.
    engine.StartCheck("rs!Nmae = Tset: C:\\Windos");
    EXPECT_EQ(engine.LastResult(), SpellResult::Done);
    EXPECT_FALSE(run().WordReported);

    // Do and Thing are joined by an underscore and skipped, so Helo is the first word that can
    // stop the check.
    engine.StartCheck("Do_Thing Helo");
    EXPECT_EQ(engine.LastResult(), SpellResult::WordFound);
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
    // Docking already leaves the title at "Searching...", so it is overwritten in each round. With
    // ShowLine off "Line" must survive the event; with it on the event must replace it.
    for (const bool show : {false, true}) {
        run().options.ShowLine = ToFlag(show);
        display->setWindowTitle("Line");
        SpellCtl1_SearchEvent(run());
        EXPECT_EQ(display->windowTitle(), show ? "Searching..." : "Line");
    }
    // The window and its area are local to this test, so the display is unloaded and frmMain
    // emptied before they are destroyed.
    UnloadChildWindow("frmDisplayText");
    frmMain = MainWindowControls{};
}

} // namespace

namespace {

// The filters of the added options, each tried on its own: fragments, names written as code, and
// words joined by "/" in prose, which the path rule then leaves to be checked.
TEST(AddedFilterTest, FragmentsAndNamesWrittenAsCode) {
    // The offset tells apart equal words in one piece: in "<tdd>cell</tdd>" the word tdd starts at
    // 1 and again at 11. The kind selects the rules, so Foo in "call Foo(x) now" is skipped in a
    // remark but checked in plain text.
    const struct {
        const char* piece;
        const char* word;
        int offset;
        PieceKind kind;
        bool skip;
    } cases[] = {
        {"see http://www.exmaple.com/hlep now", "http", 4, PieceKind::Remark, true},
        {"see http://www.exmaple.com/hlep now", "hlep", 28, PieceKind::Remark, true},
        {"mail jon@exmaple.com today", "jon", 5, PieceKind::String, true},
        {"open C:\\Progam Files\\x", "Progam", 8, PieceKind::String, true},
        {"the 10px bordr", "10px", 4, PieceKind::String, true},
        {"at hh:nn:ss", "nn", 6, PieceKind::String, true},
        {"{2559a1f7-21d7-11d4-bdaf-00c04f60b9f0}", "bdaf", 20, PieceKind::String, true},
        {"a bdaf-cafe-babe mix", "bdaf", 2, PieceKind::String, false},
        {"the bordr is thin", "bordr", 4, PieceKind::String, false},
        {"call Foo(x) now", "Foo", 5, PieceKind::Remark, true},
        {"if x=Tset then", "Tset", 5, PieceKind::Remark, true},
        {"i+1 and Tset <> 2", "i", 0, PieceKind::String, true},
        {"Recive>", "Recive", 0, PieceKind::String, false},
        {"Recive (once)", "Recive", 0, PieceKind::String, false},
        {"Page #pagenumbr# of #pages#", "pagenumbr", 6, PieceKind::String, true},
        {"<tdd>cell</tdd>", "tdd", 1, PieceKind::String, true},
        {"<tdd>cell</tdd>", "tdd", 11, PieceKind::String, true},
        {"<LINDNT=180>Slip", "LINDNT", 1, PieceKind::String, true},
        {"a < b is sme", "sme", 9, PieceKind::String, false},
        {"Pay #1 of teh month", "teh", 10, PieceKind::String, false},
        {"<tabel border=1>", "tabel", 1, PieceKind::String, true},
        {"<Initilize  >", "Initilize", 1, PieceKind::Remark, false},
        {"all the reocrd(s) go", "reocrd", 8, PieceKind::Remark, false},
        {"it said \"C&ancel\" then", "ancel", 11, PieceKind::Remark, true},
        {"call Reocrd(s, 1)", "Reocrd", 5, PieceKind::Remark, true},
        // All-text mode: no code rules, fragments still.
        {"call Foo(x) now", "Foo", 5, PieceKind::Text, false},
        {"see www.exmaple.com", "exmaple", 8, PieceKind::Text, true},
    };
    // The rows that expect a skip rely on default options having the added filters switched on.
    SpellingOptions on;
    for (const auto& c : cases)
        EXPECT_EQ(AddedFilterSkips(c.word, c.offset, c.piece, c.kind, on, nullptr), c.skip)
            << c.piece << " / " << c.word;
    // With the options off no row may be skipped, which shows that the skips above come from the
    // options and not from a rule that applies regardless.
    const SpellingOptions off = SpellingOptions::Off();
    for (const auto& c : cases)
        EXPECT_FALSE(AddedFilterSkips(c.word, c.offset, c.piece, c.kind, off, nullptr)) << c.piece;

    ProjectStateRec options;
    // Prose joined by "/" is checked with the fragment filter on, paths and names are not.
    EXPECT_TRUE(WordFilterSkips("Rrite", 5, "Read/Rrite x", options, false));
    EXPECT_FALSE(WordFilterSkips("Rrite", 5, "Read/Rrite x", options, true));
    // The hyphen in "re-code" does not make the joined words a name, so the misspelling after the
    // slash, at offset 8, is still checked.
    EXPECT_FALSE(WordFilterSkips("suggetions", 8, "re-code/suggetions,", options, true));
    EXPECT_TRUE(WordFilterSkips("Sytem", 10, "C:/Windos/Sytem", options, true));
    // The underscore belongs to b_c and not to Helo. One sign of a name elsewhere in the joined
    // run is enough to keep the whole run a path.
    EXPECT_TRUE(WordFilterSkips("Helo", 6, "a/b_c/Helo", options, true));
    EXPECT_TRUE(WordFilterSkips("frm", 4, "src/frm.x", options, true));
}

// The text of a property that holds a key, a tag or a data name is no prose; a caption is.
TEST(AddedFilterTest, KeyTagAndDataPropertiesAreCode) {
    // The property name must be whole and open the line, with a string alone as its value. "Keys"
    // is another name, "MsgBox Key" starts with something else, and in "Tag = x & ..." the value
    // starts with a variable. An index, as in Key(3), is allowed.
    const struct {
        const char* line;
        bool code;
    } cases[] = {
        {"         Key             =   \"cblock\"", true},
        {"   Tag             =   \"Scrollabled\"", true},
        {"      Name            =   \"Tempus Sans ITC\"", true},
        {"   DataField       =   \"CATGORY\"", true},
        {"Key(3) = \"pline\"", true},
        {"   Caption         =   \"Custmer\"", false},
        {"   ToolTipText     =   \"Savee\"", false},
        {"MsgBox Key = \"x\"", false},
        {"Keys = \"x\"", false},
        {"Tag = x & \"y\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetsCodeProperty(QString::fromLatin1(c.line)), c.code) << c.line;
}

TEST(AddedFilterTest, CommentedOutCodeParsesAndProseDoesNot) {
    // A keyword at the start is not enough, because the rest has to parse too: "If a > b Then Exit
    // Sub" passes, while "If the user clicks, then we stop" fails. A lone word passes when it is a
    // statement by itself, like Next, but not when it is any other word, like Initialise. A
    // leading apostrophe and a trailing remark are both accepted.
    const struct {
        const char* text;
        bool code;
    } cases[] = {
        {"Dim x As Long", true},
        {"Private mCount As Integer, sName$", true},
        {"x = y + 1", true},
        {"rs!Total = rs!Total + Val(txtAmount.Text)", true},
        {"Call Foo(a, b)", true},
        {"If a > b Then Exit Sub", true},
        {"'Set MyHourGlass= new chourglass", true},
        {"For i = 1 To 10 Step 2", true},
        {"CntrlDesc(Cno)", true},
        {"log.WriteLog \"Previouse disks\" & n", true},
        {"End If", true},
        {"Next", true},
        {"Public Sub Foo(ByVal s As String)", true},
        {"x = 1: y = 2 ' and a note", true},
        // Prose with the words of code in it.
        {"If the user clicks, then we stop", false},
        {"x = the number of items", false},
        {"while not Sumday (1)", false},
        {"with thanks to Bazz", false},
        {"Public access is allowed", false},
        {"Initialise", false},
        {"End of file reached", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeVbStatement(c.text), c.code) << c.text;
}

} // namespace

namespace {

// A string of one word compared in a condition is a key; one assigned or shown is prose.
TEST(AddedFilterTest, StringsComparedInConditionsAreKeys) {
    // Only = and <> make a key, so the row with >= stays prose, as does "Not found" with its two
    // words. The condition may follow another statement on the line, as in "x = 1: If ...".
    const struct {
        const char* line;
        bool key;
    } cases[] = {
        {"If Right(s, 3) = \"cmp\" Then", true},
        {"    ElseIf strTest = \"com\" Or strTest = \"edu\" Then", true},
        {"If LCase(Left(tbl.Name, 4)) <> \"msys\" Then", true},
        {"Loop Until sKey = \"done\"", true},
        {"x = 1: If s = \"abc\" Then", true},
        {"lblName.Caption = \"Recieve\"", false},
        {"If s = \"Not found\" Then", false},
        {"If n >= \"abc\" Then", false},
        {"MsgBox \"Recieve\"", false},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        // Searching backwards from the end makes open the quote that closes the last string, and
        // start the place just after the quote before it. In MsgBox "Recieve" open is 15 and start
        // is 8, so the 7 characters between them are the word. A line with two strings is judged
        // by its second, here "edu".
        const qsizetype open = line.lastIndexOf(QLatin1Char('"'), line.size() - 1);
        const qsizetype start = line.lastIndexOf(QLatin1Char('"'), open - 1) + 1;
        EXPECT_EQ(ComparedAsKey(line, start, line.mid(start, open - start)), c.key) << c.line;
    }
}

// The names and keywords of an SQL statement in a string are code; its quoted values and prose
// that starts with "Select" are not.
TEST(AddedFilterTest, SqlStatementsInStrings) {
    // A statement may be cut off where the program joins in a value, so pieces that end in "VALUES
    // (" or begin with " WHERE" still count as SQL.
    const struct {
        const char* piece;
        const char* word;
        bool sql;
    } cases[] = {
        {"SELECT * FROM Pmds ORDER BY sn", "Pmds", true},
        {"select Cust_Nme, Adress from Custmers", "Custmers", true},
        {"INSERT INTO tblPaymnt VALUES (", "tblPaymnt", true},
        {"UPDATE Stok SET Qty = ", "Stok", true},
        {" WHERE Nme = '", "Nme", true},
        {"SELECT * FROM t WHERE s = 'Recieved'", "Recieved", false},
        {"Select the row you wish to eddit.", "eddit", false},
        {"Where is the fiel?", "fiel", false},
    };
    for (const auto& c : cases) {
        const QString piece = QString::fromLatin1(c.piece);
        const QString word = QString::fromLatin1(c.word);
        // indexOf gives the first occurrence, so a row's word must not appear earlier in its
        // piece, not even inside a longer word.
        EXPECT_EQ(InSqlStatement(int(piece.indexOf(word)), piece), c.sql) << c.piece;
    }
}

// A capitalised word is a name after "by", "Copyright", "(c)" or "Thanks to", beside an initial,
// or beside a word known only as a name; a capitalised word of a sentence is not.
TEST(AddedFilterTest, NamesInCredits) {
    // Stands in for a lookup of words known only as names. Fredrik makes Qvarfort beside it a
    // name, while "Qvarfort wrote it" has no such neighbour and stays an ordinary word.
    const auto knownAsName = [](const QString& w) {
        return w == QLatin1String("Fredrik") || w == QLatin1String("Mattias");
    };
    const struct {
        const char* piece;
        const char* word;
        bool name;
    } cases[] = {
        {"by Gilad Peleg", "Peleg", true},
        {"Written by D. Rijmenants 2004", "Rijmenants", true},
        {"(c) 2000, Fredrik Qvarfort", "Qvarfort", true},
        {"Copyright \u00A92000-2001, Mattias Sj\u00F6gren", "Sj\u00F6gren", true},
        {"//Author      : Abdalla Mahmoud", "Abdalla", true},
        {"-Thanks to Tuan Hai for a report.", "Hai", true},
        {"Joel W. Hartenbower", "Hartenbower", true},
        {"Fredrik Qvarfort", "Qvarfort", true},
        {"Qvarfort wrote it", "Qvarfort", false},
        {"Sorted by size, Nmae first", "Nmae", false},
        {"go to Tuan Hai", "Hai", false},
        {"by the Vaule", "Vaule", false},
        // Two names joined, the other one no plain word.
        {"Pouchou and Pichoir-Full (PAP)", "Pouchou", true},
        {"Pouchou and Pichoir-Full (PAP)", "Pichoir", true},
        {"Backscatter Coefficient of Hungler-Kuchler", "Kuchler", true},
        {"Philibert/Duncumb-Reed", "Duncumb", true},
        {"Parameters (Llovet/Pinard)", "Pinard", true},
        {"Equation of August and Wernisch", "Wernisch", false},
        {"Save and Exitt", "Exitt", false},
        {"Recieve and Sendd", "Recieve", true}, // a slip of a common word is asked all the same
        {"Recieve, and Sendd", "Recieve", false},
        {"Full-Scal", "Scal", false},
    };
    // The list is in lower case and contains() minds the case, so StandsAsName has to pass its
    // words in lower case. Otherwise August would not be found, and Wernisch would pass for a name
    // joined to another name. With "Save and Exitt" the plain word save likewise keeps Exitt
    // checked.
    const auto plainWord = [](const QString& w) {
        return QStringList{"full", "reed", "save", "exit", "august", "and", "of", "scal"}.contains(
            w);
    };
    for (const auto& c : cases) {
        const QString piece = QString::fromUtf8(c.piece);
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(StandsAsName(int(piece.indexOf(word)), piece, knownAsName, plainWord), c.name)
            << c.piece << " / " << c.word;
    }
}

} // namespace
