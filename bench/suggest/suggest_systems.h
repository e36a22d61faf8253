#pragma once

// The suggesters measured, each given the same words in the same order: one in this process,
// called word by word, or aspell, one child process fed every word on its own line.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace suggest {

// The lists one suggester gave, one a word, and the processor time they cost.
struct Measured {
    std::vector<QStringList> lists;
    double firstSeconds = 0; // the first call alone, or a child's start-up on no input
    double restSeconds = 0;  // the calls after the first; a child's whole run
    qsizetype accepted = 0;  // words the suggester took as right (aspell's "*")
};

// Calls `suggest` for each word in turn, timing each call with getrusage(RUSAGE_SELF), so that
// nothing but the calls is counted. `progress` (may be empty) hears the count of words done.
Measured MeasureInProcess(const std::function<QStringList(const QString&)>& suggest,
                          const QStringList& words, const std::function<void(qsizetype)>& progress);

// The lists of aspell's answers to `words` lines of its pipe mode (`aspell -a`): after the
// version line, for each line a block of answer lines ended by an empty line; the first "&" line
// of a block gives the list, "#" an empty one, a block without either (only "*") means the word
// is right. Nothing, and a message in `error`, when the blocks do not match the lines.
std::optional<Measured> ParseAspellAnswers(const QByteArray& out, qsizetype words, QString* error);

// Runs `aspell -a -l en_US --sug-mode=MODE` once over the words, each a line starting with "^"
// (so that none is read as a command), and once over no input for its start-up. The time is the
// children's processor time from getrusage(RUSAGE_CHILDREN) before and after each run, the
// start-up included. Nothing, and a message in `error`, when aspell fails.
std::optional<Measured> MeasureAspell(const QString& mode, const QStringList& words,
                                      QString* error);

} // namespace suggest
