#include "spellrun/dictionary_backend.h"

#include "spellrun/compiled_dictionary.h"
#include "spellrun/dictionaries.h"
#include "spellrun/suggestion_ranker.h"
#include "spellrun/word_table.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The remembered lookups are dropped when they grow past this, so memory stays bounded.
constexpr qsizetype kMaxKnownWords = 200'000;
constexpr qsizetype kMaxSuggestedWords = 20'000;
// More suggestions than a list shows at once help nobody.
constexpr int kMostSuggestions = 15;

// The slip's letter case carried onto a suggestion: "Recieve" gives "Receive", "RECIEVE"
// "RECEIVE"; a word in small letters takes the suggestion as the dictionary writes it.
QString InCaseOf(const QString& sSlip, const QString& sSuggestion) {
    bool anyLetter = false, allUpper = true;
    for (const QChar c : sSlip) {
        if (c.isLetter()) {
            anyLetter = true;
            allUpper = allUpper && c.isUpper();
        }
    }
    if (anyLetter && allUpper && sSlip.size() > 1)
        return sSuggestion.toUpper();
    if (!sSlip.isEmpty() && sSlip[0].isUpper() && !sSuggestion.isEmpty()) {
        QString capitalised = sSuggestion;
        capitalised[0] = capitalised[0].toUpper();
        return capitalised;
    }
    return sSuggestion;
}

// The shortest word of a name run together, and the endings that are no word of one ("skip" and
// "able" make a slip, "skipable", not a name).
constexpr qsizetype kMinRunTogetherPart = 4;
constexpr const char* kEndings[] = {"able", "ably", "ally", "ance", "ding", "ence", "ible",
                                    "less", "ment", "ness", "ship", "ting", "ward", "wise"};

// The table's level of a word in small letters, as the lists write it; -1 when it has none.
int PlainLevel(std::string_view lower) {
    const int index = WordTable::BuiltIn().Find(lower);
    if (index < 0)
        return -1;
    const WordTable::Word word = WordTable::BuiltIn().At(index);
    return word.written == lower ? word.level : -1;
}

} // namespace

DictionaryBackend::DictionaryBackend() : m_mainFile(DefaultMainDictionary()) {}

DictionaryBackend::~DictionaryBackend() = default;

QString DictionaryBackend::DefaultMainDictionary() {
    return QStringLiteral("/usr/share/hunspell/en_US");
}

void DictionaryBackend::SetMainFile(const QString& sPath) {
    if (sPath == m_mainFile && m_table)
        return; // loaded already
    m_mainFile = sPath;
    m_english = QFileInfo(sPath).fileName().startsWith(QLatin1String("en"), Qt::CaseInsensitive);
    forget();
}

void DictionaryBackend::forget() {
    m_table.reset();
    m_loaded.reset();
    m_known.clear();
    m_nearCommon.clear();
    m_runTogether.clear();
    m_near.clear();
    m_suggested.clear();
}

void DictionaryBackend::SetAddedFiles(const QStringList& paths) {
    if (paths == m_addedFiles)
        return;
    m_addedFiles = paths;
    forget(); // loaded again with the main one
}

void DictionaryBackend::SetWordListFiles(const QStringList& paths) {
    if (paths == m_wordListFiles)
        return;
    m_wordListFiles = paths;
    // The lists are read into the table; a listed word may now be suggested.
    const std::shared_ptr<const Dictionaries> loaded = m_loaded;
    forget();
    m_loaded = loaded;
}

void DictionaryBackend::Load() {
    if (!m_table)
        m_table = CompiledDictionary::For(m_mainFile, m_addedFiles, m_wordListFiles);
}

const Dictionaries& DictionaryBackend::hunspell() {
    if (!m_loaded)
        m_loaded = Dictionaries::For(m_mainFile, m_addedFiles);
    return *m_loaded;
}

const QSet<int>& DictionaryBackend::Scripts() const {
    return m_table ? m_table->Scripts() : m_noScripts;
}

bool DictionaryBackend::Knows(const QString& sWord) {
    Load();
    if (m_table->Knows(sWord))
        return true;
    // A word of letters the table does not hold is unknown; only a compound, a number or a
    // converted letter needs Hunspell.
    if (m_table->Final(sWord))
        return false;
    const auto known = m_known.constFind(sWord);
    if (known != m_known.constEnd())
        return known.value();
    const bool found = hunspell().InMain(sWord) || hunspell().InAdded(sWord);
    if (m_known.size() >= kMaxKnownWords)
        m_known.clear();
    m_known.insert(sWord, found);
    return found;
}

bool DictionaryBackend::InWordLists(const QString& sWord) {
    Load();
    return m_table->InWordLists(sWord);
}

QStringList DictionaryBackend::Suggest(const QString& sWord) {
    // A misspelling comes back many times in a project, and the dictionary's search is slow:
    // each distinct word is searched once for as long as the dictionaries stay.
    const auto found = m_suggested.constFind(sWord);
    if (found != m_suggested.constEnd())
        return found.value();
    QStringList suggestions = ranked(sWord);
    if (m_suggested.size() >= kMaxSuggestedWords)
        m_suggested.clear();
    m_suggested.insert(sWord, suggestions);
    return suggestions;
}

bool DictionaryBackend::RanksSuggestions(const QString& sWord) const {
    // The word table is English and one byte a letter: other words get the dictionary's list.
    return English() && !sWord.isEmpty() && QString::fromLatin1(sWord.toLatin1()) == sWord;
}

std::vector<SuggestionCandidate>
DictionaryBackend::candidates(const QString& sWord,
                              const std::vector<std::string>& dictionaryList) {
    const QByteArray latin1 = sWord.toLatin1();
    const std::string lower =
        LowerLatin1(std::string_view(latin1.constData(), size_t(latin1.size())));
    // Only what the dictionaries and word lists take is offered, so a change is never flagged.
    const auto accepts = [this](const SuggestionCandidate& candidate) {
        const QStringList words = QString::fromLatin1(candidate.written).split(QLatin1Char(' '));
        return std::all_of(words.begin(), words.end(),
                           [this](const QString& w) { return Knows(w); });
    };
    return SuggestionRanker(WordTable::BuiltIn()).Candidates(lower, dictionaryList, accepts);
}

std::vector<SuggestionCandidate> DictionaryBackend::SuggestionCandidates(const QString& sWord) {
    std::vector<SuggestionCandidate> found = candidates(sWord, {});
    // The dictionary's own search is slow: it is asked when the table offers nothing near.
    if (SuggestionRanker::CloseEnough(found))
        return found;
    std::vector<std::string> dictionaryList;
    for (const QString& suggestion : hunspell().Suggest(sWord)) {
        const QByteArray bytes = suggestion.toLatin1();
        if (QString::fromLatin1(bytes) == suggestion)
            dictionaryList.push_back(bytes.toStdString());
    }
    return candidates(sWord, dictionaryList);
}

bool DictionaryBackend::CommonEnglishWord(const QString& sWord) const {
    if (!RanksSuggestions(sWord))
        return false;
    const QByteArray latin1 = sWord.toLatin1();
    const int index = WordTable::BuiltIn().Find(
        LowerLatin1(std::string_view(latin1.constData(), size_t(latin1.size()))));
    if (index < 0)
        return false;
    // A name or an abbreviation ("De", "DE") counts only as it is written.
    const WordTable::Word word = WordTable::BuiltIn().At(index);
    const bool plain = std::none_of(word.written.begin(), word.written.end(),
                                    [](char c) { return LowerLatin1(c) != c; });
    return word.level <= 7 &&
           (plain || std::string_view(latin1.constData(), size_t(latin1.size())) == word.written);
}

bool DictionaryBackend::NearCommonWord(const QString& sWord) {
    const auto found = m_nearCommon.constFind(sWord);
    if (found != m_nearCommon.constEnd())
        return found.value();
    bool near = false;
    if (RanksSuggestions(sWord) && !Knows(sWord)) {
        const float most = sWord.size() >= 8 ? 2 : 1;
        // The table alone: a slip is near a common word, which the table holds.
        for (const SuggestionCandidate& c : candidates(sWord, {}))
            // A common word in small letters: one near a name or an acronym ("HTTP") is not.
            // Slips rarely touch the first letter ("LINDENT" is no "INDENT").
            near = near || (!c.twoWords && c.level >= 0 && c.level <= 6 &&
                            c.features[FeatureName] == 0 && c.features[FeatureFirstLetter] == 0 &&
                            c.lower[0] == char(sWord.at(0).toLower().unicode()) &&
                            c.features[FeatureDistance] <= most);
    }
    if (m_nearCommon.size() >= kMaxKnownWords)
        m_nearCommon.clear();
    m_nearCommon.insert(sWord, near);
    return near;
}

bool DictionaryBackend::NamesRunTogether(const QString& sWord) {
    const auto found = m_runTogether.constFind(sWord);
    if (found != m_runTogether.constEnd())
        return found.value();
    bool name = false;
    const bool plain =
        sWord.size() >= 2 * kMinRunTogetherPart &&
        std::all_of(sWord.begin() + 1, sWord.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
    if (plain && RanksSuggestions(sWord) && !Knows(sWord)) {
        const std::string lower = LowerLatin1(sWord.toLatin1().toStdString());
        // Levels 1 to 7: past the words text uses most, up to size 60.
        const auto part = [](std::string_view w) {
            const int level = PlainLevel(w);
            return level >= 1 && level <= 7;
        };
        const std::string_view whole(lower);
        for (size_t at = kMinRunTogetherPart; !name && at + kMinRunTogetherPart <= whole.size();
             ++at) {
            const std::string_view ending = whole.substr(at);
            name = part(whole.substr(0, at)) && part(ending) &&
                   std::none_of(std::begin(kEndings), std::end(kEndings),
                                [ending](const char* e) { return ending == e; });
        }
        if (name)
            for (const SuggestionCandidate& c : candidates(sWord, {}))
                name = name && (c.twoWords || c.features[FeatureDistance] > 1);
    }
    if (m_runTogether.size() >= kMaxKnownWords)
        m_runTogether.clear();
    m_runTogether.insert(sWord, name);
    return name;
}

bool DictionaryBackend::NearWord(const QString& sWord) {
    const auto found = m_near.constFind(sWord);
    if (found != m_near.constEnd())
        return found.value();
    bool near = true;
    if (RanksSuggestions(sWord)) {
        const std::vector<SuggestionCandidate> found = candidates(sWord, {});
        near = std::any_of(found.begin(), found.end(), [](const SuggestionCandidate& c) {
            return !c.twoWords && c.features[FeatureDistance] <= 1;
        });
    }
    if (m_near.size() >= kMaxKnownWords)
        m_near.clear();
    m_near.insert(sWord, near);
    return near;
}

QStringList DictionaryBackend::ranked(const QString& sWord) {
    if (!RanksSuggestions(sWord))
        return hunspell().Suggest(sWord);
    std::vector<SuggestionCandidate> candidates = SuggestionCandidates(sWord);
    SuggestionRanker::Rank(candidates);
    QStringList suggestions;
    for (const SuggestionCandidate& candidate : candidates) {
        const QString suggestion = InCaseOf(sWord, QString::fromLatin1(candidate.written));
        if (suggestion != sWord && !suggestions.contains(suggestion))
            suggestions.append(suggestion);
        if (suggestions.size() >= kMostSuggestions)
            break;
    }
    return suggestions;
}
