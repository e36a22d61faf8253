/*
 * Loads Hunspell dictionaries, shares them between callers and looks words up in them. For
 * compares the files' sizes and times with those noted at loading, then returns the held set or
 * loads a new one in its place; callers that still have the old set keep it alive. A lookup
 * converts the word to the dictionary's encoding before asking Hunspell. The process-wide lock
 * covers loading and freeing, while each set's m_lookup covers its searches.
 */
#include "spellrun/dictionaries.h"

#include "common/file_system.h"
#include "common/vb_error.h"
#include "spellrun/spell_errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <map>
#include <utility>

namespace {

using Choice = std::pair<QString, QStringList>;

} // namespace

void AddDictionaryScripts(const QString& sAffPath, QSet<int>& scripts) {
    QFile file(sAffPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray encoding = "ISO-8859-1";
    QByteArray tryLine;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("SET "))
            encoding = line.mid(4).trimmed();
        else if (line.startsWith("TRY ")) {
            tryLine = line.mid(4).trimmed();
            // Reading stops at the first TRY line, so only a SET line above it decides how the
            // letters are decoded.
            break;
        }
    }
    QStringDecoder decoder(encoding.constData());
    const QString letters =
        decoder.isValid() ? decoder.decode(tryLine) : QString::fromLatin1(tryLine);
    for (const QChar c : letters)
        if (c.isLetter())
            scripts.insert(int(c.script()));
}

// Hunspell shares tables between its dictionaries while they live: they are loaded and freed one
// at a time, under this one lock. The loaded ones stay for the life of the program, found again
// by their choice: a second run, or a second worker, does not load them again.
struct Dictionaries::Shared {
    // Declared first so that it outlives the map, whose entries lock it while being freed.
    std::mutex lock;
    // freed before the lock; each with the sizes and times of its files when it was loaded
    std::map<Choice, std::pair<QByteArray, std::shared_ptr<const Dictionaries>>> loaded;
};

Dictionaries::Shared& Dictionaries::Held() {
    // process-wide: the one lock of the dictionary library and the dictionaries loaded
    static Shared shared;
    return shared;
}

// The caller must hold the lock of Held(), as For does, since constructing a Hunspell loads the
// shared tables.
Dictionaries::Loaded Dictionaries::Load(const QString& sPath) {
    Loaded loaded;
    const QString aff = ResolvePath(sPath + QStringLiteral(".aff"));
    const QString dic = ResolvePath(sPath + QStringLiteral(".dic"));
    loaded.hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                 QFile::encodeName(dic).constData());
    loaded.encoding = QByteArray::fromStdString(loaded.hunspell->get_dict_encoding());
    loaded.utf8 = loaded.encoding.compare("UTF-8", Qt::CaseInsensitive) == 0;
    return loaded;
}

std::shared_ptr<const Dictionaries> Dictionaries::For(const QString& sMain,
                                                      const QStringList& added) {
    Shared& shared = Held();
    // Its deleter takes this same mutex, which one thread cannot lock twice. Locals die in reverse
    // order, so it has to stand before the guard.
    std::shared_ptr<const Dictionaries> replaced; // freed after the lock is let go
    const std::lock_guard lock(shared.lock);
    const Choice choice{sMain, added};
    // A dictionary whose files changed is loaded again.
    QByteArray stamp;
    for (const QString& path : QStringList{sMain} + added)
        for (const QString& file : {path + QStringLiteral(".aff"), path + QStringLiteral(".dic")}) {
            // A missing file counts with size 0, so an added dictionary installed later changes
            // the stamp and is loaded at the next call.
            const QFileInfo info(ResolvePath(file));
            stamp += QByteArray::number(info.size()) + ' ' +
                     QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + '\n';
        }
    if (const auto held = shared.loaded.find(choice);
        held != shared.loaded.end() && held->second.first == stamp)
        return held->second.second;
    for (const QString& file : {sMain + QStringLiteral(".aff"), sMain + QStringLiteral(".dic")})
        if (!FileExists(file))
            throw VbError(ErrMainDictionaryMissing,
                          QStringLiteral("Main dictionary not found: ") + file);
    // An exception during loading frees this with the lock still held, as it is declared after the
    // guard; hence a plain owner here, and the locking deleter only once loading is done.
    std::unique_ptr<Dictionaries> dictionaries(new Dictionaries);
    dictionaries->m_main = Load(sMain);
    AddDictionaryScripts(ResolvePath(sMain + QStringLiteral(".aff")), dictionaries->m_scripts);
    for (const QString& path : added) {
        // Skipped paths leave no gap in m_added: with a, b, c and b missing, In finds c at index
        // 2.
        if (!FileExists(path + QStringLiteral(".aff")) ||
            !FileExists(path + QStringLiteral(".dic")))
            continue;
        dictionaries->m_added.push_back(Load(path));
        AddDictionaryScripts(ResolvePath(path + QStringLiteral(".aff")), dictionaries->m_scripts);
    }
    // Freed, as loaded, one at a time.
    std::shared_ptr<const Dictionaries> made(dictionaries.release(), [](const Dictionaries* d) {
        const std::lock_guard freeing(Held().lock);
        delete d;
    });
    // Moved out first, since assigning over the old entry could free it here, under the lock. For
    // a new choice this moves a null pointer.
    replaced = std::move(shared.loaded[choice].second);
    shared.loaded[choice] = {stamp, made};
    return made;
}

// Defined here because freeing the unique_ptr needs the full Hunspell type, which the header only
// declares.
Dictionaries::~Dictionaries() = default;

// Every word goes to a dictionary in the dictionary's own encoding.
std::string Dictionaries::ToDictionary(const Loaded& dictionary, const QString& sWord) {
    if (dictionary.utf8)
        return sWord.toStdString();
    QStringEncoder encoder(dictionary.encoding.constData());
    // An encoding Qt does not know falls back to Latin-1, here and in FromDictionary alike.
    if (!encoder.isValid())
        return sWord.toLatin1().toStdString();
    const QByteArray bytes = encoder.encode(sWord);
    return bytes.toStdString();
}

QString Dictionaries::FromDictionary(const Loaded& dictionary, const std::string& sWord) {
    if (dictionary.utf8)
        return QString::fromStdString(sWord);
    QStringDecoder decoder(dictionary.encoding.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(sWord.data(), qsizetype(sWord.size()));
    return decoder.decode(QByteArrayView(sWord.data(), qsizetype(sWord.size())));
}

bool Dictionaries::InMain(const QString& sWord) const {
    const std::string word = ToDictionary(m_main, sWord);
    // Taken after the conversion, which reads only fields fixed at loading, so threads wait just
    // for the search itself.
    const std::lock_guard lock(m_lookup);
    return m_main.hunspell->spell(word);
}

bool Dictionaries::InAdded(const QString& sWord) const {
    for (const Loaded& added : m_added) {
        const std::string word = ToDictionary(added, sWord);
        const std::lock_guard lock(m_lookup);
        if (added.hunspell->spell(word))
            return true;
    }
    return false;
}

bool Dictionaries::In(qsizetype index, const QString& sWord) const {
    if (index == 0)
        return InMain(sWord);
    // Index 1 is m_added[0]. An index out of range, negative included, makes at() throw
    // std::out_of_range.
    const Loaded& added = m_added.at(size_t(index - 1));
    const std::string word = ToDictionary(added, sWord);
    const std::lock_guard lock(m_lookup);
    return added.hunspell->spell(word);
}

QStringList Dictionaries::Suggest(const QString& sWord) const {
    const std::string word = ToDictionary(m_main, sWord);
    std::vector<std::string> found;
    {
        const std::lock_guard lock(m_lookup);
        // The strings found are this call's own, so they are decoded below without the lock.
        found = m_main.hunspell->suggest(word);
    }
    QStringList suggestions;
    for (const std::string& s : found)
        suggestions.append(FromDictionary(m_main, s));
    return suggestions;
}
