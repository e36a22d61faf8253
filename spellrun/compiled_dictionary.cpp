#include "spellrun/compiled_dictionary.h"

#include "common/file_system.h"
#include "common/vb_error.h"
#include "spellrun/affix_expansion.h"
#include "spellrun/dictionaries.h"
#include "spellrun/spell_errors.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr char kMagic[8] = {'L', 'E', 'X', 'D', 'I', 'C', 'T', '\0'};
// Raised whenever the layout, the expansion or the rules of what a table holds change, so that
// tables made by an older program are built again.
constexpr quint32 kVersion = 3;
constexpr quint32 kComplete = 1;
constexpr int kEntriesPerBucket = 4;
// A spelling is stored with one byte for its length; Hunspell takes no word this long.
constexpr size_t kLongestWord = 255;

struct Header {
    char magic[8];
    quint32 version;
    quint32 flags;
    quint64 size;     // of the whole file
    quint64 checksum; // of everything after the header
    quint32 keyBytes;
    quint32 scriptCount;
    quint32 bucketCount; // a power of two
    quint32 entryCount;
    quint64 bucketsOffset; // bucketCount + 1 offsets into the entries, from the file's start
    quint64 entriesOffset; // each entry: its marks, its length, its UTF-8 bytes
};
static_assert(sizeof(Header) == 64, "the header is written as it is in memory");

// How an entry's spelling, or the spelling capitalised or in capitals, is accepted: by a
// dictionary, by a word list.
enum Mark : quint8 {
    DictionaryExact = 1,
    DictionaryInitial = 2,
    DictionaryUpper = 4,
    ListExact = 8,
    ListInitial = 16,
    ListUpper = 32,
};
enum Kind : quint8 { FromDictionary = 1, FromList = 2 };

quint32 HashOf(const char* s, size_t n) {
    quint32 h = 2166136261u;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ quint8(s[i])) * 16777619u;
    return h;
}

// A checksum read in pieces: two running sums of eight-byte words in four lanes (Fletcher's
// scheme), which catch a changed, lost or moved word and run at the speed of memory.
class Checksum {
public:
    void Add(const char* data, qsizetype n) { // every piece but the last a multiple of 32 bytes
        qsizetype i = 0;
        for (; i + 32 <= n; i += 32)
            for (int lane = 0; lane < 4; ++lane) {
                quint64 v;
                std::memcpy(&v, data + i + 8 * lane, 8);
                m_sums[lane] += v;
                m_runs[lane] += m_sums[lane];
            }
        for (; i < n; ++i)
            m_tail = (m_tail ^ quint8(data[i])) * 0x100000001B3ull;
        m_length += quint64(n);
    }
    quint64 Value() const {
        quint64 h = m_length ^ m_tail;
        for (int lane = 0; lane < 4; ++lane) {
            h = (h ^ m_sums[lane]) * 0x9E3779B97F4A7C15ull;
            h = (h ^ m_runs[lane]) * 0xFF51AFD7ED558CCDull;
        }
        return h ^ (h >> 32);
    }

private:
    quint64 m_sums[4] = {1, 2, 3, 4};
    quint64 m_runs[4] = {0, 0, 0, 0};
    quint64 m_tail = 0xCBF29CE484222325ull;
    quint64 m_length = 0;
};

// Read, not through the map: the check passes over every byte, and the pages of a read do not
// stay with the process as mapped ones would.
bool ChecksumHolds(QFile& file, qint64 size, quint64 checksum) {
    Checksum sum;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (qint64 done = file.pos(); done < size;) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n <= 0)
            return false;
        sum.Add(piece.constData(), n);
        done += n;
    }
    return sum.Value() == checksum;
}

// A table file as it stands (device, inode, size, times of change) with the checksum its header
// gives: every write to the file changes its times, so a file whose checksum was seen to hold
// and that still stands the same holds the same bytes.
QByteArray FileIdentity(const struct stat& st, quint64 checksum) {
    return QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) +
           ' ' + QByteArray::number(qint64(st.st_size)) + ' ' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_ctim.tv_nsec)) + ' ' + QByteArray::number(checksum) +
           '\n';
}

// The file system stamps times by the tick: a file changed within the last ticks may change
// again without its times showing it, so it gets no stamp yet.
bool Racy(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto millis = [](const timespec& t) {
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    return millis(now) - std::min(millis(st.st_mtim), millis(st.st_ctim)) < 50;
}

// The stamp beside a table: the identity of the file whose checksum held. A stamp that cannot
// be read or written only costs the next start a read through the table.
QByteArray ReadStamp(const QString& sPath) {
    QFile file(sPath);
    return file.open(QIODevice::ReadOnly) ? file.read(256) : QByteArray();
}

void WriteStamp(const QString& sPath, const QByteArray& identity) {
    QSaveFile file(sPath);
    if (file.open(QIODevice::WriteOnly) && file.write(identity) == identity.size())
        file.commit();
}

std::string Utf8(const QString& s) {
    return s.toStdString();
}

QString Capitalised(const QString& s) {
    if (s.isEmpty())
        return s;
    QString c = s;
    c[0] = c[0].toUpper();
    return c;
}

// A word in UTF-8 in a buffer of the stack when it is short, as every lookup makes one.
class Utf8Word {
public:
    explicit Utf8Word(QStringView w) {
        size_t n = 0;
        for (qsizetype i = 0; i < w.size(); ++i) {
            char32_t u = w[i].unicode();
            if (QChar::isHighSurrogate(u) && i + 1 < w.size() && w[i + 1].isLowSurrogate())
                u = QChar::surrogateToUcs4(char16_t(u), w[++i].unicode());
            if (n + 4 > sizeof m_bytes) {
                m_long = QStringView(w).toUtf8();
                m_data = m_long.constData();
                m_size = size_t(m_long.size());
                return;
            }
            if (u < 0x80) {
                m_bytes[n++] = char(u);
            } else if (u < 0x800) {
                m_bytes[n++] = char(0xC0 | (u >> 6));
                m_bytes[n++] = char(0x80 | (u & 0x3F));
            } else if (u < 0x10000) {
                m_bytes[n++] = char(0xE0 | (u >> 12));
                m_bytes[n++] = char(0x80 | ((u >> 6) & 0x3F));
                m_bytes[n++] = char(0x80 | (u & 0x3F));
            } else {
                m_bytes[n++] = char(0xF0 | (u >> 18));
                m_bytes[n++] = char(0x80 | ((u >> 12) & 0x3F));
                m_bytes[n++] = char(0x80 | ((u >> 6) & 0x3F));
                m_bytes[n++] = char(0x80 | (u & 0x3F));
            }
        }
        m_data = m_bytes;
        m_size = n;
    }
    const char* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    char m_bytes[128];
    QByteArray m_long;
    const char* m_data = nullptr;
    size_t m_size = 0;
};

struct Cached {
    QByteArray key;
    std::shared_ptr<const CompiledDictionary> table;
};

struct Held {
    std::mutex lock;
    QString folder;
    std::map<std::pair<QStringList, QStringList>, Cached> tables;
};

Held& Shared() {
    // process-wide: the tables mapped, the folder they are kept in, and the lock around both
    static Held held;
    return held;
}

// Where a file stands, for the key of a table: its path, size and time of change.
void Describe(QByteArray& key, const QString& sPath) {
    const QFileInfo info(ResolvePath(sPath));
    key += QFile::encodeName(sPath);
    if (info.isFile())
        key += '\t' + QByteArray::number(info.size()) + '\t' +
               QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    else
        key += "\tmissing";
    key += '\n';
}

} // namespace

struct CompiledDictionary::Sources {
    QString main;
    QStringList added; // those whose files are there
    QStringList wordLists;
};

QString CompiledDictionary::CacheFolder() {
    {
        Held& held = Shared();
        const std::lock_guard lock(held.lock);
        if (!held.folder.isEmpty())
            return held.folder;
    }
    const QString fromEnvironment = qEnvironmentVariable("LEXICANT_CACHE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/lexicant");
}

void CompiledDictionary::SetCacheFolder(const QString& sFolder) {
    Held& held = Shared();
    const std::lock_guard lock(held.lock);
    held.folder = sFolder;
    held.tables.clear(); // a table is found again in its new folder
}

CompiledDictionary::Handle CompiledDictionary::For(const QString& sMain, const QStringList& added,
                                                   const QStringList& wordLists) {
    for (const QString& file : {sMain + QStringLiteral(".aff"), sMain + QStringLiteral(".dic")})
        if (!FileExists(file))
            throw VbError(ErrMainDictionaryMissing,
                          QStringLiteral("Main dictionary not found: ") + file);
    Sources sources{sMain, {}, wordLists};
    for (const QString& path : added)
        if (FileExists(path + QStringLiteral(".aff")) && FileExists(path + QStringLiteral(".dic")))
            sources.added << path;
    QByteArray key = "lexicant compiled dictionary " + QByteArray::number(kVersion) + '\n';
    for (const QString& path : QStringList{sMain} + sources.added) {
        Describe(key, path + QStringLiteral(".aff"));
        Describe(key, path + QStringLiteral(".dic"));
    }
    key += "lists\n";
    for (const QString& path : wordLists)
        Describe(key, path);

    const QString folder = CacheFolder();
    Held& held = Shared();
    const std::lock_guard lock(held.lock);
    Cached& cached = held.tables[{QStringList{sMain} + added, wordLists}];
    if (cached.table && cached.key == key)
        return cached.table;
    // One file a choice of files: a changed dictionary replaces its table.
    QByteArray choice = QFile::encodeName(sMain);
    for (const QString& path : added + QStringList{QStringLiteral("\n")} + wordLists)
        choice += '\n' + QFile::encodeName(path);
    const QString path =
        folder + QStringLiteral("/dictionary-") +
        QString::fromLatin1(
            QCryptographicHash::hash(choice, QCryptographicHash::Sha1).toHex().left(16)) +
        QStringLiteral(".table");

    std::shared_ptr<CompiledDictionary> table(new CompiledDictionary);
    table->m_path = path;
    if (!Map(*table, path, key)) {
        QByteArray bytes = Build(sources, key);
        // Written beside and renamed over: a program that builds the same table at the same
        // time, or maps the one before, never sees half a file.
        QDir().mkpath(folder);
        QSaveFile file(path);
        const bool saved =
            file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        if (!saved || !Map(*table, path, key)) {
            table->m_memory = std::move(bytes);
            table->attach(table->m_memory.constData(), table->m_memory.size(), key);
        }
        table->m_built = true;
    }
    cached = {key, table};
    return table;
}

bool CompiledDictionary::Map(CompiledDictionary& table, const QString& sPath,
                             const QByteArray& key) {
    auto file = std::make_unique<QFile>(sPath);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file->size();
    Header header;
    if (size < qint64(sizeof header) ||
        file->read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion ||
        header.size != quint64(size))
        return false;
    // The checksum is read through once for each state of the file: reading 4 MB is most of the
    // own work of a check of one file.
    struct stat st {};
    if (::fstat(file->handle(), &st) != 0)
        return false;
    const QString stamp = sPath + QStringLiteral(".checked");
    const QByteArray identity = FileIdentity(st, header.checksum);
    if (ReadStamp(stamp) != identity) {
        if (!ChecksumHolds(*file, size, header.checksum))
            return false;
        if (!Racy(st))
            WriteStamp(stamp, identity);
    }
    const uchar* mapped = file->map(0, size);
    if (!mapped)
        return false;
    table.m_file = std::move(file);
    if (!table.attach(reinterpret_cast<const char*>(mapped), size, key)) {
        table.m_file.reset();
        return false;
    }
    return true;
}

bool CompiledDictionary::attach(const char* data, qsizetype size, const QByteArray& key) {
    Header header;
    if (size < qsizetype(sizeof header))
        return false;
    std::memcpy(&header, data, sizeof header);
    const quint64 keyEnd = sizeof header + quint64(header.keyBytes);
    const quint64 scriptsEnd = keyEnd + 4ull * header.scriptCount;
    const quint64 bucketsEnd = header.bucketsOffset + 4ull * (quint64(header.bucketCount) + 1);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion ||
        header.size != quint64(size) || scriptsEnd > header.bucketsOffset ||
        header.bucketsOffset % 4 != 0 || bucketsEnd > header.entriesOffset ||
        header.entriesOffset > quint64(size) || header.bucketCount == 0 ||
        (header.bucketCount & (header.bucketCount - 1)) != 0 ||
        QByteArray(data + sizeof header, header.keyBytes) != key)
        return false;
    m_buckets = reinterpret_cast<const quint32*>(data + header.bucketsOffset);
    if (m_buckets[header.bucketCount] != quint64(size) - header.entriesOffset)
        return false;
    m_data = data;
    m_entries = data + header.entriesOffset;
    m_bucketMask = header.bucketCount - 1;
    m_complete = (header.flags & kComplete) != 0;
    m_scripts.clear();
    for (quint32 i = 0; i < header.scriptCount; ++i) {
        qint32 script;
        std::memcpy(&script, data + keyEnd + 4 * i, 4);
        m_scripts.insert(script);
    }
    return true;
}

QByteArray CompiledDictionary::Build(const Sources& sources, const QByteArray& key) {
    const std::shared_ptr<const Dictionaries> dictionaries =
        Dictionaries::For(sources.main, sources.added);
    bool complete = true;
    QSet<int> scripts;
    // Each form with the dictionaries that make it, as bits.
    std::vector<std::pair<std::string, quint32>> forms;
    std::vector<bool> commonCase;
    const QStringList paths = QStringList{sources.main} + sources.added;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString aff = ResolvePath(paths[i] + QStringLiteral(".aff"));
        AddDictionaryScripts(aff, scripts);
        const quint32 bit = i < 32 ? 1u << i : 0;
        const AffixExpansion expansion = ExpandDictionary(
            aff, ResolvePath(paths[i] + QStringLiteral(".dic")),
            [&forms, bit](const QString& form) { forms.emplace_back(Utf8(form), bit); });
        complete = complete && expansion.complete;
        commonCase.push_back(expansion.commonCase);
    }
    std::sort(forms.begin(), forms.end());
    std::vector<std::pair<std::string, quint32>> merged;
    for (auto& [form, from] : forms) {
        if (!merged.empty() && merged.back().first == form)
            merged.back().second |= from;
        else
            merged.emplace_back(std::move(form), from);
    }
    forms = {};

    // Every form in the letter cases Hunspell looks a word up by, kept when Hunspell accepts it;
    // asked first of a dictionary that made it, which most likely does.
    const qsizetype count = paths.size();
    const auto acceptedBy = [&](const QString& word, quint32 from) -> qsizetype {
        for (qsizetype i = 0; i < count; ++i)
            if (i < 32 && (from & (1u << i)) && dictionaries->In(i, word))
                return i;
        for (qsizetype i = 0; i < count; ++i)
            if (!(i < 32 && (from & (1u << i))) && dictionaries->In(i, word))
                return i;
        return -1;
    };
    std::vector<std::pair<std::string, quint8>> accepted;
    for (const auto& [utf8, from] : merged) {
        const QString form = QString::fromStdString(utf8);
        const QString lower = form.toLower();
        const qsizetype by = acceptedBy(form, from);
        if (by >= 0)
            accepted.emplace_back(utf8, FromDictionary);
        QStringList cases{lower, Capitalised(lower), form.toUpper(), Capitalised(form)};
        // A word of plain letters that a dictionary of the common rule takes in small letters
        // it takes capitalised and in capitals: Hunspell need not be asked.
        if (by >= 0 && form == lower && commonCase[size_t(by)] &&
            std::all_of(form.begin(), form.end(), PlainWordChar)) {
            for (const QString& other : {Capitalised(lower), form.toUpper()})
                if (other != form)
                    accepted.emplace_back(Utf8(other), FromDictionary);
            continue;
        }
        cases.removeDuplicates();
        cases.removeAll(form);
        for (const QString& word : cases)
            if (acceptedBy(word, from) >= 0)
                accepted.emplace_back(Utf8(word), FromDictionary);
    }
    merged = {};
    // A listed word in small letters is also right capitalised or in capitals.
    for (const QString& path : sources.wordLists) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString word = QString::fromUtf8(line).trimmed();
            if (word.isEmpty() || word.startsWith(QLatin1Char('#')))
                continue;
            accepted.emplace_back(Utf8(word), FromList);
            const QString lower = word.toLower();
            if (lower != word)
                continue;
            for (const QString& other : {Capitalised(lower), lower.toUpper()})
                if (other != lower && other.toLower() == lower)
                    accepted.emplace_back(Utf8(other), FromList);
        }
    }
    std::sort(accepted.begin(), accepted.end());
    std::vector<std::pair<std::string, quint8>> words; // each word once, with how it is taken
    for (auto& [word, kind] : accepted) {
        if (word.size() > kLongestWord)
            continue;
        if (!words.empty() && words.back().first == word)
            words.back().second |= kind;
        else
            words.emplace_back(std::move(word), kind);
    }
    accepted = {};
    const auto has = [&words](const std::string& w) {
        return std::binary_search(words.begin(), words.end(), std::pair<std::string, quint8>(w, 0),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    };

    // A word capitalised or in capitals is marked on the entry a lookup reaches it by: the word
    // in small letters, else (in capitals) the word capitalised; any other is an entry itself.
    std::unordered_map<std::string, quint8> entries;
    for (const auto& [utf8, kind] : words) {
        const QString word = QString::fromStdString(utf8);
        const QString lower = word.toLower();
        const quint8 dictionary = (kind & FromDictionary) ? 1 : 0;
        const quint8 list = (kind & FromList) ? 1 : 0;
        const auto mark = [&](const std::string& at, quint8 dictionaryMark, quint8 listMark) {
            entries[at] |= quint8((dictionary ? dictionaryMark : 0) | (list ? listMark : 0));
        };
        if (word != lower && has(Utf8(lower)) &&
            (word == Capitalised(lower) || word == lower.toUpper())) {
            if (word == Capitalised(lower))
                mark(Utf8(lower), DictionaryInitial, ListInitial);
            if (word == lower.toUpper())
                mark(Utf8(lower), DictionaryUpper, ListUpper);
        } else if (word != lower && word == lower.toUpper() && Capitalised(lower) != word &&
                   has(Utf8(Capitalised(lower)))) {
            mark(Utf8(Capitalised(lower)), DictionaryUpper, ListUpper);
        } else {
            mark(utf8, DictionaryExact, ListExact);
        }
    }
    words = {};

    quint32 bucketCount = 1;
    while (bucketCount * kEntriesPerBucket < entries.size())
        bucketCount *= 2;
    std::vector<std::vector<const std::pair<const std::string, quint8>*>> buckets(bucketCount);
    for (const auto& entry : entries)
        buckets[HashOf(entry.first.data(), entry.first.size()) & (bucketCount - 1)].push_back(
            &entry);

    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.flags = complete ? kComplete : 0;
    header.keyBytes = quint32(key.size());
    header.scriptCount = quint32(scripts.size());
    header.bucketCount = bucketCount;
    header.entryCount = quint32(entries.size());
    QByteArray out(sizeof header, '\0');
    out += key;
    QList<int> sortedScripts(scripts.begin(), scripts.end());
    std::sort(sortedScripts.begin(), sortedScripts.end());
    for (const int script : sortedScripts) {
        const qint32 s = script;
        out.append(reinterpret_cast<const char*>(&s), 4);
    }
    while (out.size() % 4 != 0)
        out += '\0';
    header.bucketsOffset = quint64(out.size());
    QByteArray body;
    std::vector<quint32> starts;
    starts.reserve(bucketCount + 1);
    for (const auto& bucket : buckets) {
        starts.push_back(quint32(body.size()));
        for (const auto* entry : bucket) {
            body += char(entry->second);
            body += char(entry->first.size());
            body.append(entry->first.data(), qsizetype(entry->first.size()));
        }
    }
    starts.push_back(quint32(body.size()));
    out.append(reinterpret_cast<const char*>(starts.data()), qsizetype(starts.size() * 4));
    header.entriesOffset = quint64(out.size());
    out += body;
    header.size = quint64(out.size());
    Checksum sum;
    sum.Add(out.constData() + sizeof header, out.size() - qsizetype(sizeof header));
    header.checksum = sum.Value();
    std::memcpy(out.data(), &header, sizeof header);
    return out;
}

CompiledDictionary::~CompiledDictionary() = default;

quint32 CompiledDictionary::Entries() const {
    Header header;
    std::memcpy(&header, m_data, sizeof header);
    return header.entryCount;
}

int CompiledDictionary::find(const char* word, size_t n) const {
    const quint32 bucket = HashOf(word, n) & m_bucketMask;
    const char* at = m_entries + m_buckets[bucket];
    const char* const end = m_entries + m_buckets[bucket + 1];
    while (at < end) {
        const size_t length = quint8(at[1]);
        if (length == n && std::memcmp(at + 2, word, n) == 0)
            return quint8(at[0]);
        at += 2 + length;
    }
    return 0;
}

int CompiledDictionary::marks(QStringView sWord) const {
    if (const std::optional<int> taken = asciiMarks(sWord))
        return *taken;
    const auto find = [this](QStringView w) {
        const Utf8Word utf8(w);
        return this->find(utf8.data(), utf8.size());
    };
    int taken = 0; // FromDictionary, FromList
    const int exact = find(sWord);
    taken |=
        ((exact & DictionaryExact) ? FromDictionary : 0) | ((exact & ListExact) ? FromList : 0);
    if (taken == (FromDictionary | FromList))
        return taken;
    const QString lower = sWord.toString().toLower();
    if (lower == sWord)
        return taken;
    const QString upper = lower.toUpper();
    const QString capitalised = Capitalised(lower);
    const int small = find(lower);
    if (sWord == capitalised)
        taken |= ((small & DictionaryInitial) ? FromDictionary : 0) |
                 ((small & ListInitial) ? FromList : 0);
    if (sWord == upper) {
        taken |=
            ((small & DictionaryUpper) ? FromDictionary : 0) | ((small & ListUpper) ? FromList : 0);
        if (capitalised != sWord) {
            const int initial = find(capitalised);
            taken |= ((initial & DictionaryUpper) ? FromDictionary : 0) |
                     ((initial & ListUpper) ? FromList : 0);
        }
    }
    return taken;
}

std::optional<int> CompiledDictionary::asciiMarks(QStringView sWord) const {
    // Most words are ASCII: their other letter cases are made in bytes on the stack, as marks()
    // makes them in strings.
    constexpr qsizetype kLongest = 64;
    const qsizetype n = sWord.size();
    if (n == 0 || n > kLongest)
        return std::nullopt;
    char word[kLongest], lower[kLongest];
    bool hasCapitals = false, allCapitals = true, restSmall = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = sWord[i].unicode();
        if (c >= 0x80)
            return std::nullopt;
        const bool capital = c >= u'A' && c <= u'Z';
        const bool small = c >= u'a' && c <= u'z';
        word[i] = char(c);
        lower[i] = char(capital ? c + 32 : c);
        hasCapitals = hasCapitals || capital;
        allCapitals = allCapitals && !small;
        restSmall = restSmall && (i == 0 || !capital);
    }
    const auto flags = [](int found, int dictionary, int list) {
        return ((found & dictionary) ? FromDictionary : 0) | ((found & list) ? FromList : 0);
    };
    int taken = flags(find(word, size_t(n)), DictionaryExact, ListExact);
    if (taken == (FromDictionary | FromList) || !hasCapitals)
        return taken;
    const int small = find(lower, size_t(n));
    // Capitalised: its first letter made a capital (if a letter), the rest small.
    const bool capitalised = restSmall && !(word[0] >= 'a' && word[0] <= 'z');
    if (capitalised)
        taken |= flags(small, DictionaryInitial, ListInitial);
    if (allCapitals) {
        taken |= flags(small, DictionaryUpper, ListUpper);
        if (!capitalised) {
            lower[0] = word[0];
            taken |= flags(find(lower, size_t(n)), DictionaryUpper, ListUpper);
        }
    }
    return taken;
}

bool CompiledDictionary::InDictionaries(QStringView sWord) const {
    return (marks(sWord) & FromDictionary) != 0;
}

bool CompiledDictionary::InWordLists(QStringView sWord) const {
    return (marks(sWord) & FromList) != 0;
}

bool CompiledDictionary::Final(QStringView sWord) const {
    if (!m_complete || sWord.isEmpty() || Utf8Word(sWord).size() > kLongestWord)
        return false;
    if (std::all_of(sWord.begin(), sWord.end(), PlainWordChar))
        return true;
    return !hasLettersOf(sWord);
}

bool CompiledDictionary::hasLettersOf(QStringView sWord) const {
    std::call_once(m_alphabetOnce, [this] {
        Header header;
        std::memcpy(&header, m_data, sizeof header);
        const char* at = m_entries;
        const char* const end = m_entries + m_buckets[header.bucketCount];
        while (at < end) {
            const size_t n = quint8(at[1]);
            for (const char32_t c : QString::fromUtf8(at + 2, qsizetype(n)).toUcs4())
                m_alphabet.insert(c);
            at += 2 + n;
        }
    });
    // A letter of the word that the table has in neither case: no word of the table holds it.
    for (const char32_t c : sWord.toString().toUcs4()) {
        if (!QChar::isLetter(c))
            continue;
        if (!m_alphabet.contains(c) && !m_alphabet.contains(QChar::toLower(c)) &&
            !m_alphabet.contains(QChar::toUpper(c)))
            return false;
    }
    return true;
}
