// Builds the word table that suggestions are ranked by: every word of the English word lists up
// to the size level 70, with how common it is and the key of its sound, one line each,
// "key TAB word TAB level TAB uses", in Latin-1, sorted by key and word so that words sounding
// alike stand together. Level 0 is the few words of MOST_COMMON (the words text uses most); the
// others are 1 + the index of the lowest size level a word appears at. Uses is how often the word
// occurs in the English documents that PROSE lists (one path a line: manual pages, gzipped or
// not, and HTML pages), technical English like a program's own texts; only counts are kept.
//
//     make_word_table LISTS_FOLDER MOST_COMMON PROSE OUTPUT

#include "spellrun/phonetic_key.h"
#include "spellrun/word_table.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <zlib.h>

namespace {

// The size levels of the lists, most common first; a word's level is its index here.
constexpr int kLevels[] = {10, 20, 35, 40, 50, 55, 60, 70};
const char* const kSpellings[] = {"english",  "american",   "british",  "british_z",
                                  "canadian", "australian", "variant_1"};
const char* const kKinds[] = {"words", "upper", "contractions", "abbreviations", "proper-names"};

bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

std::string Lower(const std::string& word) {
    std::string lower = word;
    for (char& c : lower) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = char(u + 32);
    }
    return lower;
}

// The text of a document: a gzipped file unpacked, markup (roff requests and escapes, HTML tags
// and the code they hold) blanked out.
bool ReadProse(const QString& path, QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = file.readAll();
    if (text.startsWith("\x1f\x8b")) {
        z_stream z{};
        if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
            return false;
        QByteArray unpacked;
        char buffer[65536];
        z.next_in = reinterpret_cast<Bytef*>(text.data());
        z.avail_in = uInt(text.size());
        int status = Z_OK;
        while (status == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            status = inflate(&z, Z_NO_FLUSH);
            unpacked.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        }
        inflateEnd(&z);
        if (status != Z_STREAM_END)
            return false;
        text = unpacked;
    }
    QString s = QString::fromUtf8(text);
    if (path.endsWith(QLatin1String(".html"))) {
        s.remove(QRegularExpression(QStringLiteral("<(script|style|pre)\\b.*?</\\1>"),
                                    QRegularExpression::DotMatchesEverythingOption));
        s.replace(QRegularExpression(QStringLiteral("<[^>]+>|&[a-z#0-9]+;")), QStringLiteral(" "));
    } else {
        s.replace(QRegularExpression(QStringLiteral("^\\.[A-Za-z]+[^\\n]*"),
                                     QRegularExpression::MultilineOption),
                  QStringLiteral(" "));
        s.replace(QRegularExpression(QStringLiteral("\\\\f[A-Z]|\\\\\\(..|\\\\.")),
                  QStringLiteral(" "));
    }
    text = s.toLower().toLatin1();
    return true;
}

// How often each word (small letters, an apostrophe inside) occurs in the documents listed.
bool CountProse(const QString& listPath, std::map<std::string, int64_t>& uses) {
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_word_table: cannot read %s\n", qPrintable(listPath));
        return false;
    }
    int documents = 0;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.trimmed());
        QByteArray text;
        if (path.isEmpty() || !ReadProse(path, text))
            continue;
        ++documents;
        std::string word;
        const auto flush = [&] {
            while (!word.empty() && word.back() == '\'')
                word.pop_back();
            if (!word.empty())
                ++uses[word];
            word.clear();
        };
        for (const char c : text) {
            if (c >= 'a' && c <= 'z')
                word.push_back(c);
            else if (c == '\'' && !word.empty())
                word.push_back(c);
            else
                flush();
        }
        flush();
    }
    if (documents == 0) {
        std::fprintf(stderr, "make_word_table: none of the documents of %s could be read\n",
                     qPrintable(listPath));
        return false;
    }
    return true;
}

struct Entry {
    std::string word;
    int level = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: make_word_table LISTS_FOLDER MOST_COMMON PROSE OUTPUT INDEX\n");
        return 2;
    }
    std::map<std::string, int64_t> uses;
    if (!CountProse(QString::fromLocal8Bit(argv[3]), uses))
        return 1;
    QFile mostCommonFile(QString::fromLocal8Bit(argv[2]));
    if (!mostCommonFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_word_table: cannot read %s\n", argv[2]);
        return 1;
    }
    std::set<std::string> mostCommon;
    for (const QByteArray& line : mostCommonFile.readAll().split('\n'))
        if (!line.startsWith('#'))
            for (const QByteArray& word : line.simplified().split(' '))
                if (!word.isEmpty())
                    mostCommon.insert(word.toStdString());
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::map<std::string, Entry> byLower;
    int files = 0;
    for (int level = 0; level < int(std::size(kLevels)); ++level) {
        for (const char* spelling : kSpellings) {
            for (const char* kind : kKinds) {
                QFile file(
                    QDir(folder).filePath(QStringLiteral("%1-%2.%3")
                                              .arg(QLatin1String(spelling), QLatin1String(kind))
                                              .arg(kLevels[level])));
                if (!file.exists())
                    continue;
                if (!file.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "make_word_table: cannot read %s\n",
                                 qPrintable(file.fileName()));
                    return 1;
                }
                ++files;
                while (!file.atEnd()) {
                    const QString line = QString::fromUtf8(file.readLine()).trimmed();
                    const QByteArray latin1 = line.toLatin1();
                    if (line.isEmpty() || QString::fromLatin1(latin1) != line)
                        continue; // a letter Latin-1 cannot hold
                    const std::string word = latin1.toStdString();
                    bool letters = true;
                    for (const char c : word)
                        letters = letters && IsWordByte(static_cast<unsigned char>(c));
                    if (!letters)
                        continue;
                    const std::string lower = Lower(word);
                    const auto [it, added] = byLower.try_emplace(lower, Entry{word, level});
                    // Keep the most common level; at the same level, the form in small letters.
                    if (!added &&
                        (level < it->second.level || (level == it->second.level && word == lower)))
                        it->second = Entry{word, std::min(level, it->second.level)};
                }
            }
        }
    }
    if (files == 0 || byLower.empty()) {
        std::fprintf(stderr, "make_word_table: no word lists in %s\n", argv[1]);
        return 1;
    }
    std::vector<std::tuple<std::string, std::string, int, int64_t>> lines;
    lines.reserve(byLower.size());
    for (const auto& [lower, entry] : byLower)
        lines.emplace_back(PhoneticKey(lower), entry.word,
                           mostCommon.count(lower) != 0 ? 0 : entry.level + 1,
                           uses.count(lower) != 0 ? uses[lower] : 0);
    std::sort(lines.begin(), lines.end());
    QByteArray out;
    for (const auto& [key, word, level, count] : lines) {
        out += QByteArray::fromStdString(key);
        out += '\t';
        out += QByteArray::fromStdString(word);
        out += '\t';
        out += char('0' + level);
        out += '\t';
        out += QByteArray::number(qint64(count));
        out += '\n';
    }
    QSaveFile save(QString::fromLocal8Bit(argv[4]));
    if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit()) {
        std::fprintf(stderr, "make_word_table: cannot write %s\n", argv[4]);
        return 1;
    }
    // The index the program would make at its start, made here once.
    const std::vector<uint32_t> index =
        WordTable(std::string_view(out.constData(), size_t(out.size()))).Index();
    const QByteArray indexBytes(reinterpret_cast<const char*>(index.data()),
                                qsizetype(index.size() * sizeof(uint32_t)));
    QSaveFile saveIndex(QString::fromLocal8Bit(argv[5]));
    if (!saveIndex.open(QIODevice::WriteOnly) || saveIndex.write(indexBytes) != indexBytes.size() ||
        !saveIndex.commit()) {
        std::fprintf(stderr, "make_word_table: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
