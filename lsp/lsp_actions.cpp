/*
 * Works out two edits for the editor: a replacement that keeps the accelerator of the word it
 * replaces, and the place and text of an inline marker. Both results follow from the arguments
 * alone, and nothing is changed here.
 */
#include "lsp/lsp_actions.h"

#include "spellrun/inline_markers.h"
#include "spellrun/process_line.h"

#include <QFile>

QString WithAccelerator(const QString& sWord, qsizetype at, const QString& sReplacement) {
    if (at < 0 || at >= sWord.size())
        return sReplacement;
    const QChar letter = sWord[at];
    qsizetype place = AcceleratorPlace(sReplacement, at, letter);
    // When AcceleratorPlace finds no place, the first match in either letter case serves: 'x' in
    // "Exit" is at 1, which gives "E&xit".
    if (place < 0)
        place = sReplacement.indexOf(letter, 0, Qt::CaseInsensitive);
    if (place < 0)
        return sReplacement;
    QString replacement = sReplacement;
    replacement.insert(place, QLatin1Char('&'));
    return replacement;
}

MarkerInsert MarkerFor(const TextLines& text, bool source, const QString& sWord) {
    const QStringList& lines = text.Lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!MarkerWords(lines[i]).isEmpty())
            return {i, lines[i].size(), QLatin1Char(' ') + sWord};
    qsizetype at = 0;
    if (source) {
        int depth = 0;
        for (; at < lines.size(); ++at) {
            const QString lead = lines[at].trimmed().toUpper();
            const auto starts = [&lead](const char* word) {
                return lead.startsWith(QLatin1String(word));
            };
            if (starts("BEGIN")) {
                // BeginProperty also starts with "BEGIN" and so counts as a block, which
                // EndProperty closes. Begin, Begin, End, End takes the depth through 1, 2, 1, 0.
                ++depth;
            } else if (depth > 0) {
                if (lead == QLatin1String("END") || starts("ENDPROPERTY"))
                    --depth;
            } else if (!starts("VERSION ") && !starts("OBJECT ") && !starts("OBJECT=") &&
                       !starts("ATTRIBUTE ")) {
                // A blank line outside a block ends the headers too.
                break;
            }
        }
    }
    const QString marker =
        (source ? QStringLiteral("' ") : QString()) + QStringLiteral("lexicant: ignore ") + sWord;
    // After the last line, which has no line end, the marker goes on a line of its own.
    if (at >= lines.size())
        return {lines.size() - 1, lines.back().size(), text.UsualEnd() + marker};
    return {at, 0, marker + text.UsualEnd()};
}
