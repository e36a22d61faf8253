#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class WordTable;

// What is known of one candidate for a misspelt word: the numbers its rank is weighed from.
enum SuggestionFeature {
    FeatureLevel0, // how common the word is: one of these nine is 1 (see WordTable)
    FeatureLevel1,
    FeatureLevel2,
    FeatureLevel3,
    FeatureLevel4,
    FeatureLevel5,
    FeatureLevel6,
    FeatureLevel7,
    FeatureLevel8,
    FeatureUnlisted,         // a word the table does not hold (from the dictionary's own list)
    FeatureDistance,         // edits between the two (insert, delete, change, swap)
    FeatureOneEdit,          // exactly one edit
    FeatureInserts,          // letters the slip left out
    FeatureDeletes,          // letters the slip added
    FeatureChanges,          // letters the slip changed
    FeatureSwaps,            // neighbours the slip swapped
    FeatureMissedDouble,     // a doubled letter written once ("arival")
    FeatureAddedDouble,      // a letter written twice that is single ("untill")
    FeatureVowelForVowel,    // a vowel changed for another
    FeatureNeighbourKey,     // a letter changed for its neighbour on the keyboard
    FeatureFirstLetter,      // the first letter differs
    FeatureSameSound,        // the two sound alike (the same PhoneticKey)
    FeatureSoundDistance,    // edits between the keys of their sounds
    FeatureDictionaryList,   // the dictionary's own search offers it
    FeatureDictionaryRank,   // 1 / (1 + its place in the dictionary's list), 0 when not there
    FeatureTwoWords,         // two words run together ("ofthe"), split by a space or a hyphen
    FeatureLengthDifference, // letters more or fewer
    FeatureApostrophe,       // an apostrophe the slip left out ("dont")
    FeatureName,             // a word written with capitals (a name) for a word in small letters
    FeatureLastLetter,       // the last letter differs
    FeaturePossessive,       // a word's possessive ("segment's") for a slip without an apostrophe
    FeatureUses,             // log2(1 + how often English documents use it)
    FeatureUnused,           // documents never use it
    FeatureCount
};

using SuggestionFeatures = std::array<float, FeatureCount>;

// The name of each feature, as the weights file and the learning script write it.
const char* SuggestionFeatureName(int feature);

struct SuggestionCandidate {
    std::string lower;   // small letters, Latin-1; two words have a space between them
    std::string written; // as the word lists write it (a name's capitals)
    int level = -1;      // WordTable level; -1 when the table does not hold it
    int64_t uses = 0;    // how often English documents use it (both words, for two)
    int dictionaryRank = -1;
    bool twoWords = false;
    SuggestionFeatures features{};
    float score = 0;
};

// Candidates for a misspelt word and their order: words of the table one edit away, two letters
// too many, sounding alike or split in two, and the dictionary's own suggestions; each weighed
// by how common it is, how it sounds and what kind of slip leads to it. The weights were learnt
// from misspellings and the words meant (bench/suggest).
class SuggestionRanker {
public:
    explicit SuggestionRanker(const WordTable& table);

    // The candidates for the word in small letters (Latin-1) that `accepts` takes, with their
    // features, in no order. `dictionaryList` is the dictionary's own list (small letters,
    // best first), empty when it was not asked.
    std::vector<SuggestionCandidate>
    Candidates(std::string_view lower, const std::vector<std::string>& dictionaryList,
               const std::function<bool(const SuggestionCandidate&)>& accepts) const;

    // True when the candidates found without the dictionary's own search are good enough to
    // rank alone: one is a single edit away, or sounds alike and is near.
    static bool CloseEnough(const std::vector<SuggestionCandidate>& candidates);

    // Scores each candidate and orders them best first.
    static void Rank(std::vector<SuggestionCandidate>& candidates);

private:
    const WordTable& m_table;
};

// Edits between two words, an adjacent swap counting one.
int EditDistance(std::string_view a, std::string_view b);
