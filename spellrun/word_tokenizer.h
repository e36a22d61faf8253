#pragma once

#include <QString>
#include <QStringView>

// The words of a text, one after another. A word is a run of letters and digits (with their
// combining marks); an apostrophe between two letters stays inside it ("don't", "O'Brien"), any
// other character ends it. The tokenizer keeps the word before the current one, so that a word
// repeating it ("the the") can be told.
class WordTokenizer {
public:
    WordTokenizer() = default;
    explicit WordTokenizer(const QString& sText) : m_text(sText) {}

    // Moves to the next word; false when the text holds no more (the current word is then none).
    bool Next();

    // The text as it was given.
    const QString& Text() const { return m_text; }
    // The current word and where it stands in the text (0-based; End is one past its last
    // character).
    QStringView Word() const { return QStringView(m_text).mid(m_start, m_end - m_start); }
    qsizetype Start() const { return m_start; }
    qsizetype End() const { return m_end; }
    // True when nothing is left after the current word, not even blanks or punctuation.
    bool AtEnd() const { return m_end >= m_text.size(); }

    // Where the word before the current one ends (-1 when there is none): the blanks between
    // them start there.
    qsizetype PreviousEnd() const { return m_previousEnd; }
    // True when the current word repeats the word before it, in any case, with only spaces and
    // tabs between ("the the", "The the"); a word without a letter ("10 10") is no repeat.
    bool RepeatsPrevious() const;

private:
    QString m_text;
    qsizetype m_start = 0;
    qsizetype m_end = 0; // where the next word is looked for
    qsizetype m_previousStart = -1;
    qsizetype m_previousEnd = -1;
};
