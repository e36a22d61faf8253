#include "project/project_vocabulary.h"

#include "common/file_system.h"
#include "common/text_lines.h"
#include "common/vb_error.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Names are read one byte a character: Latin-1 letters count as letters, as the file's bytes
// decode in Windows-1252. Every byte of a project's code passes here, so the classes are a table.
enum : unsigned char { kLetter = 1, kDigit = 2, kUnderscore = 4, kBlank = 8 };

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0xAA || c == 0xB5 ||
                            c == 0xBA;
        classes[std::size_t(c)] = (letter ? kLetter : 0) | (c >= '0' && c <= '9' ? kDigit : 0) |
                                  (c == '_' ? kUnderscore : 0) |
                                  (c == ' ' || c == '\t' || c == '\f' || c == '\v' ? kBlank : 0);
    }
    return classes;
}

constexpr std::array<char, 256> MakeUpper() {
    std::array<char, 256> upper{};
    for (int c = 0; c < 256; ++c)
        upper[std::size_t(c)] =
            char((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c);
    return upper;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();
constexpr std::array<char, 256> kUpper = MakeUpper();

unsigned char ClassOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

bool IsNameStart(char c) {
    return ClassOf(c) & (kLetter | kUnderscore);
}

bool IsNameChar(char c) {
    return ClassOf(c) & (kLetter | kDigit | kUnderscore);
}

bool IsBlank(char c) {
    return ClassOf(c) & kBlank;
}

char UpperByte(char c) {
    return kUpper[static_cast<unsigned char>(c)];
}

// True when the name is the keyword, whatever its letter case.
bool Is(std::string_view name, std::string_view keyword) {
    if (name.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (UpperByte(name[i]) != UpperByte(keyword[i]))
            return false;
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Is(text.substr(0, prefix.size()), prefix);
}

// A word of a string or remark as the file's bytes would hold it; empty when it cannot stand in
// one (a character outside Latin-1).
std::string LatinBytes(const QString& sWord) {
    std::string bytes;
    bytes.reserve(std::size_t(sWord.size()));
    for (const QChar c : sWord) {
        if (c.unicode() > 0xFF)
            return {};
        bytes.push_back(char(c.unicode()));
    }
    return bytes;
}

// A name of a line's code; left unset until met, as every line of a project makes an array of
// them.
struct CodeName {
    const char* start;
    std::size_t length;
    std::string_view name() const { return {start, length}; }
};

// FNV-1a over a name in capitals.
constexpr quint64 kHashStart = 0xCBF29CE484222325ull;
constexpr quint64 kHashStep = 0x100000001B3ull;

} // namespace

ProjectVocabulary ProjectVocabulary::Read(const QStringList& files) {
    ProjectVocabulary vocabulary;
    for (const QString& path : files)
        if (!path.isEmpty())
            vocabulary.AddFile(path);
    return vocabulary;
}

void ProjectVocabulary::StartFile(const QString& sPath) {
    AddFileName(sPath);
    m_inBlock = false;
}

void ProjectVocabulary::AddFile(const QString& sPath) {
    StartFile(sPath);
    try {
        if (!FileExists(sPath) || LooksBinary(sPath))
            return;
        const auto file = OpenForRead(sPath);
        AddLinesOf(*file);
    } catch (const VbError&) {
        // A file that cannot be read adds no more names; the run reports it.
    }
}

// Names, quotes and apostrophes are ASCII in every code page of a source file (the second bytes
// of double-byte characters are never a quote or an apostrophe), so the bytes are read one to a
// character, a piece of the file at a time: a long file is never held whole.
void ProjectVocabulary::AddLinesOf(QIODevice& file) {
    constexpr qint64 kPiece = 1 << 16;
    QByteArray pending;     // the bytes after the last line end met
    std::size_t looked = 0; // how many of them have been looked at already
    while (true) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty()) {
            if (file.atEnd())
                break;
            throw VbError(57);
        }
        pending.append(piece);
        const std::string_view data(pending.constData(), std::size_t(pending.size()));
        std::size_t start = 0;
        for (std::size_t i = looked; i < data.size(); ++i) {
            if (data[i] != '\r' && data[i] != '\n')
                continue;
            AddLineBytes(data.substr(start, i - start));
            if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        looked = data.size() - start;
        pending.remove(0, qsizetype(start));
    }
    if (!pending.isEmpty())
        AddLineBytes(std::string_view(pending.constData(), std::size_t(pending.size())));
}

void ProjectVocabulary::AddFileName(const QString& sPath) {
    declare(LatinBytes(QFileInfo(sPath).completeBaseName()));
}

void ProjectVocabulary::Merge(ProjectVocabulary&& other) {
    // Into nothing yet: taken over whole, not held twice.
    if (m_names.Empty()) {
        m_names = std::move(other.m_names);
        return;
    }
    Merge(std::as_const(other));
}

void ProjectVocabulary::Merge(const ProjectVocabulary& other) {
    other.m_names.ForEach([this](std::string_view name, quint32 hash, const Standing& theirs) {
        Standing& mine = m_names.At(name, hash);
        mine.declared = mine.declared || theirs.declared;
        mine.used += theirs.used;
    });
}

std::string_view ProjectVocabulary::upper(std::string_view name, quint32& hash) {
    m_upper.resize(name.size());
    quint64 h = kHashStart;
    for (std::size_t i = 0; i < name.size(); ++i) {
        m_upper[i] = UpperByte(name[i]);
        h = (h ^ static_cast<unsigned char>(m_upper[i])) * kHashStep;
    }
    hash = quint32(h ^ (h >> 32));
    return m_upper;
}

void ProjectVocabulary::declare(std::string_view name) {
    if (name.empty())
        return;
    quint32 hash = 0;
    const std::string_view key = upper(name, hash);
    m_names.At(key, hash).declared = true;
}

void ProjectVocabulary::use(std::string_view name) {
    if (name.empty())
        return;
    quint32 hash = 0;
    const std::string_view key = upper(name, hash);
    ++m_names.At(key, hash).used;
}

std::size_t ProjectVocabulary::Names::slotOf(std::string_view name, quint32 hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.length == 0 ||
            (slot.hash == hash && slot.length == name.size() &&
             std::string_view(m_bytes.data() + slot.offset, slot.length) == name))
            return i;
    }
}

ProjectVocabulary::Standing& ProjectVocabulary::Names::At(std::string_view name, quint32 hash) {
    // At most three quarters full, so that a name is found within a few slots of its own.
    if (4 * (m_count + 1) > 3 * m_slots.size())
        grow();
    Slot& slot = m_slots[slotOf(name, hash)];
    if (slot.length == 0) {
        slot.hash = hash;
        slot.offset = quint32(m_bytes.size());
        slot.length = quint32(name.size());
        m_bytes.append(name);
        ++m_count;
    }
    return slot.standing;
}

const ProjectVocabulary::Standing* ProjectVocabulary::Names::Find(std::string_view name,
                                                                  quint32 hash) const {
    if (m_slots.empty())
        return nullptr;
    const Slot& slot = m_slots[slotOf(name, hash)];
    return slot.length == 0 ? nullptr : &slot.standing;
}

void ProjectVocabulary::Names::ForEach(
    const std::function<void(std::string_view, quint32, const Standing&)>& f) const {
    for (const Slot& slot : m_slots)
        if (slot.length != 0)
            f(std::string_view(m_bytes.data() + slot.offset, slot.length), slot.hash,
              slot.standing);
}

bool ProjectVocabulary::Names::Empty() const {
    return m_count == 0;
}

void ProjectVocabulary::Names::grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
    old.swap(m_slots);
    for (const Slot& slot : old)
        if (slot.length != 0)
            m_slots[slotOf(std::string_view(m_bytes.data() + slot.offset, slot.length),
                           slot.hash)] = slot;
}

void ProjectVocabulary::AddLine(const QString& sLine) {
    const QByteArray bytes = sLine.toLatin1();
    AddLineBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void ProjectVocabulary::AddLineBytes(std::string_view line) {
    std::size_t lead = 0;
    while (lead < line.size() && IsBlank(line[lead]))
        ++lead;
    const std::string_view trimmed = line.substr(lead);
    // A form's controls: Begin VB.TextBox txtName.
    if (StartsWith(trimmed, "Begin ")) {
        std::string_view rest = trimmed;
        while (!rest.empty() && IsBlank(rest.back()))
            rest.remove_suffix(1);
        const std::size_t blank = rest.find_last_of(' ');
        declare(blank == std::string_view::npos ? rest : rest.substr(blank + 1));
        return;
    }
    // A form's key and field properties name keys: Key = "first".
    const bool keyProperty = StartsWith(trimmed, "Key ") || StartsWith(trimmed, "DataField ");
    // The code of the line: strings and remarks left out, single-word strings between brackets
    // (keys and fields: rs("Total"), .Properties("BackColor")) kept as names used.
    CodeName names[64];
    int count = 0;
    const std::size_t n = line.size();
    bool statementStart = true; // a Rem here starts a remark
    for (std::size_t i = 0; i < n;) {
        const char c = line[i];
        if (c == '\'')
            break;
        if (c == ':')
            statementStart = true;
        if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                break;
            const std::string_view text = line.substr(i + 1, close - i - 1);
            std::size_t before = i;
            while (before > 0 && line[before - 1] == ' ')
                --before;
            const bool word = !text.empty() && IsNameStart(text[0]) &&
                              std::all_of(text.begin(), text.end(), IsNameChar);
            if (word && before > 0 && line[before - 1] == '(')
                use(text);
            if (!text.empty() && keyProperty)
                declare(text);
            i = close + 1;
            continue;
        }
        if (IsNameStart(c) && (i == 0 || !IsNameChar(line[i - 1]))) {
            std::size_t j = i;
            while (j < n && IsNameChar(line[j]))
                ++j;
            const std::string_view name = line.substr(i, j - i);
            if (statementStart && Is(name, "Rem"))
                break;
            statementStart = false;
            if (count < 64)
                names[count++] = {name.data(), name.size()};
            i = j;
            continue;
        }
        if (!IsBlank(c) && c != ':')
            statementStart = false;
        ++i;
    }
    if (count == 0)
        return;
    if (count > 1 && Is(names[0].name(), "End") &&
        (Is(names[1].name(), "Type") || Is(names[1].name(), "Enum")))
        m_inBlock = false;
    // The members of a Type or Enum: the first name of each line inside it.
    if (m_inBlock)
        declare(names[0].name());
    // Keywords after which the next name is declared.
    static constexpr std::string_view kDeclaring[] = {
        "Dim",  "ReDim", "Static", "Const",   "Sub",    "Function", "Get",      "Let",       "Set",
        "Type", "Enum",  "Event",  "Private", "Public", "Global",   "Preserve", "WithEvents"};
    const auto declaring = [](std::string_view name) {
        if (name.size() < 3 || name.size() > 10)
            return false;
        for (const std::string_view keyword : kDeclaring)
            if (Is(name, keyword))
                return true;
        return false;
    };
    for (int k = 0; k < count; ++k) {
        const std::string_view name = names[k].name();
        use(name);
        if (k + 1 < count && declaring(name) && !declaring(names[k + 1].name()))
            declare(names[k + 1].name());
        // Parameters and declarations: x As Long.
        if (k > 0 && Is(name, "As"))
            declare(names[k - 1].name());
        if ((Is(name, "Type") || Is(name, "Enum")) && k + 1 < count &&
            (k == 0 || !Is(names[k - 1].name(), "End")))
            m_inBlock = true;
    }
}

const ProjectVocabulary::Standing* ProjectVocabulary::standingOf(const QString& sWord) const {
    std::string key = LatinBytes(sWord);
    quint64 h = kHashStart;
    for (char& c : key) {
        c = UpperByte(c);
        h = (h ^ static_cast<unsigned char>(c)) * kHashStep;
    }
    return key.empty() ? nullptr : m_names.Find(key, quint32(h ^ (h >> 32)));
}

bool ProjectVocabulary::InFewPlaces(const QString& sWord) const {
    const Standing* standing = standingOf(sWord);
    return (standing ? standing->used : 0) <= kFewPlaces;
}

bool ProjectVocabulary::SameJudgements(const ProjectVocabulary& other) const {
    // Counts of uses matter only as far as they reach the thresholds of Knows and InFewPlaces.
    const auto grade = [](int count) {
        return count < kManyPlaces ? 0 : count <= kFewPlaces ? 1 : 2;
    };
    const auto judgedAlike = [&grade](const Names& mine, const Names& theirs) {
        bool alike = true;
        mine.ForEach([&](std::string_view name, quint32 hash, const Standing& standing) {
            const Standing* other = theirs.Find(name, hash);
            alike = alike && standing.declared == (other && other->declared) &&
                    grade(standing.used) == grade(other ? other->used : 0);
        });
        return alike;
    };
    return judgedAlike(m_names, other.m_names) && judgedAlike(other.m_names, m_names);
}

bool ProjectVocabulary::Knows(const QString& sWord) const {
    const Standing* standing = standingOf(sWord);
    return standing && (standing->declared || standing->used >= kManyPlaces);
}
