/*
 * Turns two text files into cases of a typo and the word meant. Pairs pass a line pattern and then
 * the caller's dictionary test, and the hash of the typo alone decides their part and their place
 * in a sample. Labels pass through the note parser instead and are left unsplit for the caller.
 */
#include "suggest_data.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace suggest {

// The product wraps modulo 2^32, as unsigned arithmetic does. Any change to the result moves pairs
// between the tuning and held-out parts.
quint32 Fnv1a32(const QByteArray& bytes) {
    quint32 hash = 2166136261u;
    for (const char c : bytes) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between machines.
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

Part PartOf(const QString& typo) {
    return Fnv1a32(typo.toUtf8()) % 2 == 0 ? Part::Tuning : Part::HeldOut;
}

// "teh->the" gives a case; "teh->the, then" does not, as the pattern must match the whole trimmed
// line.
std::optional<Case> PlainCorrection(const QString& line) {
    static const QRegularExpression plain(QStringLiteral("^([a-z']+)->([a-z']+)$"));
    const QRegularExpressionMatch match = plain.match(line.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return Case{match.captured(1), match.captured(2)};
}

// "for the, not then" gives "the". A bare "for" gives nothing, since trimming removes the space
// the test needs.
QString IntendedOfNote(const QString& note) {
    const QString trimmed = note.trimmed();
    if (!trimmed.startsWith(QLatin1String("for ")))
        return QString();
    static const QRegularExpression end(QStringLiteral("[,;]"));
    return trimmed.mid(4).section(end, 0, 0).trimmed();
}

bool LettersSpacesApostrophes(const QString& text) {
    // all_of is true for an empty range, hence the separate test.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetter() || c == QLatin1Char(' ') || c == QLatin1Char('\'');
    });
}

std::optional<Pairs> ReadPairs(const QString& path,
                               const std::function<bool(const QString&)>& known, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    Pairs pairs;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // A file ending in a line break has no line after it.
    pairs.lines = lines.size() - (lines.last().isEmpty() ? 1 : 0);
    for (const QByteArray& line : lines) {
        const std::optional<Case> pair = PlainCorrection(QString::fromUtf8(line));
        if (!pair)
            continue;
        ++pairs.plain;
        // The typo is tested first, so a pair failing both tests counts only under typoKnown. Thus
        // plain equals typoKnown, intendedUnknown and the sizes of both parts added up.
        if (known(pair->typo))
            ++pairs.typoKnown;
        else if (!known(pair->intended))
            ++pairs.intendedUnknown;
        else
            (PartOf(pair->typo) == Part::Tuning ? pairs.tuning : pairs.heldOut).push_back(*pair);
    }
    return pairs;
}

std::vector<Case> Sample(const std::vector<Case>& part, qsizetype count) {
    std::vector<std::pair<quint32, Case>> hashed;
    hashed.reserve(part.size());
    for (const Case& c : part)
        hashed.emplace_back(Fnv1a32(c.typo.toUtf8()), c);
    // Comparing typos on equal hashes keeps the order independent of the file's.
    std::sort(hashed.begin(), hashed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.typo < b.second.typo;
    });
    std::vector<Case> sample;
    for (const auto& [hash, c] : hashed) {
        if (qsizetype(sample.size()) >= count)
            break;
        sample.push_back(c);
    }
    return sample;
}

std::optional<LabelCases> ReadLabelCases(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    LabelCases labels;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2 || fields[1].trimmed() != QLatin1String("real"))
            continue;
        ++labels.real;
        // value(2) is empty for a line without a note, which then counts under noIntended.
        const QString intended = IntendedOfNote(fields.value(2));
        if (intended.isEmpty())
            ++labels.noIntended;
        else if (!LettersSpacesApostrophes(intended))
            ++labels.otherLetters;
        else
            labels.cases.push_back({fields[0].trimmed(), intended});
    }
    return labels;
}

} // namespace suggest
