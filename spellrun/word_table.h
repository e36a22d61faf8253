#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The English words that suggestions are drawn from and ranked by, as built into the program
// from the English word lists: each word with how common it is and the key of its sound. Words
// are found by their small letters (Latin-1, one byte a letter); words that sound alike stand
// together. The table only reads the text it is given, which outlives it.
class WordTable {
public:
    // How common a word is, most common first: the words text uses most, then the size levels
    // 10, 20, 35, 40, 50, 55, 60, 70 of the lists.
    static constexpr int kLevels = 9;

    struct Word {
        std::string_view key;     // how it sounds (PhoneticKey)
        std::string_view written; // as the lists write it, capitals of a name kept
        int level = 0;            // 0 (most common) to kLevels - 1
        int64_t uses = 0;         // how often English documents use it
    };

    // The table built into the program, read on first use and shared by the whole process.
    static const WordTable& BuiltIn();

    // A table over lines "key TAB word TAB level-digit TAB uses", sorted by key.
    explicit WordTable(std::string_view lines);
    // The same table with its index made before (Index() of a table over the same lines), so that
    // it costs nothing to open; an index that does not fit the lines is made again.
    WordTable(std::string_view lines, const uint32_t* index, size_t indexWords);
    WordTable(const WordTable&) = delete;
    WordTable& operator=(const WordTable&) = delete;

    // The index as words to keep beside the lines: the count of lines, the count of slots, the
    // size of the lines' text, where each line starts and the slots.
    std::vector<uint32_t> Index() const;

    int Size() const { return int(m_lineCount); }
    Word At(int index) const;
    // The index of the word written with these small letters, or -1.
    int Find(std::string_view lower) const;
    // The indexes [first, last) of the words whose sound has this key.
    std::pair<int, int> SoundingLike(std::string_view key) const;

private:
    void makeIndex();

    std::string_view m_text;
    const uint32_t* m_lines = nullptr; // where each line starts
    size_t m_lineCount = 0;
    const uint32_t* m_slots = nullptr; // open addressing by the small letters: index + 1, 0 free
    uint32_t m_mask = 0;
    std::vector<uint32_t> m_ownLines, m_ownSlots; // an index made here
};

// Small letters of a Latin-1 word (ASCII and the accented capitals).
char LowerLatin1(char c);
std::string LowerLatin1(std::string_view word);
