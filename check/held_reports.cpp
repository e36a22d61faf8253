/*
 * Put packs a report's findings into fixed-size records that point into shared tables of words and
 * suggestion lists, and Take builds the findings again from them. The tables only grow, so an
 * index stays valid as long as the object lives. Nothing here locks, so calls that put or take
 * reports must not overlap.
 */
#include "check/held_reports.h"

#include <algorithm>
#include <limits>

namespace {

// Guards the narrowing casts in Put: without it -1 would be stored as 4294967295 and come back as
// that.
bool Fits(qint64 value) {
    return value >= 0 && value <= std::numeric_limits<quint32>::max();
}

} // namespace

void HeldReports::Put(std::size_t i, FileReport report) {
    Held& held = m_reports[i];
    held.present = true;
    // All or nothing: one number out of range leaves the whole list in the report, so the findings
    // keep their order and no record mixes both forms.
    const bool fits =
        std::all_of(report.findings.begin(), report.findings.end(), [](const Finding& f) {
            return Fits(f.line) && Fits(f.column) && Fits(f.offset) && Fits(f.blanksBefore);
        });
    if (fits) {
        held.findings.reserve(report.findings.size());
        for (const Finding& f : report.findings)
            held.findings.push_back(Compact{quint32(f.line), quint32(f.column), quint32(f.offset),
                                            quint32(f.blanksBefore), textIndex(f.word),
                                            listIndex(f.suggestions), f.kind, f.repeated,
                                            f.nearWord, f.projectWord});
        report.findings = std::vector<Finding>(); // its memory let go, not only emptied
    }
    held.report = std::move(report);
}

FileReport HeldReports::Take(std::size_t i) {
    Held& held = m_reports[i];
    FileReport report = std::move(held.report);
    // No records means that the report had no findings or kept them unpacked; either way the moved
    // report is already complete.
    if (!held.findings.empty()) {
        report.findings.reserve(held.findings.size());
        for (const Compact& f : held.findings) {
            Finding finding;
            finding.line = f.line;
            finding.column = f.column;
            finding.offset = f.offset;
            finding.blanksBefore = f.blanksBefore;
            finding.word = m_texts[f.word];
            finding.suggestions = m_lists[f.suggestions];
            finding.kind = f.kind;
            finding.repeated = f.repeated;
            finding.nearWord = f.nearWord;
            finding.projectWord = f.projectWord;
            report.findings.push_back(std::move(finding));
        }
        held.findings = std::vector<Compact>();
    }
    return report;
}

// Letter case counts, so "Foo" and "foo" get separate entries and each finding gets back its exact
// spelling.
quint32 HeldReports::textIndex(const QString& sText) {
    const auto found = m_textIndex.constFind(sText);
    if (found != m_textIndex.constEnd())
        return found.value();
    const quint32 index = quint32(m_texts.size());
    m_texts.append(sText);
    m_textIndex.insert(sText, index);
    return index;
}

quint32 HeldReports::listIndex(const QStringList& list) {
    // The separator keeps lists apart that would otherwise join alike: "ab","c" and "a","bc".
    const QString key = list.join(QLatin1Char('\n'));
    const auto found = m_listIndex.constFind(key);
    if (found != m_listIndex.constEnd())
        return found.value();
    const quint32 index = quint32(m_lists.size());
    m_lists.push_back(list);
    m_listIndex.insert(key, index);
    return index;
}
