/*
 * Keeps the record of the last run and shows it as a child window. SetLastRunRecord stores a copy
 * and enables the menu entry; ShowRunResults replaces any open window with a new form that has its
 * own copy, so a later run does not alter a list already on screen. The constructor turns the
 * record into groups of entries, each entry carrying its file and line. ShowContext reads those
 * two whenever the current entry changes and loads the text around the line from disk. The Close
 * button and Esc both end in UnloadRunResults, called after the event is over.
 */
#include "spellrun/ui/frm_run_results.h"

#include "common/ui/accessible.h"
#include "common/ui/common_dialog.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/msgbox.h"
#include "common/ui/twips.h"
#include "common/paths.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

const QString kTitle = QStringLiteral("Run Results");
// In twips, 1440 to the inch: 7800 by 4500 comes to 520 by 300 pixels at 96 dots an inch. The
// constructor and ShowRunResults both convert these.
constexpr int kLoadWidth = 7800;
constexpr int kLoadHeight = 4500;
// Lines read on each side of an entry's line; the box shows all but the outermost two.
constexpr int kContextLines = 3;
// Where an entry's file and line are kept in its item.
constexpr int kFileRole = Qt::UserRole;
// A line of 0 means the entry has no line. Group rows set neither role, so reading them gives an
// empty file and 0.
constexpr int kLineRole = Qt::UserRole + 1;

// The record is created at the first call, whatever the order of start-up, and handed out by
// reference so that SetLastRunRecord can assign through it.
std::optional<RunRecord>& LastRecord() {
    // the desktop's last run, for Run > Run Results
    static std::optional<RunRecord> record;
    return record;
}

QString Plural(std::size_t count, const char* one, const char* many) {
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

// The item's constructor hangs it under the group. Column 1 shows only the file's name, while the
// path as given is stored for ShowContext. Both roles are kept on column 0, so they are found
// whichever column was clicked.
QTreeWidgetItem* AddEntry(QTreeWidgetItem* group, const QString& sText, const QString& sFile,
                          qint64 line) {
    auto* item = new QTreeWidgetItem(group);
    item->setText(0, sText);
    item->setText(1, QFileInfo(sFile).fileName());
    item->setToolTip(1, DisplayPath(sFile));
    if (line > 0)
        item->setText(2, QString::number(line));
    item->setData(0, kFileRole, sFile);
    item->setData(0, kLineRole, line);
    return item;
}

} // namespace

// Parts with nothing in them are left out, so a run with a single unsaved file reads "1 file not
// saved." alone. Only when all three are empty does the fixed sentence take their place.
QString RunResultsSummary(const RunRecord& record) {
    QStringList parts;
    if (!record.Changes().empty())
        parts << Plural(record.Changes().size(), "change", "changes");
    if (!record.Words().empty())
        parts << Plural(record.Words().size(), "word ignored or added", "words ignored or added");
    if (!record.NotSaved().empty())
        parts << Plural(record.NotSaved().size(), "file not saved", "files not saved");
    return parts.isEmpty() ? QStringLiteral("The run changed nothing, and kept no word.")
                           : parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

frmRunResults::frmRunResults(RunRecord record, QWidget* parent)
    : QWidget(parent), m_record(std::move(record)) {
    // RunResultsWindow and UnloadRunResults pass this same text to find the window; keep the three
    // alike.
    setObjectName(QStringLiteral("frmRunResults"));
    setWindowTitle(kTitle);
    // Closing the window also deletes it, so no pointer to it may be kept; RunResultsWindow looks
    // it up each time.
    setAttribute(Qt::WA_DeleteOnClose);

    lblSummary = new QLabel(RunResultsSummary(m_record), this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));

    auto* lblResults = new QLabel(QStringLiteral("Res&ults:"), this);
    treResults = new QTreeWidget(this);
    treResults->setObjectName(QStringLiteral("treResults"));
    treResults->setColumnCount(3);
    treResults->setHeaderLabels(
        {QStringLiteral("Entry"), QStringLiteral("File"), QStringLiteral("Line")});
    treResults->setRootIsDecorated(true);
    treResults->setUniformRowHeights(true);
    // Otherwise the Line column would share in the spare width, which is meant for the entry's
    // text in column 0.
    treResults->header()->setStretchLastSection(false);
    treResults->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    treResults->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    treResults->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    SetLabelFor(lblResults, treResults);
    treResults->setAccessibleDescription(
        QStringLiteral("What the run changed, ignored, added and did not save"));

    auto* lblContext = new QLabel(QStringLiteral("&Line in its file:"), this);
    txtContext = new QPlainTextEdit(this);
    txtContext->setObjectName(QStringLiteral("txtContext"));
    txtContext->setReadOnly(true);
    // Without wrapping, one line of the file takes one row, which the fixed height counts on: 2 *
    // 3 - 1 gives 5 rows, while up to 7 lines are read.
    txtContext->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtContext->setFont(QFont(QStringLiteral("Courier New")));
    // The line with the lines around it; the list above takes the rest of the window.
    txtContext->setFixedHeight(txtContext->fontMetrics().lineSpacing() * (2 * kContextLines - 1) +
                               2 * txtContext->frameWidth() + 8);
    SetLabelFor(lblContext, txtContext);
    txtContext->setAccessibleDescription(
        QStringLiteral("The lines around the picked entry's line, as the file holds them now"));

    cmdSaveAs = new QPushButton(QStringLiteral("Save &As..."), this);
    cmdSaveAs->setObjectName(QStringLiteral("cmdSaveAs"));
    cmdSaveAs->setToolTip(QStringLiteral("Saves the list as a text file"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* button : {cmdSaveAs, cmdClose}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(TwipsToPixelsX(1095));
    }

    // The groups, each with its count; an entry with a line opens it in context.
    if (!m_record.Changes().empty()) {
        QTreeWidgetItem* group = addGroup(QStringLiteral("Changed"), m_record.Changes().size());
        // A change from "teh" to "the" reads as both words with an arrow between them; one with
        // nothing after it reads "teh deleted". The file may still have failed to save, and then
        // the entry says so too.
        for (const RunChange& c : m_record.Changes())
            AddEntry(
                group,
                (c.after.isEmpty() ? c.before + QStringLiteral(" deleted")
                                   : c.before + QStringLiteral(" \u2192 ") + c.after) +
                    (m_record.IsNotSaved(c.file) ? QStringLiteral("  (not saved)") : QString()),
                c.file, c.line);
    }
    if (!m_record.Words().empty()) {
        QTreeWidgetItem* group =
            addGroup(QStringLiteral("Ignored or added"), m_record.Words().size());
        for (const RunWord& w : m_record.Words())
            AddEntry(group, w.word + QStringLiteral(": ") + KeptAsText(w.how), w.file, w.line);
    }
    if (!m_record.NotSaved().empty()) {
        QTreeWidgetItem* group = addGroup(QStringLiteral("Not saved"), m_record.NotSaved().size());
        for (const RunFileNote& note : m_record.NotSaved())
            AddEntry(group, note.reason, note.file, 0);
    }
    treResults->expandAll();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaveAs);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* heading = new QHBoxLayout;
    heading->addWidget(lblResults);
    heading->addWidget(lblSummary, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(treResults, 1);
    layout->addWidget(lblContext);
    layout->addWidget(txtContext);
    layout->addLayout(buttons);

    // Connected before the first entry is picked below, because it is that pick which fills the
    // context box.
    connect(treResults, &QTreeWidget::currentItemChanged, this, &frmRunResults::ShowContext);
    connect(cmdSaveAs, &QPushButton::clicked, this, &frmRunResults::cmdSaveAs_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRunResults::cmdClose_Click);

    resize(TwipsToPixelsX(kLoadWidth), TwipsToPixelsY(kLoadHeight));
    SetHelpSection(this, QStringLiteral("run-results"));
    // The first entry with a line is picked, so that its context shows at once.
    for (QTreeWidgetItemIterator it(treResults); *it; ++it)
        if ((*it)->data(0, kLineRole).toLongLong() > 0) {
            treResults->setCurrentItem(*it);
            break;
        }
    treResults->setFocus();
}

// The item joins the tree in its constructor, before it is made to span the columns: spanning has
// no effect on an item outside a tree.
QTreeWidgetItem* frmRunResults::addGroup(const QString& sTitle, std::size_t count) {
    auto* group = new QTreeWidgetItem(treResults);
    group->setText(0, sTitle + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'));
    group->setFirstColumnSpanned(true);
    return group;
}

// Reads the file again at each pick, so the box shows what stands there now, which may differ from
// what the run saw.
void frmRunResults::ShowContext() {
    const QTreeWidgetItem* item = treResults->currentItem();
    const QString file = item ? item->data(0, kFileRole).toString() : QString();
    const qint64 line = item ? item->data(0, kLineRole).toLongLong() : 0;
    // Cleared before the early returns below, which set no new mark; the old one must not stay
    // behind on other text.
    txtContext->setExtraSelections({});
    if (file.isEmpty() || line <= 0) {
        // A group row, or no current row, empties the box; an entry without a line shows its
        // file's path.
        txtContext->setPlainText(file.isEmpty() ? QString() : DisplayPath(file));
        return;
    }
    FileLines around;
    try {
        around = LinesAround(file, line, kContextLines, m_record.codePage);
    } catch (const VbError& e) {
        // A failed read is reported in the box itself, not in a message box, so the user can go on
        // moving through the list.
        txtContext->setPlainText(DisplayPath(file) + QStringLiteral(": ") + e.description());
        return;
    }
    // Each line with its number, as a listing shows it.
    const int width = int(QString::number(around.first + around.lines.size()).size());
    QStringList numbered;
    for (qsizetype i = 0; i < around.lines.size(); ++i)
        numbered << QStringLiteral("%1  %2").arg(around.first + i, width).arg(around.lines[i]);
    txtContext->setPlainText(numbered.join(QLatin1Char('\n')));
    const int at = int(line - around.first);
    if (at < 0 || at >= around.lines.size()) {
        txtContext->appendPlainText(QStringLiteral("(the file has no line %1 now)").arg(line));
        return;
    }
    QTextEdit::ExtraSelection marked;
    // The lines were joined with one line break each, so the block number in the box equals the
    // index.
    marked.cursor = QTextCursor(txtContext->document()->findBlockByNumber(at));
    marked.format.setBackground(palette().color(QPalette::Highlight));
    marked.format.setForeground(palette().color(QPalette::HighlightedText));
    marked.format.setProperty(QTextFormat::FullWidthSelection, true);
    txtContext->setExtraSelections({marked});
    // The cursor must move first, as centring scrolls to wherever the text cursor is.
    txtContext->setTextCursor(marked.cursor);
    txtContext->centerCursor();
}

void frmRunResults::cmdSaveAs_Click() {
    CommonDialog& dialog = Dialog1();
    dialog.DialogTitle = QStringLiteral("Save Run Results As");
    dialog.Filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    dialog.FilterIndex = 1;
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNPathMustExist;
    // Beside the files of the run, where there are any.
    const QString first = !m_record.Changes().empty()    ? m_record.Changes().front().file
                          : !m_record.NotSaved().empty() ? m_record.NotSaved().front().file
                                                         : QString();
    // A record that holds only words has no file to go by here, so the dialog starts in the home
    // folder.
    dialog.InitDir = first.isEmpty() ? QDir::homePath() : QFileInfo(first).absolutePath();
    dialog.FileName = QStringLiteral("Run Results.txt");
    // Makes Cancel arrive as an error, which the handler below tells by its number and leaves
    // without a message. A failed write reaches the same handler and is reported.
    dialog.CancelError = true;
    dialog.HelpSection = QStringLiteral("run-results");
    try {
        dialog.ShowSave();
        // The dialog is held by reference and may be used again elsewhere, so the help section is
        // taken off on success and on error alike.
        dialog.HelpSection.clear();
        WriteTextFile(dialog.FileName, m_record.Lines());
    } catch (const VbError& e) {
        dialog.HelpSection.clear();
        if (e.number() == ErrDialogCancelled)
            return;
        MsgBox(QStringLiteral("The list could not be saved.  ") + LoadStyleErrorText(e),
               vbExclamation | vbOKOnly, kTitle);
    }
}

// The queued call is tied to this window, so Qt drops it if the window is destroyed before its
// turn comes.
void frmRunResults::cmdClose_Click() {
    // Unloaded once the click is over, not from inside the button's own signal.
    QMetaObject::invokeMethod(
        this, [] { UnloadRunResults(); }, Qt::QueuedConnection);
}

void frmRunResults::keyPressEvent(QKeyEvent* event) {
    // Only Esc by itself closes the window; with a modifier it goes on to the base class like
    // other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Points into the stored record, so what it shows changes when the next run is recorded.
const RunRecord* LastRunRecord() {
    return LastRecord() ? &*LastRecord() : nullptr;
}

void SetLastRunRecord(const RunRecord& record) {
    LastRecord() = record;
    // The record is stored even when the menu entry does not exist; the entry is enabled only if
    // it is there.
    if (frmMain.mnuRunResults)
        frmMain.mnuRunResults->setEnabled(true);
}

frmRunResults* RunResultsWindow() {
    return qobject_cast<frmRunResults*>(FindChildWindow(QStringLiteral("frmRunResults")));
}

void UnloadRunResults() {
    UnloadChildWindow(QStringLiteral("frmRunResults"));
}

void ShowRunResults() {
    const RunRecord* record = LastRunRecord();
    if (!record || !frmMain.mdiArea)
        return;
    // The record pointer stays good across this, since it points at the stored copy and not into
    // the window being closed.
    UnloadRunResults();
    QMdiArea* area = frmMain.mdiArea;
    auto* form = new frmRunResults(*record, area);
    AddChildWindow(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub)
        return;
    // At its designed size where the client area has room, else as large as the area.
    const QSize client = area->viewport()->size();
    // The size is capped by the client area, then raised to the window's minimum, itself capped in
    // the same way. At 520 by 300 in an area of 400 by 600 the cap gives 400 by 300; if the
    // minimum is no larger, the window is placed at 0, 150.
    const QSize size = QSize(TwipsToPixelsX(kLoadWidth), TwipsToPixelsY(kLoadHeight))
                           .boundedTo(client)
                           .expandedTo(sub->minimumSizeHint().boundedTo(client));
    sub->resize(size);
    sub->move(std::max(0, (client.width() - size.width()) / 2),
              std::max(0, (client.height() - size.height()) / 2));
    sub->show();
    sub->raise();
    area->setActiveSubWindow(sub);
    // Asked for again, as the constructor set the focus before the form was in a visible window.
    form->treResults->setFocus();
}
