#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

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
    // Takes a file name: its name without folder and extension is declared.
    void AddFileName(const QString& sPath);

    bool Knows(const QString& sWord) const;

    // Names used fewer times than this and never declared are not known.
    static constexpr int kManyPlaces = 3;

private:
    void declare(QStringView name);
    void use(QStringView name);
    // The name in capitals, in a buffer that keeps its capacity.
    const QString& upper(QStringView name);

    QSet<QString> m_declared; // in capitals
    QHash<QString, int> m_used;
    bool m_inBlock = false; // inside a Type or Enum block, whose lines declare members
    QString m_upper;
};
