/*
 * Scores suggestion lists against the words meant and prints the results as a Markdown table.
 * ScoreLists reduces each list to the rank RankOf finds and adds up counts; MarkdownTable turns
 * those counts and the measured times into one line a row.
 */
#include "suggest_score.h"

namespace suggest {
namespace {

// 1 of 8 gives "12.5 %"; a whole of 0 gives "-" instead of a division by zero.
QString Percent(qsizetype part, qsizetype whole) {
    return whole ? QString::number(100.0 * double(part) / double(whole), 'f', 1) +
                       QStringLiteral(" %")
                 : QStringLiteral("-");
}

// Three figures or so: 0.361, 9.85, 30.2.
QString Milliseconds(double seconds) {
    const double ms = seconds * 1000.0;
    return QString::number(ms, 'f', ms < 1 ? 3 : ms < 10 ? 2 : 1);
}

} // namespace

qsizetype RankOf(const QStringList& list, const QString& intended) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].compare(intended, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Score ScoreLists(const std::vector<Case>& cases, const std::vector<QStringList>& lists) {
    Score s;
    // Stops at the shorter of the two, so s.cases counts only the cases that have a list.
    for (size_t i = 0; i < cases.size() && i < lists.size(); ++i) {
        const qsizetype rank = RankOf(lists[i], cases[i].intended);
        ++s.cases;
        s.top1 += rank == 0;
        // The counts are cumulative: rank 2 adds to top3 and top5. Without rank >= 0, an absent
        // word's -1 would count as a hit.
        s.top3 += rank >= 0 && rank < 3;
        s.top5 += rank >= 0 && rank < 5;
        s.absent += rank < 0;
        s.suggestions += lists[i].size();
    }
    return s;
}

QString MarkdownTable(const std::vector<Row>& rows) {
    QString table = QStringLiteral(
        "| data set | system | cases | top-1 | top-3 | top-5 | not in list | mean list "
        "| CPU ms a word | first call ms |\n"
        "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Row& r : rows) {
        const Score& s = r.score;
        // For 5 words, a child's time is divided by 5 and an in-process one by 4; a single
        // in-process word shows its first call.
        const qsizetype n = qsizetype(r.measured.lists.size());
        // In this process the first call is left out of the mean; a child's whole run is in it.
        const double perWord =
            r.child ? (n ? r.measured.restSeconds / double(n) : 0)
                    : (n > 1 ? r.measured.restSeconds / double(n - 1) : r.measured.firstSeconds);
        // Each arg call fills the lowest markers left, so the calls must follow the order of the
        // columns.
        table += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10%11 |\n")
                     .arg(r.dataSet, r.system)
                     .arg(s.cases)
                     .arg(Percent(s.top1, s.cases), Percent(s.top3, s.cases),
                          Percent(s.top5, s.cases), Percent(s.absent, s.cases))
                     .arg(s.cases ? QString::number(double(s.suggestions) / double(s.cases), 'f', 1)
                                  : QStringLiteral("-"))
                     .arg(Milliseconds(perWord), Milliseconds(r.measured.firstSeconds),
                          r.child ? QStringLiteral(" (start-up)") : QString());
    }
    return table;
}

} // namespace suggest
