#pragma once

#include "check/check_file.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// The reports of a check held until every file has been read (a project's names are known only
// then), kept small: a finding takes a few numbers, and each distinct word and list of
// suggestions is kept once for all the files. A project of thousands of files is held in about
// the memory of its findings' numbers.
class HeldReports {
public:
    // Room for the reports of `count` files, put in any order.
    explicit HeldReports(std::size_t count) : m_reports(count) {}
    void Put(std::size_t i, FileReport report);
    std::size_t Size() const { return m_reports.size(); }
    bool Has(std::size_t i) const { return m_reports[i].present; }
    // The report put i-th, as it was put; what held it is let go.
    FileReport Take(std::size_t i);

private:
    struct Compact {
        quint32 line;
        quint32 column;
        quint32 offset;
        quint32 blanksBefore;
        quint32 word;        // into m_texts
        quint32 suggestions; // into m_lists
        PieceKind kind;
        bool repeated;
        bool nearWord;
        bool projectWord;
    };
    struct Held {
        FileReport report; // without its findings, unless one does not fit the numbers above
        std::vector<Compact> findings;
        bool present = false;
    };
    quint32 textIndex(const QString& sText);
    quint32 listIndex(const QStringList& list);

    std::vector<Held> m_reports;
    QStringList m_texts;
    QHash<QString, quint32> m_textIndex;
    std::vector<QStringList> m_lists;
    QHash<QString, quint32> m_listIndex; // by the list joined with "\n"
};
