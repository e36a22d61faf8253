/*
 * Finds likely corrections for a misspelt word, describes each by numeric features and orders them
 * by a weighted sum. Candidates searches the word table by edits, by sound and by splitting the
 * word, then adds the dictionary's own list; one map keyed by lower-case text keeps a word found
 * in several ways as one candidate. Those the caller accepts get their features, many of them from
 * CountEdits. CloseEnough and Rank read these features, so they need candidates that have been
 * through that step; Rank alone sets the score.
 */
#include "spellrun/suggestion_ranker.h"

#include "spellrun/phonetic_key.h"
#include "spellrun/suggestion_weights.h"
#include "spellrun/word_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {

// The apostrophe is among the letters tried, so "dont" reaches "don't" with one insertion.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz'";
// The sounds a PhoneticKey is written with.
constexpr std::string_view kSounds = "0ABFHJKLMNPRSTWXY";
// Words sounding alike are many for a short key; past this many the sound finds nothing useful.
constexpr int kMostSoundingAlike = 3000;

// SuggestionFeatureName indexes this list by feature number, so the names must stand in the order
// of the feature constants. A name too many does not compile, but one too few leaves a null
// pointer at the end.
constexpr const char* kFeatureNames[FeatureCount] = {
    "level0",          "level1",         "level2",
    "level3",          "level4",         "level5",
    "level6",          "level7",         "level8",
    "unlisted",        "distance",       "one_edit",
    "inserts",         "deletes",        "changes",
    "swaps",           "missed_double",  "added_double",
    "vowel_for_vowel", "neighbour_key",  "first_letter",
    "same_sound",      "sound_distance", "dictionary_list",
    "dictionary_rank", "two_words",      "length_difference",
    "apostrophe",      "name",           "last_letter",
    "possessive",      "uses",           "unused"};

bool IsVowel(char c) {
    // With y counted, "gipsy" for "gypsy" is a vowel put for a vowel.
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// Where a letter lies on the keyboard: its row, and its place along the row (rows are staggered).
bool KeyPlace(char c, int* row, double* x) {
    static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    for (int r = 0; r < 3; ++r) {
        // Each row is shifted half a key to the right of the one above: w lies at 1.0, s at 1.5
        // and x at 2.0. Characters outside the three rows, such as the apostrophe, have no place
        // and give false.
        const size_t at = kRows[r].find(c);
        if (at != std::string_view::npos) {
            *row = r;
            *x = double(at) + 0.5 * r;
            return true;
        }
    }
    return false;
}

bool NeighbourKeys(char a, char b) {
    int ra = 0, rb = 0;
    double xa = 0, xb = 0;
    if (!KeyPlace(a, &ra, &xa) || !KeyPlace(b, &rb, &xb))
        return false;
    // For example w (row 0, 1.0) and s (row 1, 1.5) are neighbours, while w and d (row 1, 2.5) are
    // not, being 1.5 apart.
    return std::abs(ra - rb) <= 1 && std::abs(xa - xb) <= 1.0;
}

bool HasCapital(std::string_view written) {
    return std::any_of(written.begin(), written.end(), [](char c) { return LowerLatin1(c) != c; });
}

// The edits that turn the slip into the candidate, counted by kind, along one cheapest way.
void CountEdits(std::string_view slip, std::string_view word, SuggestionFeatures& f) {
    const size_t n = slip.size(), m = word.size();
    // Cell (i, j) holds the fewest edits between the first i letters of the slip and the first j
    // of the word, so the last cell is the whole distance.
    std::vector<int> d((n + 1) * (m + 1));
    const auto at = [&](size_t i, size_t j) -> int& { return d[i * (m + 1) + j]; };
    for (size_t i = 0; i <= n; ++i)
        at(i, 0) = int(i);
    for (size_t j = 0; j <= m; ++j)
        at(0, j) = int(j);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            int best = std::min(at(i - 1, j) + 1, at(i, j - 1) + 1);
            best = std::min(best, at(i - 1, j - 1) + (slip[i - 1] == word[j - 1] ? 0 : 1));
            // Two letters swapped side by side cost one edit, so "hte" is 1 away from "the" and
            // not 2.
            if (i > 1 && j > 1 && slip[i - 1] == word[j - 2] && slip[i - 2] == word[j - 1])
                best = std::min(best, at(i - 2, j - 2) + 1);
            at(i, j) = best;
        }
    f[FeatureDistance] = float(at(n, m));
    f[FeatureOneEdit] = at(n, m) == 1 ? 1.f : 0.f;
    // Walks back from the last cell to the first and counts one edit for each step that cost
    // something. Where several ways are equally cheap, the order of the tests decides the kind:
    // match, swap, change, deletion, insertion. The counts are added to `f`, which must therefore
    // arrive zeroed.
    size_t i = n, j = m;
    while (i > 0 || j > 0) {
        const int here = at(i, j);
        if (i > 0 && j > 0 && slip[i - 1] == word[j - 1] && here == at(i - 1, j - 1)) {
            --i, --j;
        } else if (i > 1 && j > 1 && slip[i - 1] == word[j - 2] && slip[i - 2] == word[j - 1] &&
                   here == at(i - 2, j - 2) + 1) {
            f[FeatureSwaps] += 1;
            i -= 2, j -= 2;
        } else if (i > 0 && j > 0 && here == at(i - 1, j - 1) + 1) {
            const char s = slip[i - 1], w = word[j - 1];
            f[FeatureChanges] += 1;
            if (IsVowel(s) && IsVowel(w))
                f[FeatureVowelForVowel] += 1;
            if (NeighbourKeys(s, w))
                f[FeatureNeighbourKey] += 1;
            --i, --j;
        } else if (i > 0 && here == at(i - 1, j) + 1) {
            const char s = slip[i - 1];
            f[FeatureDeletes] += 1;
            // Looks at both sides in the slip: dropping one c of "accross" to reach "across" is a
            // letter wrongly doubled.
            if ((i > 1 && slip[i - 2] == s) || (i < n && slip[i] == s))
                f[FeatureAddedDouble] += 1;
            --i;
        } else {
            // The tests above fail only when an insertion is the step taken, so j is above zero
            // here. The neighbours are looked at in the word: "acommodate" lacks one c of the pair
            // in "accommodate".
            const char w = word[j - 1];
            f[FeatureInserts] += 1;
            if ((j > 1 && word[j - 2] == w) || (j < m && word[j] == w))
                f[FeatureMissedDouble] += 1;
            if (w == '\'')
                f[FeatureApostrophe] += 1;
            --j;
        }
    }
}

} // namespace

const char* SuggestionFeatureName(int feature) {
    return feature >= 0 && feature < FeatureCount ? kFeatureNames[feature] : "";
}

// Also used on phonetic keys, where each character is a sound and the result is the number of
// sounds apart.
int EditDistance(std::string_view a, std::string_view b) {
    SuggestionFeatures f{};
    CountEdits(a, b, f);
    return int(f[FeatureDistance]);
}

SuggestionRanker::SuggestionRanker(const WordTable& table) : m_table(table) {}

std::vector<SuggestionCandidate>
SuggestionRanker::Candidates(std::string_view lower, const std::vector<std::string>& dictionaryList,
                             const std::function<bool(const SuggestionCandidate&)>& accepts) const {
    std::unordered_map<std::string, SuggestionCandidate> found;
    const auto addIndex = [&](int index) -> SuggestionCandidate* {
        const WordTable::Word word = m_table.At(index);
        std::string candidateLower = LowerLatin1(word.written);
        if (candidateLower == lower)
            return nullptr;
        // The first search to find a word fills in its data, and later finds leave it alone. The
        // word typed is never its own suggestion.
        auto [it, added] = found.try_emplace(candidateLower);
        if (added) {
            it->second.lower = std::move(candidateLower);
            it->second.written = std::string(word.written);
            it->second.level = word.level;
            it->second.uses = word.uses;
        }
        return &it->second;
    };
    const auto addWord = [&](const std::string& s) {
        const int index = m_table.Find(s);
        if (index >= 0)
            addIndex(index);
    };

    const size_t n = lower.size();
    std::string edit;
    // One edit: a letter left out, added, changed, or two swapped.
    for (size_t i = 0; i < n; ++i) {
        edit.assign(lower).erase(i, 1);
        addWord(edit);
        // Two letters too many.
        for (size_t k = i; k + 1 < n; ++k) {
            // `edit` already lacks letter i, so erasing at k takes out letter k + 1 of the
            // original. Starting k at i visits each pair of letters once.
            std::string twice = edit;
            addWord(twice.erase(k, 1));
        }
        if (i + 1 < n) {
            edit.assign(lower);
            std::swap(edit[i], edit[i + 1]);
            addWord(edit);
        }
        for (const char c : kAlphabet) {
            if (c == lower[i])
                continue;
            edit.assign(lower);
            edit[i] = c;
            addWord(edit);
        }
    }
    // Runs to n inclusive, so that a letter missing at the end is found too.
    for (size_t i = 0; i <= n; ++i)
        for (const char c : kAlphabet) {
            edit.assign(lower).insert(i, 1, c);
            addWord(edit);
        }
    // Slips made by ear: the words that sound alike, or nearly (one sound apart), and are near
    // enough in their letters.
    const std::string key = PhoneticKey(lower);
    // The limit is 2 edits for words of up to five letters and 3 from six letters on.
    const int most = std::min(3, std::max(2, int(n) / 2));
    const auto addSoundingLike = [&](std::string_view soundKey) {
        const auto [first, last] = m_table.SoundingLike(soundKey);
        if (last - first > kMostSoundingAlike)
            return;
        for (int index = first; index < last; ++index) {
            const WordTable::Word word = m_table.At(index);
            // Each letter of difference in length costs at least one edit, so this cheap test
            // rules words out before the full distance is worked out.
            if (std::abs(int(word.written.size()) - int(n)) > most)
                continue;
            if (EditDistance(lower, LowerLatin1(word.written)) <= most)
                addIndex(index);
        }
    };
    addSoundingLike(key);
    // In a key of one or two sounds, a changed sound leaves too little to go by, so only the exact
    // key is tried.
    if (key.size() >= 3) {
        std::string near;
        // The last round, with i at the end of the key, only adds a sound there; there is none
        // left to drop or change.
        for (size_t i = 0; i <= key.size(); ++i) {
            if (i < key.size()) {
                addSoundingLike(near.assign(key).erase(i, 1));
                for (const char c : kSounds)
                    if (c != key[i]) {
                        near.assign(key)[i] = c;
                        addSoundingLike(near);
                    }
            }
            for (const char c : kSounds)
                addSoundingLike(near.assign(key).insert(i, 1, c));
        }
    }
    // Two words run together.
    for (size_t i = 1; i < n; ++i) {
        const std::string left(lower.substr(0, i)), right(lower.substr(i));
        // A single letter may stand first only as "a" or "i", and never second: "alot" can give "a
        // lot", but no split leaves one letter at the end.
        if ((left.size() == 1 && left != "a" && left != "i") || right.size() == 1)
            continue;
        const int l = m_table.Find(left), r = m_table.Find(right);
        if (l < 0 || r < 0)
            continue;
        // Run together are common words; short ones are the most common of all ("of", "to").
        const WordTable::Word lw = m_table.At(l), rw = m_table.At(r);
        // A lower level means a more common word. Up to three letters need level 3 or below,
        // longer words level 6 or below, and both halves must pass.
        const auto common = [](const WordTable::Word& w) {
            return w.level <= (w.written.size() <= 3 ? 3 : 6);
        };
        if (!common(lw) || !common(rw))
            continue;
        SuggestionCandidate& c = found[left + ' ' + right];
        c.lower = left + ' ' + right;
        c.written = std::string(lw.written) + ' ' + std::string(rw.written);
        // The pair is as rare as its rarer half: levels 1 and 5 give 5.
        c.level = std::max(lw.level, rw.level);
        c.uses = lw.uses + rw.uses;
        c.twoWords = true;
    }
    // The dictionary's own list.
    for (size_t rank = 0; rank < dictionaryList.size(); ++rank) {
        const std::string& written = dictionaryList[rank];
        std::string candidateLower = LowerLatin1(written);
        if (candidateLower == lower)
            continue;
        // A word the searches above have found keeps its data and only gains a rank here. A new
        // one takes level and uses from the table, or -1 and 0 when it is not there.
        auto [it, added] = found.try_emplace(candidateLower);
        SuggestionCandidate& c = it->second;
        if (added) {
            c.lower = std::move(candidateLower);
            c.written = written;
            const int index = m_table.Find(c.lower);
            c.level = index >= 0 ? m_table.At(index).level : -1;
            c.uses = index >= 0 ? m_table.At(index).uses : 0;
            c.twoWords = c.lower.find_first_of(" -") != std::string::npos;
        }
        // When spellings differ only in capitals they share one entry, which keeps the better,
        // earlier rank.
        if (c.dictionaryRank < 0)
            c.dictionaryRank = int(rank);
    }

    std::vector<SuggestionCandidate> candidates;
    candidates.reserve(found.size());
    for (auto& [unused, c] : found) {
        // Called before the features are worked out, so `accepts` can go by the text, level, uses
        // and rank, but not by features or score.
        if (!accepts(c))
            continue;
        SuggestionFeatures& f = c.features;
        f = {};
        // Exactly one of the level features or "unlisted" is set. The sum needs the level
        // constants to follow one another from FeatureLevel0.
        f[c.level >= 0 ? FeatureLevel0 + c.level : FeatureUnlisted] = 1;
        CountEdits(lower, c.lower, f);
        // The first letter is rarely wrong, unless swapped with the second ("hte").
        const bool firstSwapped =
            n > 1 && c.lower.size() > 1 && c.lower[0] == lower[1] && c.lower[1] == lower[0];
        // A value of 1 marks a difference, not a match; the last letter below works the same way.
        f[FeatureFirstLetter] =
            !c.lower.empty() && n > 0 && c.lower[0] != lower[0] && !firstSwapped ? 1.f : 0.f;
        f[FeatureLastLetter] =
            !c.lower.empty() && n > 0 && c.lower.back() != lower.back() ? 1.f : 0.f;
        const std::string candidateKey = PhoneticKey(c.lower);
        f[FeatureSameSound] = candidateKey == key ? 1.f : 0.f;
        f[FeatureSoundDistance] = float(EditDistance(key, candidateKey));
        f[FeatureDictionaryList] = c.dictionaryRank >= 0 ? 1.f : 0.f;
        // Falls with the place in the list: the first gives 1, the second 0.5, the fourth 0.25,
        // and a word not listed 0.
        f[FeatureDictionaryRank] = c.dictionaryRank >= 0 ? 1.f / float(1 + c.dictionaryRank) : 0.f;
        f[FeatureTwoWords] = c.twoWords ? 1.f : 0.f;
        f[FeatureLengthDifference] = float(std::abs(int(c.lower.size()) - int(n)));
        f[FeatureName] = HasCapital(c.written) ? 1.f : 0.f;
        const bool possessive =
            c.lower.size() > 2 && c.lower.compare(c.lower.size() - 2, 2, "'s") == 0;
        // The logarithm flattens large counts: 0 uses give 0, 7 give 3 and 1023 give 10.
        f[FeatureUses] = float(std::log2(1.0 + double(c.uses)));
        f[FeatureUnused] = c.uses == 0 ? 1.f : 0.f;
        // Set only when the slip has no apostrophe itself, as with "dogs" and the candidate
        // "dog's".
        f[FeaturePossessive] = possessive && lower.find('\'') == std::string_view::npos ? 1.f : 0.f;
        candidates.push_back(std::move(c));
    }
    return candidates;
}

bool SuggestionRanker::CloseEnough(const std::vector<SuggestionCandidate>& candidates) {
    // One candidate is enough: one edit away, or two when it also sounds the same. An empty list
    // gives false.
    return std::any_of(candidates.begin(), candidates.end(), [](const SuggestionCandidate& c) {
        return c.features[FeatureDistance] <= 1 ||
               (c.features[FeatureSameSound] > 0 && c.features[FeatureDistance] <= 2);
    });
}

void SuggestionRanker::Rank(std::vector<SuggestionCandidate>& candidates) {
    for (SuggestionCandidate& c : candidates) {
        float score = 0;
        // Weights and features are paired by position, so a feature added or moved needs its
        // weight at the same place.
        for (int i = 0; i < FeatureCount; ++i)
            score += kSuggestionWeights[size_t(i)] * c.features[size_t(i)];
        c.score = score;
    }
    // Candidates come out of an unordered map in no fixed order. Since each has its own lower-case
    // text, comparing it on equal scores gives the same order every time.
    std::sort(candidates.begin(), candidates.end(),
              [](const SuggestionCandidate& a, const SuggestionCandidate& b) {
                  if (a.score != b.score)
                      return a.score > b.score;
                  return a.lower < b.lower;
              });
}
