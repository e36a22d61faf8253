/*
 * Walks a text from word to word by keeping two pairs of offsets, one for the current word and one
 * for the word before it. Next() moves both pairs on, and RepeatsPrevious() compares the two
 * stretches of m_text they mark. Once Next() has returned false the current word is empty, and
 * RepeatsPrevious() is false too.
 */
#include "spellrun/word_tokenizer.h"

namespace {

bool IsApostrophe(QChar c) {
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    // Most program text is ASCII: it is told without a look at the Unicode tables.
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    return c.isLetter() || c.isDigit() || c.isMark();
}

bool HasLetter(QStringView word) {
    for (const QChar c : word)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

bool WordTokenizer::Next() {
    const QChar* text = m_text.constData();
    const qsizetype n = m_text.size();
    const bool hadWord = m_end > m_start;
    qsizetype pos = m_end;
    while (pos < n && !IsWordChar(text[pos]))
        ++pos;
    if (pos >= n) {
        m_start = m_end = n;
        return false;
    }
    // Saved only once a next word is found, so a call that fails leaves the previous pair as it
    // was.
    if (hadWord) {
        m_previousStart = m_start;
        m_previousEnd = m_end;
    }
    m_start = pos;
    // The first character taken is a word character, so text[pos - 1] below stays inside the word.
    while (pos < n) {
        if (IsWordChar(text[pos]))
            ++pos;
        else if (IsApostrophe(text[pos]) && pos + 1 < n && text[pos - 1].isLetter() &&
                 text[pos + 1].isLetter())
            ++pos;
        else
            break;
    }
    m_end = pos;
    return true;
}

bool WordTokenizer::RepeatsPrevious() const {
    if (m_previousEnd < 0 || m_end <= m_start)
        return false;
    for (qsizetype i = m_previousEnd; i < m_start; ++i)
        if (m_text[i] != QLatin1Char(' ') && m_text[i] != QLatin1Char('\t'))
            return false;
    const QStringView previous =
        QStringView(m_text).mid(m_previousStart, m_previousEnd - m_previousStart);
    return HasLetter(Word()) && Word().compare(previous, Qt::CaseInsensitive) == 0;
}
