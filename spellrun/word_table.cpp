/*
 * Looks up words by spelling and by sound over one block of text, without copying the words out of
 * it. An index of line starts and hash slots is either made here or taken ready-made, and lookups
 * then read both through the same pointers. Words are decoded from their line each time they are
 * asked for, so the views handed out live only as long as the text.
 */
#include "spellrun/word_table.h"

#include <algorithm>
#include <mutex>

namespace {

// Hashes the small letters, so "The" and "the" start at the same slot. Slots in a ready-made index
// were placed by this hash, so changing it means making those indexes again.
uint32_t HashLower(std::string_view word) {
    uint32_t hash = 2166136261u;
    for (const char c : word) {
        hash ^= static_cast<unsigned char>(LowerLatin1(c));
        hash *= 16777619u;
    }
    return hash;
}

// The words before the lines' starts in an index: the counts and the text's size.
constexpr size_t kIndexHead = 3;

// Only the first word is lowered here; the second must already be in small letters.
bool SameLower(std::string_view written, std::string_view lower) {
    if (written.size() != lower.size())
        return false;
    for (size_t i = 0; i < written.size(); ++i)
        if (LowerLatin1(written[i]) != lower[i])
            return false;
    return true;
}

} // namespace

char LowerLatin1(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // 0xD7 is the multiplication sign, which has no small form. Capitals lie 32 below their small
    // letters: 0xC9 becomes 0xE9.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return char(u + 32);
    return c;
}

std::string LowerLatin1(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        c = LowerLatin1(c);
    return lower;
}

WordTable::WordTable(std::string_view lines) : m_text(lines) {
    makeIndex();
}

// An index that fits is used in place, not copied, so it must outlive the table as the text does.
WordTable::WordTable(std::string_view lines, const uint32_t* index, size_t indexWords)
    : m_text(lines) {
    // The index holds the counts of lines and slots (a power of two) and the size of the text it
    // was made for, then the lines' starts and the slots.
    const bool fits = indexWords >= kIndexHead && index[1] != 0 &&
                      (index[1] & (index[1] - 1)) == 0 && index[2] == m_text.size() &&
                      indexWords == kIndexHead + size_t(index[0]) + size_t(index[1]);
    if (!fits) {
        makeIndex();
        return;
    }
    m_lineCount = index[0];
    m_lines = index + kIndexHead;
    m_slots = m_lines + index[0];
    m_mask = index[1] - 1;
}

std::vector<uint32_t> WordTable::Index() const {
    std::vector<uint32_t> index{uint32_t(m_lineCount), m_mask + 1, uint32_t(m_text.size())};
    index.insert(index.end(), m_lines, m_lines + m_lineCount);
    index.insert(index.end(), m_slots, m_slots + m_mask + 1);
    return index;
}

void WordTable::makeIndex() {
    std::vector<uint32_t>& lines = m_ownLines;
    for (size_t at = 0; at < m_text.size();) {
        const size_t end = m_text.find('\n', at);
        const size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
        // A line holds a key, a word and a level.
        const std::string_view line = m_text.substr(at, next - at);
        if (std::count(line.begin(), line.end(), '\t') == 3)
            lines.push_back(uint32_t(at));
        at = next;
    }
    // Set before the slots are filled, because At() reads the line starts through this pointer.
    m_lines = lines.data();
    m_lineCount = lines.size();
    // At least twice as many slots as lines, as a power of two so that the mask can wrap: 5 lines
    // give 16. The free slots are what end a probe.
    uint32_t size = 1;
    while (size < m_lineCount * 2)
        size <<= 1;
    m_ownSlots.assign(size, 0);
    m_slots = m_ownSlots.data();
    m_mask = size - 1;
    for (uint32_t i = 0; i < m_lineCount; ++i) {
        const std::string_view written = At(int(i)).written;
        uint32_t slot = HashLower(written) & m_mask;
        while (m_slots[slot] != 0) {
            if (SameLower(At(int(m_slots[slot] - 1)).written, LowerLatin1(written)))
                break; // the same word twice: the first stays
            slot = (slot + 1) & m_mask;
        }
        if (m_ownSlots[slot] == 0)
            m_ownSlots[slot] = i + 1;
    }
}

WordTable::Word WordTable::At(int index) const {
    const size_t at = m_lines[size_t(index)];
    const size_t tab1 = m_text.find('\t', at);
    const size_t tab2 = m_text.find('\t', tab1 + 1);
    Word word;
    word.key = m_text.substr(at, tab1 - at);
    word.written = m_text.substr(tab1 + 1, tab2 - tab1 - 1);
    const char level = tab2 + 1 < m_text.size() ? m_text[tab2 + 1] : '0';
    word.level = std::clamp(level - '0', 0, kLevels - 1);
    // Starts past the one-digit level and its tab, and stops at the line's end; a missing count
    // leaves 0.
    for (size_t at = tab2 + 3; at < m_text.size() && m_text[at] >= '0' && m_text[at] <= '9'; ++at)
        word.uses = word.uses * 10 + (m_text[at] - '0');
    return word;
}

int WordTable::Find(std::string_view lower) const {
    if (m_lineCount == 0)
        return -1;
    uint32_t slot = HashLower(lower) & m_mask;
    // Follows the same probe order as makeIndex(), so the first free slot proves the word absent.
    while (const uint32_t held = m_slots[slot]) {
        if (SameLower(At(int(held - 1)).written, lower))
            return int(held - 1);
        slot = (slot + 1) & m_mask;
    }
    return -1;
}

// Binary search over the line starts, which relies on the lines being sorted by key: for keys A,
// B, B, C, asking for B gives {1, 3}. An unknown key gives an empty range.
std::pair<int, int> WordTable::SoundingLike(std::string_view key) const {
    const auto keyOf = [this](uint32_t at) {
        return m_text.substr(at, m_text.find('\t', at) - at);
    };
    const auto first =
        std::lower_bound(m_lines, m_lines + m_lineCount, key,
                         [&](uint32_t at, std::string_view k) { return keyOf(at) < k; });
    const auto last =
        std::upper_bound(first, m_lines + m_lineCount, key,
                         [&](std::string_view k, uint32_t at) { return k < keyOf(at); });
    return {int(first - m_lines), int(last - m_lines)};
}
