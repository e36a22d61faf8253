#pragma once

#include <QString>

#include <functional>

class QPrintDialog;
class QPrinter;

// Flags of the open dialog, as the program sets them.
enum CommonDialogFlags : long {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlPDPrintSetup = 0x40,
};

// Actions of the common dialog: setting Action shows the dialog of that number.
enum CommonDialogAction : int { cdlOpen = 1, cdlSave = 2, cdlPrint = 5, cdlHelp = 6 };

// Help commands: close the viewer, show the contents, or show the section named by HelpKey.
enum HelpCommandValue : int { cdlHelpQuit = 2, cdlHelpContents = 3, cdlHelpKey = 0x101 };

// The common dialog on the main window (Dialog1): its properties are set, then an Action shows
// the open or save dialog, the print setup or the help viewer. With CancelError set, a cancel
// throws VbError 32755.
class CommonDialog {
public:
    QString DialogTitle;
    long Flags = 0;
    QString InitDir;
    QString Filter; // "Description|*.a;*.b|Description|*.c"
    int FilterIndex = 1;
    bool CancelError = false;
    QString FileName;
    QString HelpFile;
    int HelpCommand = 0;
    QString HelpKey;
    // The help section that F1 opens in the open or save dialog; "opening" when empty.
    QString HelpSection;

    void setAction(int action);
    void ShowOpen() { setAction(cdlOpen); }
    void ShowSave() { setAction(cdlSave); }
    void ShowPrinter() { setAction(cdlPrint); }
    void ShowHelp() { setAction(cdlHelp); }

    // The name filters of Filter as the file dialog takes them, letter case ignored.
    static QStringList NameFilters(const QString& sFilter);
};

// The common dialog of the main window.
CommonDialog& Dialog1();

// The printer that print setup chooses and the reports print on.
QPrinter& Printer();

// The print dialog as print setup shows it: titled "Print Setup", accepted with OK (it chooses the
// printer and prints nothing).
void PreparePrintSetupDialog(QPrintDialog& dialog);

// Tests answer the open and print-setup dialogs: the responder sees the dialog's properties and
// the action, sets FileName (and FilterIndex) and returns false for a cancel.
using CommonDialogResponder = std::function<bool(CommonDialog&, int action)>;
void SetCommonDialogResponder(CommonDialogResponder responder);

// The help viewer that the help action drives: it receives the help file, the command and the
// key (the section for cdlHelpKey).
using HelpHandler = std::function<void(const QString& sHelpFile, int command, const QString& sKey)>;
void SetHelpHandler(HelpHandler handler);
