#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// The names a project declares or uses as code: variables, procedures, controls, constants,
// types and their members, the keys and fields its code names in strings ("rs("Total")"), and the
// names of its files. A word of a string or remark that is such a name (in any letter case, as
// Visual Basic reads names) is the project's own vocabulary: declared once, or used as code in
// several places.
class ProjectVocabulary {
public:
    // Reads the project's files (in any code page: names are ASCII); a file that is missing,
    // unreadable or binary adds nothing.
    static ProjectVocabulary Read(const QStringList& files);

    // Takes the names of one line of code.
    void AddLine(const QString& sLine);
    // The same for a line of a file's bytes, each byte one character.
    void AddLineBytes(std::string_view line);
    // Takes the names of every line of a source file, read from where the device stands.
    // Throws VbError when it cannot be read.
    void AddLinesOf(QIODevice& file);
    // Takes a file name: its name without folder and extension is declared.
    void AddFileName(const QString& sPath);
    // Starts the names of another file (before its lines): its name is declared, and no Type or
    // Enum block of the file before stays open.
    void StartFile(const QString& sPath);
    // Takes the names of one file, as Read does: its name, and its lines when it can be read.
    void AddFile(const QString& sPath);
    // Takes in the names of another part of the project.
    void Merge(const ProjectVocabulary& other);
    void Merge(ProjectVocabulary&& other);

    bool Knows(const QString& sWord) const;
    // True when the other one judges every name as this one does (Knows, InFewPlaces), whatever
    // the counts behind: a check reads the same of both.
    bool SameJudgements(const ProjectVocabulary& other) const;
    // True when a name it knows stands in few places of the code: declared and used at most
    // kFewPlaces times, or used only, at most that often.
    bool InFewPlaces(const QString& sWord) const;

    // Names used fewer times than this and never declared are not known.
    static constexpr int kManyPlaces = 3;
    static constexpr int kFewPlaces = 4;

private:
    // How a name stands in the code: declared, and how many times used.
    struct Standing {
        int used = 0;
        bool declared = false;
    };

    // The names, kept in capitals as bytes, in a table of open addressing: nearly every byte of
    // a project passes through AddLineBytes, and each name it meets is looked up here without a
    // string being made of it.
    class Names {
    public:
        // The standing of the name whose hash is given, made when missing.
        Standing& At(std::string_view name, quint32 hash);
        const Standing* Find(std::string_view name, quint32 hash) const;
        bool Empty() const;
        // Every name and its standing, in no order.
        void
        ForEach(const std::function<void(std::string_view, quint32, const Standing&)>& f) const;

    private:
        struct Slot {
            quint32 hash = 0;
            quint32 offset = 0; // of the name in m_bytes
            quint32 length = 0; // 0 for a free slot: no name is empty
            Standing standing;
        };
        std::size_t slotOf(std::string_view name, quint32 hash) const;
        void grow();

        std::vector<Slot> m_slots;
        std::string m_bytes; // the names, one after another
        std::size_t m_count = 0;
    };

    void declare(std::string_view name);
    void use(std::string_view name);
    // The name in capitals, in a buffer that keeps its capacity, and its hash.
    std::string_view upper(std::string_view name, quint32& hash);
    // The standing of a word of a string or remark; null when it is no name of the code.
    const Standing* standingOf(const QString& sWord) const;

    Names m_names;
    bool m_inBlock = false; // inside a Type or Enum block, whose lines declare members
    std::string m_upper;
};
