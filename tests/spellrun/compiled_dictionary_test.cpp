#include "spellrun/compiled_dictionary.h"

#include "common/vb_error.h"
#include "settings/spelling_options.h"
#include "spellrun/dictionaries.h"
#include "spellrun/dictionary_backend.h"
#include "spellrun/spell_errors.h"
#include "spellrun/word_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <hunspell/hunspell.hxx>

#include <gtest/gtest.h>

namespace {

const QString kUs = QStringLiteral("/usr/share/hunspell/en_US");
const QString kGb = QStringLiteral("/usr/share/hunspell/en_GB");

void Write(const QString& sPath, const QByteArray& bytes) {
    QFile file(sPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString Capitalised(const QString& s) {
    QString c = s;
    if (!c.isEmpty())
        c[0] = c[0].toUpper();
    return c;
}

// The word in the letter cases a text writes it in, and two slips of it.
QStringList Variants(const QString& word) {
    QStringList all{word, word.toLower(), Capitalised(word.toLower()), word.toUpper(),
                    Capitalised(word)};
    if (word.size() > 3) {
        all << word.left(word.size() - 1); // a letter left out
        QString swapped = word;
        std::swap(swapped[1], swapped[2]);
        all << swapped << word + QStringLiteral("s") << QStringLiteral("un") + word;
    }
    return all;
}

// The word lists as the lists were read before the table: a word as written, or in small letters
// when the word is it capitalised or in capitals.
class ListReference {
public:
    explicit ListReference(const QStringList& paths) {
        for (const QString& path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : file.readAll().split('\n')) {
                const QString word = QString::fromUtf8(line).trimmed();
                if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
                    m_words.insert(word);
            }
        }
    }
    bool Holds(const QString& sWord) const {
        if (m_words.contains(sWord))
            return true;
        const QString lower = sWord.toLower();
        if (lower == sWord || !m_words.contains(lower))
            return false;
        return sWord == Capitalised(lower) || sWord == sWord.toUpper();
    }
    const QSet<QString>& Words() const { return m_words; }

private:
    QSet<QString> m_words;
};

// Hunspell's own answer, against which the table is held.
int Mismatches(DictionaryBackend& backend, const Dictionaries& hunspell, const ListReference& lists,
               const QSet<QString>& words) {
    int wrong = 0;
    for (const QString& word : words) {
        const bool expected = hunspell.InMain(word) || hunspell.InAdded(word) || lists.Holds(word);
        if (backend.Knows(word) != expected && ++wrong <= 20)
            ADD_FAILURE() << qPrintable(word) << ": Hunspell says " << expected;
        if (backend.InWordLists(word) != lists.Holds(word) && ++wrong <= 20)
            ADD_FAILURE() << qPrintable(word) << ": the lists say " << lists.Holds(word);
    }
    return wrong;
}

// The table answers as Hunspell and the lists did for a large sample: stems of both dictionaries
// and the forms Hunspell makes of them, the words of the suggestions' table, each in every letter
// case and with slips, and words only Hunspell's compounds, numbers and conversions take.
TEST(CompiledDictionaryTest, KnowsWhatHunspellAndTheListsKnow) {
    if (!QFile::exists(kGb + QStringLiteral(".dic")))
        GTEST_SKIP() << "the British dictionary is not installed";
    const QStringList lists = WordListFiles(SpellingOptions());
    QSet<QString> words;
    Hunspell forms(QFile::encodeName(kUs + QStringLiteral(".aff")).constData(),
                   QFile::encodeName(kUs + QStringLiteral(".dic")).constData());
    for (const QString& path : {kUs, kGb}) {
        QFile dic(path + QStringLiteral(".dic"));
        ASSERT_TRUE(dic.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = dic.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); i += 23) {
            const QByteArray stem = lines[i].split('/').front().trimmed();
            for (const QString& w : Variants(QString::fromUtf8(stem)))
                words.insert(w);
            for (const std::string& form : forms.suffix_suggest(stem.toStdString()))
                for (const QString& w : Variants(QString::fromStdString(form)))
                    words.insert(w);
        }
    }
    for (int i = 0; i < WordTable::BuiltIn().Size(); i += 11)
        for (const QString& w :
             Variants(QString::fromLatin1(WordTable::BuiltIn().At(i).written.data(),
                                          qsizetype(WordTable::BuiltIn().At(i).written.size()))))
            words.insert(w);
    const ListReference reference(lists);
    // In one order on every run, so that the sample is the same.
    QStringList listWords = reference.Words().values();
    listWords.sort();
    int listed = 0;
    for (const QString& word : std::as_const(listWords))
        if (listed++ % 17 == 0)
            for (const QString& w : Variants(word))
                words.insert(w);
    for (const char* w :
         {"21st",     "3rd",      "1th",      "11th",     "100",    "Form1",  "don’t",  "DON’T",
          "o'clock",  "O'CLOCK",  "O'Clock",  "café",     "CAFÉ",   "Café",   "naïve",  "NAÏVE",
          "McDonald", "MCDONALD", "Mcdonald", "mcdonald", "iPhone", "IPhone", "IPHONE", "Paris",
          "PARIS",    "paris",    "NASA",     "Nasa",     "a",      "A",      "I",      "i",
          "straße",   "STRASSE",  "'tis",     "'TIS",     "ǅemal",  "ĳssel",  "ĲSSEL",  "",
          "Größe",    "š",        "œuvre",    "Škoda",    "ªš",     "NIMBIES"})
        words.insert(QString::fromUtf8(w));

    DictionaryBackend backend;
    backend.SetMainFile(kUs);
    backend.SetAddedFiles({kGb});
    backend.SetWordListFiles(lists);
    EXPECT_TRUE(backend.Knows(QStringLiteral("colour")));
    EXPECT_FALSE(backend.Knows(QStringLiteral("colr")));
    EXPECT_FALSE(backend.HunspellLoaded()) << "a word of letters is the table's to answer";
    // A letter no word of the table has: no rule of the dictionaries gives the word.
    EXPECT_FALSE(backend.Knows(QStringLiteral("Größe")));
    EXPECT_FALSE(backend.HunspellLoaded()) << "no word of the dictionaries holds a sharp s";
    EXPECT_EQ(Mismatches(backend, *Dictionaries::For(kUs, {kGb}), reference, words), 0)
        << words.size() << " words";
}

// A small dictionary with the rules that make case and forms hard: words kept in their case, a
// forbidden form, a stem that needs an affix, one only in compounds, a prefix and suffixes
// crossed, a suffix after a suffix, flags by alias.
const char* const kAff = R"(SET UTF-8
TRY esianrtolcdugmphbyfvkwz
KEEPCASE K
FORBIDDENWORD X
NEEDAFFIX N
ONLYINCOMPOUND O
AF 8
AF SD
AF USD
AF DF
AF NS
AF K
AF X
AF O
AF L
PFX U Y 1
PFX U 0 un .
SFX S Y 3
SFX S y ies [^aeiou]y
SFX S 0 s [aeiou]y
SFX S 0 s [^y]
SFX D Y 2
SFX D 0 ed [^e]
SFX D 0 d e
SFX F N 1
SFX F 0 ful/8 .
SFX L N 1
SFX L 0 ly .
)";
const char* const kDic = R"(11
try/1
walk/2
lock/2
hope/3
Paris
McDonald
iPhone/5
NASA/5
unwalked/6
pseudo/4
th/7
)";

struct Fixture {
    QTemporaryDir folder;
    QString main;
    QString cache;
    Fixture(const char* aff = kAff, const char* dic = kDic) {
        main = folder.path() + QStringLiteral("/xx_TEST");
        cache = folder.path() + QStringLiteral("/cache");
        Write(main + QStringLiteral(".aff"), aff);
        Write(main + QStringLiteral(".dic"), dic);
        CompiledDictionary::SetCacheFolder(cache);
    }
    ~Fixture() { CompiledDictionary::SetCacheFolder(QString()); }
    std::shared_ptr<const CompiledDictionary> Table() const {
        return CompiledDictionary::For(main, {}, {});
    }
};

TEST(CompiledDictionaryTest, FollowsTheAffixRulesAndLetterCaseOfHunspell) {
    const Fixture fixture;
    QSet<QString> words;
    for (const char* w :
         {"try",       "tries",    "tried",   "walk",     "walks",  "walked",    "unwalk",
          "unwalks",   "unwalked", "lock",    "unlocked", "hope",   "hoped",     "hopeful",
          "hopefully", "hopefuls", "Paris",   "McDonald", "iPhone", "NASA",      "pseudo",
          "pseudos",   "th",       "walkful", "tryed",    "unhope", "Hopefully", "McDonalds"})
        for (const QString& v : Variants(QString::fromLatin1(w)))
            words.insert(v);
    DictionaryBackend backend;
    backend.SetMainFile(fixture.main);
    EXPECT_EQ(Mismatches(backend, *Dictionaries::For(fixture.main, {}), ListReference({}), words),
              0);
    EXPECT_TRUE(backend.Knows(QStringLiteral("HOPEFULLY")));
    EXPECT_FALSE(backend.Knows(QStringLiteral("unwalked")));
    EXPECT_FALSE(backend.Knows(QStringLiteral("IPHONE")));
    EXPECT_FALSE(backend.HunspellLoaded());
}

// A dictionary that compounds words of letters cannot be answered by its forms alone: a word
// missing from the table is asked of Hunspell.
TEST(CompiledDictionaryTest, AsksHunspellWhereTheRulesCompoundWords) {
    const Fixture fixture("SET UTF-8\nCOMPOUNDFLAG C\n", "3\nfoot/C\nball/C\nwalk\n");
    DictionaryBackend backend;
    backend.SetMainFile(fixture.main);
    EXPECT_TRUE(backend.Knows(QStringLiteral("walk")));
    EXPECT_FALSE(backend.HunspellLoaded());
    EXPECT_TRUE(backend.Knows(QStringLiteral("football")));
    EXPECT_TRUE(backend.HunspellLoaded());
    EXPECT_FALSE(backend.Knows(QStringLiteral("footwalk")));
    EXPECT_FALSE(fixture.Table()->Final(QStringLiteral("football")));
}

// Built once, then mapped from the cache; built again when a dictionary file changes, or when the
// file in the cache is damaged, cut short or from another version, never trusted.
TEST(CompiledDictionaryTest, TheCacheIsRebuiltWhenItsFilesChangeOrItIsDamaged) {
    const Fixture fixture;
    const auto first = fixture.Table();
    EXPECT_TRUE(first->Built());
    EXPECT_TRUE(QFileInfo::exists(first->FilePath()));
    CompiledDictionary::SetCacheFolder(fixture.cache); // as a program started afresh
    const auto mapped = fixture.Table();
    EXPECT_FALSE(mapped->Built());
    EXPECT_TRUE(mapped->InDictionaries(QStringLiteral("TRIES")));
    EXPECT_FALSE(mapped->InDictionaries(QStringLiteral("walkz")));

    // A new word, and a file of another size.
    Write(fixture.main + QStringLiteral(".dic"), QByteArray(kDic) + "walkz\n");
    const auto changed = fixture.Table();
    EXPECT_TRUE(changed->Built());
    EXPECT_TRUE(changed->InDictionaries(QStringLiteral("walkz")));
    // The table mapped before still answers from its own file, replaced not overwritten.
    EXPECT_FALSE(mapped->InDictionaries(QStringLiteral("walkz")));
    EXPECT_TRUE(mapped->InDictionaries(QStringLiteral("walked")));

    // A table whose checksum held is not read through again while its file stands the same: a
    // stamp beside it says so. The file must be older than the file system's ticks for that;
    // every damage below is then still found.
    const QString path = changed->FilePath();
    QThread::msleep(100);
    CompiledDictionary::SetCacheFolder(fixture.cache);
    EXPECT_FALSE(fixture.Table()->Built());
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".checked")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sound = file.readAll();
    file.close();
    QByteArray flipped = sound;
    flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x20);
    QByteArray otherVersion = sound;
    otherVersion[8] = char(otherVersion[8] + 1);
    for (const QByteArray& bad :
         {flipped, sound.left(sound.size() / 2), sound.left(10), otherVersion, QByteArray()}) {
        Write(path, bad);
        CompiledDictionary::SetCacheFolder(fixture.cache);
        const auto rebuilt = fixture.Table();
        EXPECT_TRUE(rebuilt->Built()) << bad.size();
        EXPECT_TRUE(rebuilt->InDictionaries(QStringLiteral("walkz")));
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), sound) << "written again whole";
    }
}

// A cache folder that cannot be written costs the table's saving, not its answers; a missing
// main dictionary is named.
TEST(CompiledDictionaryTest, WorksWithoutACacheAndNamesAMissingDictionary) {
    const Fixture fixture;
    Write(fixture.folder.path() + QStringLiteral("/file"), "not a folder");
    CompiledDictionary::SetCacheFolder(fixture.folder.path() + QStringLiteral("/file/cache"));
    const auto table = fixture.Table();
    EXPECT_TRUE(table->InDictionaries(QStringLiteral("Walks")));
    EXPECT_FALSE(QFileInfo::exists(table->FilePath()));
    try {
        CompiledDictionary::For(fixture.folder.path() + QStringLiteral("/none"), {}, {});
        FAIL() << "no error for a missing dictionary";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), ErrMainDictionaryMissing);
        EXPECT_TRUE(e.description().contains(QStringLiteral("none.aff")));
    }
}

} // namespace
