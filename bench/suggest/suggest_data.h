#pragma once

// The cases bench_suggest scores: misspellings with the word meant, from codespell's list of
// common typos (split once and for all into a tuning and a held-out part) and from the real words
// of bench/quality's labels.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace suggest {

// A misspelling and the word its writer meant (one word, or two with a space).
struct Case {
    QString typo;
    QString intended;
};

// FNV-1a, 32 bits, of the bytes: the hash that splits and samples the pairs.
quint32 Fnv1a32(const QByteArray& bytes);

enum class Part { Tuning, HeldOut };
// Even hash of the typo's UTF-8 bytes: tuning; odd: held-out.
Part PartOf(const QString& typo);

// A line of codespell's list as a case when it is "typo->correction" with a single correction
// (no comma anywhere, so neither several corrections nor a reason) and both sides are made of
// small letters a-z and apostrophes only; otherwise nothing.
std::optional<Case> PlainCorrection(const QString& line);

// The word meant, from the note of a label: X of a note that begins "for X", up to the first
// "," or ";", trimmed; empty when the note does not begin so.
QString IntendedOfNote(const QString& note);

// True when the text is made of letters, spaces and apostrophes only (and is not empty).
bool LettersSpacesApostrophes(const QString& text);

// The pairs of codespell's list and how many lines each filter kept.
struct Pairs {
    qsizetype lines = 0;           // lines of the file, blank ones included
    qsizetype plain = 0;           // one plain correction, small letters and apostrophes only
    qsizetype typoKnown = 0;       // of those, dropped: the dictionary accepts the typo
    qsizetype intendedUnknown = 0; // dropped: the dictionary does not know the correction
    std::vector<Case> tuning;
    std::vector<Case> heldOut;
};
// Reads codespell's list at `path`, keeping the plain corrections whose typo `known` rejects and
// whose correction it accepts. A file that cannot be read gives nothing and a message in `error`.
std::optional<Pairs> ReadPairs(const QString& path,
                               const std::function<bool(const QString&)>& known, QString* error);

// The `count` cases of the part with the smallest hash of their typo (ties by the typo), in that
// order: the same sample on every run and every machine. All of them when the part is smaller.
std::vector<Case> Sample(const std::vector<Case>& part, qsizetype count);

// The real words of a labels file with the word meant, and the real ones left out.
struct LabelCases {
    qsizetype real = 0;
    qsizetype noIntended = 0;   // note does not begin "for X"
    qsizetype otherLetters = 0; // X holds a digit, a hyphen or other sign
    std::vector<Case> cases;    // in the file's order
};
// Reads the labels file (word TAB real|false TAB note; "#" comment lines). A file that cannot be
// read gives nothing and a message in `error`.
std::optional<LabelCases> ReadLabelCases(const QString& path, QString* error);

} // namespace suggest
