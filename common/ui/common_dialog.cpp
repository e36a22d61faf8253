/*
 * Drives Qt's modal file and print dialogs through an object whose properties are set before an
 * action is started. setAction sends help to the installed handler, and other actions to the
 * responder if there is one, otherwise to a Qt dialog. A chosen file comes back in FileName and
 * FilterIndex, a chosen printer in the shared Printer().
 */
#include "common/ui/common_dialog.h"

#include "common/ui/help.h"
#include "common/vb_error.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <memory>

namespace {

CommonDialogResponder& Responder() {
    static CommonDialogResponder responder;
    return responder;
}

HelpHandler& HelpViewer() {
    static HelpHandler handler;
    return handler;
}

// "*.vbp" becomes "*.[vV][bB][pP]", so that the pattern ignores letter case.
QString CaseFreePattern(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        // Digits, dots and "*" have no second letter case and pass through unchanged.
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

bool RunOpenDialog(CommonDialog& dialog, int action) {
    QFileDialog fd(QApplication::activeWindow(), dialog.DialogTitle, dialog.InitDir);
    fd.setAcceptMode(action == cdlSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.Flags & cdlOFNOverwritePrompt));
    fd.setFileMode((dialog.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    const QStringList filters = CommonDialog::NameFilters(dialog.Filter);
    fd.setOption(QFileDialog::HideNameFilterDetails);
    fd.setNameFilters(filters);
    SetHelpSection(&fd,
                   dialog.HelpSection.isEmpty() ? QStringLiteral("opening") : dialog.HelpSection);
    // FilterIndex counts from 1, so 2 selects filters[1]; a value out of range leaves the dialog's
    // own choice.
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
        fd.selectNameFilter(filters[dialog.FilterIndex - 1]);
    // An open dialog ignores the FileName left by an earlier use; only a save starts from it.
    if (action == cdlSave && !dialog.FileName.isEmpty())
        fd.selectFile(dialog.FileName);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty())
        return false;
    dialog.FileName = fd.selectedFiles().constFirst();
    // indexOf gives -1 for a filter that is not in the list, which is stored as 0.
    dialog.FilterIndex = int(filters.indexOf(fd.selectedNameFilter())) + 1;
    return true;
}

bool RunPrintSetup() {
    QPrintDialog pd(&Printer(), QApplication::activeWindow());
    PreparePrintSetupDialog(pd);
    return pd.exec() == QDialog::Accepted;
}

} // namespace

void PreparePrintSetupDialog(QPrintDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    SetHelpSection(&dialog, QStringLiteral("print-setup"));
    // The dialog only chooses the printer: its accepting button says so instead of "Print".
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("&OK"));
}

QStringList CommonDialog::NameFilters(const QString& sFilter) {
    const QStringList parts = sFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, and a last one without a partner is dropped. "Forms|*.frm;*.ctl"
    // becomes "Forms (*.[fF][rR][mM] *.[cC][tT][lL])". "*.*" turns into "*" because it would
    // otherwise miss names without a dot.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                             : CaseFreePattern(p.trimmed()));
        // The dialog matches the patterns of the last parentheses and shows the description
        // as the program wrote it.
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

void CommonDialog::setAction(int action) {
    // Help leaves before the cancel check, so CancelError does not matter to it, and without a
    // handler nothing happens.
    if (action == cdlHelp) {
        if (HelpViewer())
            HelpViewer()(HelpFile, HelpCommand, HelpKey);
        return;
    }
    bool accepted = false;
    if (Responder())
        accepted = Responder()(*this, action);
    else if (action == cdlOpen || action == cdlSave)
        accepted = RunOpenDialog(*this, action);
    else if (action == cdlPrint)
        accepted = RunPrintSetup();
    else
        throw VbError(ErrInvalidCall);
    // Without CancelError a cancel returns quietly. RunOpenDialog then leaves FileName as it was,
    // so a name found there does not prove that the user chose one.
    if (!accepted && CancelError)
        throw VbError(ErrDialogCancelled);
}

CommonDialog& Dialog1() {
    static CommonDialog dialog;
    return dialog;
}

QPrinter& Printer() {
    // Built at the first call, not at program start, because a QPrinter needs the application
    // object to exist.
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>();
    return *printer;
}

void SetCommonDialogResponder(CommonDialogResponder responder) {
    Responder() = std::move(responder);
}

void SetHelpHandler(HelpHandler handler) {
    HelpViewer() = std::move(handler);
}
