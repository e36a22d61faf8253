/*
 * Drives whole spell checks through the application's own windows and compares the files, backups,
 * log and message boxes they leave with the expected bytes and texts. Each test copies an example
 * into the work folder, opens it, changes options where needed, and queues the pop-ups and answers
 * in a PromptScript before it starts the run. A run finishes inside the call that starts it, so
 * the results are read straight afterwards. Expected contents come from the untouched examples,
 * with Corrected() making the listed changes, so a byte altered anywhere else fails the test too.
 */
#include "common/clock.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/ui/frm_project.h"
#include "settings/ui/frm_options.h"
#include "spellrun/ui/frm_correct_word.h"
#include "tests/e2e/run_fixture.h"
#include "tests/spellrun/spell_fixture.h"
#include "tests/support/prompt_script.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The statistics block of a run, as the closing question and the log give it.
QString Statistics(int files, int lines, int examined, int changed, int minutes) {
    // The text has to match to the space: CRLF line ends, five spaces of indent and a blank line
    // at the end. Each arg() call fills the lowest marker still open, so the five calls must keep
    // the order of the markers.
    return QStringLiteral("\r\nStatistics: \r\n     Files processed: %1\r\n     Lines processed: "
                          "%2\r\n     Words examined: %3\r\n     Words changed: %4\r\n     "
                          "Processing time: %5 minute(s)\r\n\r\n")
        .arg(files)
        .arg(lines)
        .arg(examined)
        .arg(changed)
        .arg(minutes);
}

// Reads from the source tree and not from the work copy, so the expected bytes do not depend on
// what a run has written.
QByteArray Original(const QString& sExample) {
    return ReadBytes(SourceDir() + "/examples/" + sExample);
}

// Goes through the different ways to answer a pop-up in one run: change, change all, ignore, add,
// and cancel. Cancelling at "unkown" leads to frmCorrectWord, where the surrounding text "unkown
// unit" is corrected by hand.
TEST_F(RunTest, F5OnTheVb4ProjectCorrectsEveryFileBacksUpLogsAndOffersTheLog) {
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    // The entries are queued in the order the pop-ups come: file by file, and from top to bottom
    // within a file. A misspelling added to an example needs its entry at the matching place here.
    PromptScript script;
    // CItem.cls, Inventory.bas, frmItem.frm and frmMain.frm: the list's sorted order.
    script.onDialog("frmWordNotFound", PopupChange("inventroy", "inventory"))
        .onDialog("frmWordNotFound", PopupChange("stok", "stock"))
        .onDialog("frmWordNotFound", PopupChange("negitive", "negative"))
        .onDialog("frmWordNotFound", PopupChange("inventroy", "inventory"))
        .onDialog("frmWordNotFound", PopupIgnore("Retrun"))
        .onDialog("frmWordNotFound", PopupChange("deleteed", "deleted"))
        .onDialog("frmWordNotFound", PopupChange("stcok", "stock"))
        .onDialog("frmWordNotFound", PopupChange("Runing", "Running"))
        .onDialog("frmWordNotFound", PopupChange("pakage", "package"))
        .onDialog("frmWordNotFound", PopupCancel("unkown"))
        .onDialog("frmCorrectWord", CorrectUpdate("unkown unit", "unknown unit"))
        .onDialog("frmWordNotFound", PopupChange("Detials", "Details"))
        // "Re&vmoe" corrected to "Remove": no letter next to the old place is "v".
        .onDialog("frmWordNotFound", PopupChange("Revmoe", "Remove"))
        .onDialog("frmCorrectWord", CorrectUpdate("Remove", "Re&move"))
        .onDialog("frmWordNotFound", PopupChange("Quntity", "Quantity"))
        .onDialog("frmWordNotFound", PopupChange("Descripton", "Description"))
        .onDialog("frmWordNotFound", PopupChange("Plese", "Please"))
        .onDialog("frmWordNotFound", PopupChange("nummber", "number"))
        .onDialog("frmWordNotFound", PopupAdd("befor"))
        .onDialog("frmWordNotFound", PopupChange("Inventroy", "Inventory"))
        .onDialog("frmWordNotFound", PopupChange("Saev", "Save"))
        .onDialog("frmWordNotFound", PopupChange("Itme", "Item"))
        .onDialog("frmWordNotFound", PopupChangeAll("Nmuber", "Number"))
        .onDialog("frmWordNotFound", PopupIgnore("Invetory"))
        .onDialog("frmWordNotFound", PopupChange("entr", "enter"))
        .onDialog("frmWordNotFound", PopupChange("sucessfully", "successfully"))
        .onDialog("frmWordNotFound", PopupChange("emtpy", "empty"))
        .answer(vbYes);
    // Comes back only after the closing question has been answered, so everything below sees the
    // finished run.
    pressF5();

    // The neighbouring text in a correction, such as the bracket in "in stok)", ties it to one
    // place. Corrected() fails the test when the occurrences differ from count, which is 1 unless
    // given.
    EXPECT_EQ(ReadBytes(dir + "CItem.cls"),
              Corrected(Original("vb4/CItem.cls"), {{"the inventroy:", "the inventory:"},
                                                    {"in stok)", "in stock)"},
                                                    {"negitive.", "negative."}}));
    // "Retrun" was ignored in its pop-up, so it is not listed and must still stand misspelt in the
    // file.
    EXPECT_EQ(ReadBytes(dir + "Inventory.bas"),
              Corrected(Original("vb4/Inventory.bas"), {{"Shared inventroy", "Shared inventory"},
                                                        {"deleteed.", "deleted."},
                                                        {"of stcok", "of stock"},
                                                        {"Runing low", "Running low"},
                                                        {"\"pakage\"", "\"package\""},
                                                        {"unkown unit", "unknown unit"}}));
    // The pop-ups show a caption's word without its "&", and the run has to put the mark back.
    // "Qu&ntity" becomes "Qua&ntity", the mark staying before the n; for "Remove" the place was
    // chosen by hand in frmCorrectWord.
    EXPECT_EQ(ReadBytes(dir + "frmItem.frm"),
              Corrected(Original("vb4/frmItem.frm"), {{"Item Detials", "Item Details"},
                                                      {"Re&vmoe", "Re&move"},
                                                      {"Qu&ntity:", "Qua&ntity:"},
                                                      {"Desc&ripton:", "Desc&ription:"},
                                                      {"Plese enter", "Please enter"},
                                                      {"a nummber.", "a number."}}));
    // "Nmuber" was answered once, with Change All, but stands in two places, hence the count of 2.
    // In "Sa&ev" the mark follows its letter e to the new place and gives "Sav&e".
    EXPECT_EQ(ReadBytes(dir + "frmMain.frm"),
              Corrected(Original("vb4/frmMain.frm"), {{"Inventroy Manager", "Inventory Manager"},
                                                      {"Sa&ev", "Sav&e"},
                                                      {"Add Itme", "Add Item"},
                                                      {"Nmuber of", "Number of", 2},
                                                      {"can entr a", "can enter a"},
                                                      {"sucessfully", "successfully"},
                                                      {"an emtpy", "an empty"}}));

    // Backups of the files as they were, under the digit-1 names.
    for (const char* name : {"CItem.cls", "Inventory.bas", "frmItem.frm", "frmMain.frm"}) {
        // Only the last letter of the name is replaced: "CItem.cls" is kept as "CItem.cl1" and
        // "frmItem.frm" as "frmItem.fr1".
        QString backup = QString::fromLatin1(name);
        backup.back() = QLatin1Char('1');
        EXPECT_EQ(ReadBytes(appFile("BACKUPS/" + backup)), Original(QStringLiteral("vb4/") + name))
            << name;
    }
    // Splitting at the line feed leaves the carriage return on each entry, so finding "befor\r"
    // proves both that the word has a line of its own and that the line ends in CRLF.
    EXPECT_TRUE(ReadBytes(appFile("Custom.Dic")).split('\n').contains("befor\r"));

    // 21 words changed in the pop-ups and one by hand ("unknown unit").
    const QString statistics = Statistics(4, 307, 178, 23, 0);
    // The clock stands still during the run. That is why an exact time can be expected in the
    // heading, and why the processing time in the statistics is 0 minutes.
    QString expected = QStringLiteral("Log of activities for project (or file): \r\n") + dir +
                       "Inventory.vbp - Date and Time: 03-04-2026, 09:05:07\r\n\r\n"
                       "Creating backups of all listed files. \r\n"
                       "Overwriting old backup files...\r\n\r\n";
    // The four copies are all logged ahead of the first "Spell Checking" line: every original is
    // backed up before any file is changed.
    for (const char* name : {"CItem.cls", "Inventory.bas", "frmItem.frm", "frmMain.frm"}) {
        QString backup = QString::fromLatin1(name);
        backup.back() = QLatin1Char('1');
        expected += "Copy: " + dir + name + "  to: " + appFile("BACKUPS/") + backup + "\r\n";
    }
    expected += "\r\n";
    // Files and folders are named in their own letter case.
    for (const char* name : {"CItem.cls", "Inventory.bas", "frmItem.frm", "frmMain.frm"})
        expected += "Spell Checking: " + dir + name + "\r\nChanges to: " + dir + name +
                    " saved to disk.\r\n";
    // Statistics() already ends in a blank line; the log puts one more line end between it and the
    // results.
    expected += "Spell check completed.\r\n" + statistics + "\r\n";
    // After the statistics, what the run did: every change where it was made, in the order made
    // (Change All's later one too, and the correction by hand), and the word added.
    const struct {
        // The words are held as they stand in the file, access key mark included: the log says
        // "Qu&ntity" although the pop-up offered "Quntity".
        const char* file;
        int line;
        const char* before;
        const char* after;
    } changes[] = {
        {"CItem.cls", 10, "inventroy", "inventory"},
        {"CItem.cls", 15, "stok", "stock"},
        {"CItem.cls", 20, "negitive", "negative"},
        {"Inventory.bas", 4, "inventroy", "inventory"},
        {"Inventory.bas", 33, "deleteed", "deleted"},
        {"Inventory.bas", 57, "stcok", "stock"},
        {"Inventory.bas", 59, "Runing", "Running"},
        {"Inventory.bas", 73, "pakage", "package"},
        {"Inventory.bas", 75, "unkown", "unknown"},
        {"frmItem.frm", 4, "Detials", "Details"},
        {"frmItem.frm", 34, "Re&vmoe", "Re&move"},
        {"frmItem.frm", 60, "Qu&ntity", "Qua&ntity"},
        {"frmItem.frm", 68, "Desc&ripton", "Desc&ription"},
        {"frmItem.frm", 87, "Plese", "Please"},
        {"frmItem.frm", 92, "nummber", "number"},
        {"frmMain.frm", 3, "Inventroy", "Inventory"},
        {"frmMain.frm", 24, "Sa&ev", "Sav&e"},
        {"frmMain.frm", 32, "Itme", "Item"},
        {"frmMain.frm", 47, "Nmuber", "Number"},
        {"frmMain.frm", 70, "entr", "enter"},
        {"frmMain.frm", 81, "sucessfully", "successfully"},
        {"frmMain.frm", 87, "emtpy", "empty"},
        {"frmMain.frm", 102, "Nmuber", "Number"},
    };
    expected += "Run Results: \r\n";
    for (const auto& c : changes)
        expected += QStringLiteral("Changed: %1%2, line %3: %4  to: %5\r\n")
                        .arg(dir, QLatin1String(c.file))
                        .arg(c.line)
                        .arg(QLatin1String(c.before), QLatin1String(c.after));
    // The script adds this word before the first change in frmMain.frm, yet the log lists it after
    // all the changes.
    expected += "Added to the custom dictionary: befor\r\n";
    // Both sides are turned into std::string so that a failure prints the two logs as readable
    // text.
    EXPECT_EQ(QString::fromLatin1(log()).toStdString(), expected.toStdString());

    // ASSERT and not EXPECT, because back() below must not be called on an empty list.
    ASSERT_EQ(script.messages().size(), 1u);
    const MsgBoxCall& last = script.messages().back();
    EXPECT_EQ(
        last.prompt.toStdString(),
        ("Spell check completed.  View log of activities?       \r\n" + statistics).toStdString());
    // The second button, No, is the default, so pressing Enter at the end of a run leaves the log
    // closed.
    EXPECT_EQ(last.style, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(last.title, QStringLiteral("Spell Check"));
    // The scripted Yes is what opens the preview window.
    EXPECT_NE(FindChildWindow("frmPreview"), nullptr);
    EXPECT_TRUE(menusEnabled());
    // Every file begun in a check of all files stays highlighted.
    EXPECT_EQ(projectWindow()->lstProject->selectedItems().size(), 4);
}

// With no log to offer, the closing message has nothing to ask, so it is a plain box with one OK
// button. The script therefore ends in vbOK, where a logged run ends in Yes or No.
TEST_F(RunTest, ATextFileWithLoggingOffEndsWithAnInformationBoxAndWritesNoLog) {
    const QString dir = copyExample("text");
    open(dir + "Notes.txt");
    DesktopProject()->settings.options.LogActivities = VbFalse;
    PromptScript script;
    script.onDialog("frmWordNotFound", PopupChange("descripton", "description"))
        .onDialog("frmWordNotFound", PopupChange("confermation", "confirmation"))
        .onDialog("frmWordNotFound", PopupChange("acepts", "accepts"))
        .onDialog("frmWordNotFound", PopupIgnore("problms"))
        .onDialog("frmWordNotFound", PopupChange("relase", "release"))
        .answer(vbOK);
    pressF5();

    EXPECT_EQ(ReadBytes(dir + "Notes.txt"),
              Corrected(Original("text/Notes.txt"), {{"by descripton.", "by description."},
                                                     {"for confermation", "for confirmation"},
                                                     {"field acepts", "field accepts"},
                                                     {"next relase.", "next release."}}));
    // Switching off the log does not switch off the backups.
    EXPECT_EQ(ReadBytes(appFile("BACKUPS/Notes.tx1")), Original("text/Notes.txt"));
    // entryList() is also empty when the folder itself is missing, so this holds whether or not
    // LOG was created.
    EXPECT_TRUE(QDir(appFile("LOG")).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(script.messages().size(), 1u);
    // The sentence is padded with 20 spaces before the statistics. Five words were stopped at and
    // "problms" was ignored, which leaves 4 changed.
    EXPECT_EQ(script.messages()[0].prompt.toStdString(),
              ("Spell check completed." + QString(20, ' ') + "\r\n" + Statistics(1, 10, 64, 4, 0))
                  .toStdString());
    EXPECT_EQ(script.messages()[0].style, vbOKOnly | vbInformation);
    EXPECT_TRUE(menusEnabled());
}

// A file that cannot be checked must cost the run nothing but that file: the binary form and the
// missing module are logged and passed over, and Address.frm is still checked.
TEST_F(RunTest, AMakProjectPassesOverABinaryFormAndAMissingModule) {
    const QString dir = copyExample("vb3");
    // The length is given because the data contains zero bytes, and a plain C string would end at
    // the first of them.
    const QByteArray binaryForm("\xfc\x03\x00\x01frmAbout\x00\x00\x11\x02", 16);
    WriteBytes(dir + "About.frm", binaryForm);
    QFile::remove(dir + "Address.bas");
    {
        // The notice on loading gets a script in a scope of its own, which ends before the script
        // for the run is made.
        PromptScript load;
        load.answer(vbOK); // the project window's notice of a missing file
        open(dir + "ADDRESS.MAK");
        ASSERT_EQ(load.messages().size(), 1u);
        EXPECT_EQ(load.messages()[0].title, QStringLiteral("Load"));
    }
    PromptScript script;
    // Every word is ignored, so Address.frm must come out byte for byte as it went in.
    for (const char* word : {"Adress", "Fnid", "Serch", "nmae"})
        script.onDialog("frmWordNotFound", PopupIgnoreAll(word));
    script.answer(vbNo);
    pressF5();

    EXPECT_EQ(ReadBytes(dir + "About.frm"), binaryForm);
    EXPECT_EQ(ReadBytes(dir + "Address.frm"), Original("vb3/Address.frm"));
    // Three files are begun in the entries below, but "Files processed" is 1, since neither the
    // skipped form nor the missing module is counted. The failed backup of ADDRESS.BAS adds an
    // error line and does not stop the run.
    const QString text = QString::fromLatin1(log());
    // Named as on disk where the file exists, as the project writes it where it does not; a file
    // in which nothing was corrected is not rewritten.
    for (const QString& entry :
         {"Spell Checking: " + dir + "About.frm\r\n" + dir +
              "About.frm is not a text file.  Skipping.\r\n"
              "Spell Checking: " +
              dir + "ADDRESS.BAS\r\n" + dir +
              "ADDRESS.BAS not found.\r\n"
              "Spell Checking: " +
              dir + "Address.frm\r\nNo changes to: " + dir +
              "Address.frm.\r\nSpell check completed.\r\n",
          QStringLiteral("Unable to backup: ") + dir + "ADDRESS.BAS  Error:53,  File not found\r\n",
          QStringLiteral("Files processed: 1\r\n     Lines processed: 66\r\n")})
        EXPECT_TRUE(text.contains(entry)) << entry.toStdString() << "\nin\n" << text.toStdString();
}

// The log has to be opened before the backups are made. With that order a bad log folder ends the
// run while the project and BACKUPS are still as they were.
TEST_F(RunTest, AMissingLogFolderStopsTheRunBeforeAnyFileIsTouched) {
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    // This path is never created, so opening the log in it fails with error 76.
    DesktopProject()->settings.options.LogDir = workFile("NoSuchFolder");
    PromptScript script;
    script.answer(vbOK);
    pressF5();

    ASSERT_EQ(script.messages().size(), 1u);
    const MsgBoxCall& message = script.messages()[0];
    EXPECT_EQ(message.prompt, QStringLiteral("Error:76,  Path not found\r\nSee the Troubleshooting "
                                             "section of the on-line help for possible solutions. "
                                             " Spell checking will be cancelled."));
    // vbOKOnly is 0 and adds nothing to the sum; it is written out to show which button is meant.
    EXPECT_EQ(message.style, vbCritical | vbOKOnly);
    EXPECT_EQ(message.title, QStringLiteral("StartSpellCheck"));
    for (const char* name : {"CItem.cls", "Inventory.bas", "frmItem.frm", "frmMain.frm"})
        EXPECT_EQ(ReadBytes(dir + name), Original(QStringLiteral("vb4/") + name)) << name;
    EXPECT_TRUE(QDir(appFile("BACKUPS")).entryList(QDir::Files).isEmpty());
    // A cancelled run must not leave its Process.Fil behind.
    EXPECT_FALSE(QFile::exists(appFile("Process.Fil")));
    // The menus must come back after a failed start too, or the user could not try again.
    EXPECT_TRUE(menusEnabled());
}

TEST_F(RunTest, UnusualOptionsAreConfirmedAndCancelChangesNothing) {
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    // Turning this option off is what makes the run ask for confirmation before it starts.
    DesktopProject()->settings.options.QuotesOnly = VbFalse;
    PromptScript script;
    // No leads to the options dialog. Closing that without a change brings the same question back,
    // and Cancel then ends the run, so two questions are expected and one dialog between them.
    script.answer(vbNo).onDialog("frmOptions", [](QDialog& d) { d.reject(); }).answer(vbCancel);
    pressF5();

    ASSERT_EQ(script.messages().size(), 2u);
    for (const MsgBoxCall& question : script.messages()) {
        EXPECT_TRUE(question.prompt.startsWith("Your option settings for this project indicate "
                                               "that you want to spell check ALL text"));
        // As with the closing question, the second button is the default, so Enter does not start
        // a check of all text.
        EXPECT_EQ(question.style, vbYesNoCancel | vbQuestion | vbDefaultButton2);
        EXPECT_EQ(question.title, QStringLiteral("Spell Check"));
    }
    // Cancelling comes before any output: there is no log and no backup, only the menus to enable
    // again.
    EXPECT_TRUE(QDir(appFile("LOG")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(appFile("BACKUPS")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(menusEnabled());
}

// Checks the highlighted files through the project window's button.
class HighlightedRunTest : public RunTest {
protected:
    // Each row has two characters in front of a name column 12 wide, so only the first 12
    // characters can be compared. "Inventory.bas" has 13 and is matched as "Inventory.ba", while
    // trimmed() removes the padding after shorter names. Files that share their first 12
    // characters would all be selected, and a name that matches no row leaves nothing selected.
    void highlightOnly(const QString& sFileName) {
        QListWidget* list = projectWindow()->lstProject;
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().mid(2, 12).trimmed() == sFileName.left(12))
                list->item(row)->setSelected(true);
    }
    // click() does nothing on a disabled button, so the button has to be enabled for the run to
    // start.
    void pressCheckSelected() { projectWindow()->cmdCheckSelected->click(); }
};

// An empty selection must not be taken as "all files": the run ends at once with zeros in the
// statistics and a message that gives the reason.
TEST_F(HighlightedRunTest, NothingHighlightedChecksNoFile) {
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    DesktopProject()->settings.options.LogActivities = VbFalse;
    projectWindow()->lstProject->clearSelection();
    PromptScript script;
    script.answer(vbOK);
    // The menu's handler is called directly here, where the other tests of this class press the
    // button in the project window.
    m_window->mnuCheckHighlighted_Click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, "No file was checked: no file was highlighted." +
                                               QString(20, ' ') + "\r\n" +
                                               Statistics(0, 0, 0, 0, 0));
    for (const char* name : {"CItem.cls", "Inventory.bas", "frmItem.frm", "frmMain.frm"})
        EXPECT_EQ(ReadBytes(dir + name), Original(QStringLiteral("vb4/") + name)) << name;
}

// "Inventory.bas" is longer than the 12 characters its row can show, so the run must find the file
// by its full name and not by the text of the row.
TEST_F(HighlightedRunTest, OnlyTheHighlightedFileIsCheckedEvenWithALongName) {
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    highlightOnly("Inventory.bas");
    PromptScript script;
    // These are the misspellings of this one file in line order. A pop-up for a word from another
    // file would not fit the script.
    for (const char* word : {"inventroy", "Retrun", "deleteed", "stcok", "Runing", "pakage"})
        script.onDialog("frmWordNotFound", PopupIgnoreAll(word));
    script.onDialog("frmWordNotFound", PopupChange("unkown", "unknown")).answer(vbNo);
    pressCheckSelected();

    EXPECT_EQ(ReadBytes(dir + "Inventory.bas"),
              Corrected(Original("vb4/Inventory.bas"), {{"unkown unit", "unknown unit"}}));
    const QString text = QString::fromLatin1(log());
    // One "Spell Checking" entry means that one file was begun; the other three were not even
    // opened for a check.
    EXPECT_EQ(text.count("Spell Checking: "), 1);
    EXPECT_TRUE(text.contains("Files processed: 1\r\n     Lines processed: 77\r\n"));
}

// Action 1 skips a read-only file without asking. Action 2 asks first and, on Yes, makes the file
// writable and checks it. Each pass works on a fresh copy in a new project window.
TEST_F(HighlightedRunTest, ReadOnlyFilesAreSkippedOrMadeWritableByOption) {
    for (const int action : {1, 2}) {
        SCOPED_TRACE(action);
        const QString dir = copyExample("vb4");
        // Leaves only the owner's read bit, so the file is read-only when the run reaches it.
        QFile::setPermissions(dir + "CItem.cls", QFileDevice::ReadOwner);
        open(dir + "Inventory.vbp");
        DesktopProject()->settings.options.ReadOnlyAction = std::int16_t(action);
        DesktopProject()->settings.options.LogActivities = VbFalse;
        highlightOnly("CItem.cls");
        PromptScript script;
        // Only action 2 brings up the question and the pop-ups. Both passes end with the closing
        // box, which the last answer serves.
        if (action == 2)
            script.answer(vbYes)
                .onDialog("frmWordNotFound", PopupChange("inventroy", "inventory"))
                .onDialog("frmWordNotFound", PopupIgnoreAll("stok"))
                .onDialog("frmWordNotFound", PopupIgnoreAll("negitive"));
        script.answer(vbOK);
        pressCheckSelected();

        const bool processed = action == 2;
        EXPECT_EQ(ReadBytes(dir + "CItem.cls"),
                  processed
                      ? Corrected(Original("vb4/CItem.cls"), {{"the inventroy:", "the inventory:"}})
                      : Original("vb4/CItem.cls"));
        // After action 2 the file stays writable: the read-only bit is not put back when the run
        // ends.
        EXPECT_EQ(bool(QFile::permissions(dir + "CItem.cls") & QFileDevice::WriteOwner), processed);
        // With action 1 the first message is already the closing box, so it must not contain the
        // question's text.
        EXPECT_EQ(script.messages()[0].prompt.contains("remove the Read-only Bit"), processed);
        EXPECT_TRUE(script.messages().back().prompt.contains(
            QStringLiteral("Files processed: %1\r\n").arg(processed ? 1 : 0)));
        // Closes the project so that the next pass opens its own copy in a new window.
        UnloadChildWindow("frmProject");
    }
}

TEST_F(HighlightedRunTest, TheCustomDictionaryIsUsedUnlessMainDictOnly) {
    for (const bool mainOnly : {false, true}) {
        SCOPED_TRACE(mainOnly);
        // Written before the project is opened, and again in each pass, so both passes start from
        // the same dictionary.
        WriteBytes(appFile("Custom.Dic"), "stok\r\n");
        const QString dir = copyExample("vb4");
        open(dir + "Inventory.vbp");
        DesktopProject()->settings.options.MainDictOnly = ToFlag(mainOnly);
        DesktopProject()->settings.options.LogActivities = VbFalse;
        highlightOnly("CItem.cls");
        PromptScript script;
        script.onDialog("frmWordNotFound", PopupIgnoreAll("inventroy"));
        // "stok" is in the custom dictionary, so it is stopped at only when that dictionary is
        // left out. Its pop-up then falls between the other two, as the word stands between them
        // in CItem.cls.
        if (mainOnly)
            script.onDialog("frmWordNotFound", PopupIgnoreAll("stok"));
        script.onDialog("frmWordNotFound", PopupIgnoreAll("negitive")).answer(vbOK);
        pressCheckSelected();
        EXPECT_EQ(script.messages().size(), 1u);
        UnloadChildWindow("frmProject");
    }
}

TEST_F(HighlightedRunTest, ProcessingTimeCountsMinuteBoundaries) {
    // The minutes are the changes of the minute on the clock, not the time elapsed. From 10:00:59
    // to 10:01:01 is 2 seconds but counts 1, 10:00:01 to 10:00:59 is 58 seconds and counts 0, and
    // 10:00:30 to 10:02:00 is 90 seconds and counts 2.
    const struct {
        QTime start, end;
        int minutes;
    } cases[] = {{QTime(10, 0, 59), QTime(10, 1, 1), 1},
                 {QTime(10, 0, 1), QTime(10, 0, 59), 0},
                 {QTime(10, 0, 30), QTime(10, 2, 0), 2}};
    // One copy serves all three cases: every word is ignored, so the file stays the same and
    // brings the same pop-ups each time.
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    DesktopProject()->settings.options.LogActivities = VbFalse;
    for (const auto& c : cases) {
        highlightOnly("CItem.cls");
        // Has to be set before the button is pressed, because the run takes its starting time from
        // this clock.
        m_now = QDateTime(QDate(2026, 3, 4), c.start);
        PromptScript script;
        // The clock moves while the user answers.
        script
            .onDialog("frmWordNotFound",
                      [&](QDialog& d) {
                          // The first pop-up is a moment surely inside the run, after the start
                          // was noted and before the end is. The call below then answers the
                          // dialog as usual.
                          m_now = QDateTime(QDate(2026, 3, 4), c.end);
                          PopupIgnoreAll("inventroy")(d);
                      })
            .onDialog("frmWordNotFound", PopupIgnoreAll("stok"))
            .onDialog("frmWordNotFound", PopupIgnoreAll("negitive"))
            .answer(vbOK);
        pressCheckSelected();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_TRUE(script.messages()[0].prompt.endsWith(
            QStringLiteral("Processing time: %1 minute(s)\r\n\r\n").arg(c.minutes)));
    }
}

TEST_F(RunTest, AProcessFilLockHeldByAnotherCopyStopsTheRunWithFilesUntouched) {
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    // Lives to the end of the test, so the lock is held during the whole run and released
    // afterwards.
    QLockFile other(appFile("Process.Fil.lock"));
    // A wait of 0 means one attempt; the test cannot go on without holding the lock itself.
    ASSERT_TRUE(other.tryLock(0));
    // The other copy's log of the same project stays as it is.
    WriteBytes(appFile("LOG/Inventory.LOG"), "the other copy's log\r\n");
    PromptScript script;
    script.answer(vbOK);
    pressF5();

    // The lock is taken first: neither the log nor a backup is touched.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt,
              QStringLiteral("Error:70,  Permission denied (Process.Fil is in use by another copy "
                             "of Lexicant)\r\nSee the Troubleshooting section of the on-line help "
                             "for possible solutions.  Spell checking will be cancelled."));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("StartSpellCheck"));
    for (const char* name : {"CItem.cls", "Inventory.bas", "frmItem.frm", "frmMain.frm"})
        EXPECT_EQ(ReadBytes(dir + name), Original(QStringLiteral("vb4/") + name)) << name;
    // Opening the log for writing before taking the lock would have destroyed this text.
    EXPECT_EQ(log(), "the other copy's log\r\n");
    EXPECT_TRUE(QDir(appFile("BACKUPS")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(menusEnabled());
}

// A lock that cannot be created is told apart from one held by another copy: the error number is
// 70 in both, but the text names the lock file.
TEST_F(RunTest, ALockFileThatCannotBeWrittenSaysSo) {
    const QString dir = copyExample("vb4");
    open(dir + "Inventory.vbp");
    // A folder where the lock file must go: it can be neither made nor taken.
    QDir(m_appDir.path()).mkdir("Process.Fil.lock");
    PromptScript script;
    script.answer(vbOK);
    pressF5();

    ASSERT_EQ(script.messages().size(), 1u);
    // Only the start of the message is compared; the advice that follows it is not checked here.
    EXPECT_TRUE(
        script.messages()[0].prompt.startsWith("Error:70,  Permission denied (the lock file " +
                                               appFile("Process.Fil.lock") + " cannot be written)"))
        << script.messages()[0].prompt.toStdString();
    // As with a lock held elsewhere, the run stops before it creates a log or a backup.
    EXPECT_FALSE(QFile::exists(appFile("LOG/Inventory.LOG")));
    EXPECT_TRUE(QDir(appFile("BACKUPS")).entryList(QDir::Files).isEmpty());
}

} // namespace
