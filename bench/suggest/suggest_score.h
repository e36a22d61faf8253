#pragma once

// How well a suggester's lists name the word meant, and the table that shows it.

#include "suggest_data.h"
#include "suggest_systems.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace suggest {

// The place (0 first) of the word meant in the list, letter case aside, or -1. A word meant of
// two words matches only a suggestion that writes them with a space between.
qsizetype RankOf(const QStringList& list, const QString& intended);

struct Score {
    qsizetype cases = 0;
    qsizetype top1 = 0;
    qsizetype top3 = 0;
    qsizetype top5 = 0;
    qsizetype absent = 0; // not anywhere in the list
    qsizetype suggestions = 0;
};
// The score of the lists, one for each case in order.
Score ScoreLists(const std::vector<Case>& cases, const std::vector<QStringList>& lists);

// One line of the table: a suggester over a data set.
struct Row {
    QString dataSet;
    QString system;
    Score score;
    Measured measured;
    bool child = false; // a process of its own: its time includes its start-up
};
// The table in Markdown, to paste into a README: top-1, top-3, top-5 and "not in list" in percent
// of the cases, the mean length of the lists, processor milliseconds a word and for the first call
// (a child's start-up).
QString MarkdownTable(const std::vector<Row>& rows);

} // namespace suggest
