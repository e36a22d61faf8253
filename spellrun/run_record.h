#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A correction that a run made: where, and the text before and after it.
struct RunChange {
    QString file;    // the file as the run names it
    qint64 line = 0; // 1-based
    QString before;
    QString after; // empty when the text was deleted
};

// How a word was kept beyond the place it was met.
enum class KeptAs { IgnoredAll, IgnoredInProject, Added, AddedToWordList };

// A word kept so, and where it was first met.
struct RunWord {
    KeptAs how = KeptAs::IgnoredAll;
    QString word;
    QString file;
    qint64 line = 0;
};

// A file of the run that was not saved, and why.
struct RunFileNote {
    QString file;
    QString reason;
};

// What a run did, for the user to go through afterwards (Run Results, its text, the log): every
// change with its file and line, every word ignored or added for longer than one occurrence, and
// every file that was not saved, with the reason.
class RunRecord {
public:
    // The corrections of one piece of a line, from its text as read and as the run left it: each
    // stretch of words that differs is one change. A stretch that only vanished takes the word
    // before it (or after it) along, so that a deleted repeat reads "the the" to "the".
    void NotePiece(const QString& sFile, qint64 line, const QString& sBefore,
                   const QString& sAfter);
    // A word kept; the same word kept the same way is noted once.
    void NoteWord(KeptAs how, const QString& sWord, const QString& sFile, qint64 line);
    // A file not saved; its changes stay in the record, marked as not written.
    void NoteNotSaved(const QString& sFile, const QString& sReason);

    const std::vector<RunChange>& Changes() const { return m_changes; }
    const std::vector<RunWord>& Words() const { return m_words; }
    const std::vector<RunFileNote>& NotSaved() const { return m_notSaved; }
    // True when the file's changes were not written.
    bool IsNotSaved(const QString& sFile) const;
    bool Empty() const { return m_changes.empty() && m_words.empty() && m_notSaved.empty(); }

    // The record as text, the activity log's way: "Run Results: ", then one line an entry
    // ("Changed: ", "Ignored for this run: ", ..., "Not saved: "), paths as the disk names them.
    QStringList Lines() const;

    // The run's code page option, with which its files are read back.
    QString codePage;

private:
    std::vector<RunChange> m_changes;
    std::vector<RunWord> m_words;
    std::vector<RunFileNote> m_notSaved;
};

// What a kept word is called in the record ("Ignored for this run", "Added to the custom
// dictionary", ...).
QString KeptAsText(KeptAs how);

// The stretches of two texts that differ, word by word: pairs of (before, after), blanks at
// their ends left out, in order.
std::vector<std::pair<QString, QString>> ChangedStretches(const QString& sBefore,
                                                          const QString& sAfter);

// Some lines of a file: the number of the first, and the lines.
struct FileLines {
    qint64 first = 1;
    QStringList lines;
};
// The lines of a file around its line `line` (1-based), at most `radius` on each side, read with
// the code page option sCodePage as a run reads them; fewer near its ends. Throws VbError when the
// file cannot be read.
FileLines LinesAround(const QString& sFile, qint64 line, int radius, const QString& sCodePage);
