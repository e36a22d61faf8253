/*
 * Keeps the File menu's recent-file entries and reads and writes the file that stores them with
 * the window placement. The menu captions are themselves the list: a three-character prefix such
 * as "&1 ", then the path. Captions from ReadUserFile fit RestoreRecentEntries, AddNameToMenuList
 * shifts them down, and RecentCaptions collects them in the form WriteUserFile takes.
 */
#include "common/ui/recent_files.h"

#include "common/file_system.h"
#include "common/ui/main_window.h"
#include "common/text_lines.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>

namespace {
// Indexes into frmMain.mnufile. The digit shown is the index less 5, so entry 6 reads "&1" and
// entry 13 "&8".
constexpr int kFirstEntry = 6;
constexpr int kLastEntry = 13;
constexpr int kSeparator = 14;
// No path is longer; a longer line is damage, not an entry.
constexpr int kLongestCaption = 4096;

QAction* Entry(int index) {
    return frmMain.mnufile[std::size_t(index)];
}

// An entry comes into the File menu when it shows: a hidden one is left out of the menu, so that
// a screen reader does not list the empty slots.
void Show(int index) {
    QAction* entry = Entry(index);
    if (!entry)
        return;
    entry->setVisible(true);
    QMenu* menu = frmMain.mnuFileHead;
    if (!menu || menu->actions().contains(entry))
        return;
    QAction* before = nullptr;
    // Finds the nearest later entry already in the menu, so that entries stand in index order
    // whatever order they are shown in. With none found, the null makes insertAction append.
    for (int n = index + 1; n < int(frmMain.mnufile.size()) && !before; ++n)
        if (QAction* next = Entry(n); next && menu->actions().contains(next))
            before = next;
    menu->insertAction(before, entry);
}

QString CaptionOf(int index) {
    const QAction* entry = Entry(index);
    return entry ? entry->text() : QString();
}

void SetCaption(int index, const QString& sCaption) {
    if (QAction* entry = Entry(index))
        entry->setText(sCaption);
}
} // namespace

double Val(const QString& sText) {
    // The exponent may be written with d as well as e, and text after the number is ignored:
    // "12.5D2 abc" gives 1250.
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t]*([+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?))"));
    const QRegularExpressionMatch m = number.match(sText);
    if (!m.hasMatch())
        return 0;
    QString digits = m.captured(1);
    digits.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0;
}

QString RecentPath(const QString& sCaption) {
    const QString path = sCaption.mid(3);
    // "&1 C:\a.txt" gives "C:\a.txt". A bare prefix gives nothing, and neither does a path
    // starting with a blank, which sorts before "!".
    return path > QLatin1String("!") ? path : QString();
}

UserFileData ReadUserFile(const QString& sPath) {
    const auto file = OpenForRead(sPath);
    // Thirteen lines of at most kLongestCaption characters: a larger file is damaged, and only
    // its start is read, so that a huge one cannot exhaust memory at start-up.
    QByteArray head = file->read(13 * (kLongestCaption + 2) + 1);
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, DetectEncoding(head));
    UserFileData data;
    double* measures[] = {&data.Top, &data.Left, &data.Height, &data.Width};
    while (data.LinesRead < 13 && !reader.atEnd()) {
        const QString line = reader.readLine();
        const int n = ++data.LinesRead;
        if (n <= 4)
            *measures[n - 1] = Val(line);
        else if (n == 5)
            data.WindowState = int(Val(line));
        else
            data.Captions << (line.size() > kLongestCaption || line.contains(QChar(0)) ? QString()
                                                                                       : line);
    }
    return data;
}

void WriteUserFile(const QString& sPath, const UserFileData& data) {
    QStringList lines;
    // Seven significant digits: 1234.5678 is written as 1234.568. Larger values get an exponent,
    // which Val reads back.
    for (const double measure : {data.Top, data.Left, data.Height, data.Width})
        lines << QString::number(measure, 'g', 7);
    lines << QString::number(data.WindowState);
    // value() gives an empty string past the end of the list, so eight caption lines are written
    // however few there are.
    for (int i = 0; i < 8; ++i)
        lines << data.Captions.value(i);
    WriteTextFile(sPath, lines);
}

void AddNameToMenuList(const QString& sFileName) {
    // The comparison is exact, case included. A file already listed keeps its place and does not
    // move to the top.
    for (int n = kFirstEntry; n <= kLastEntry; ++n)
        if (CaptionOf(n).mid(3) == sFileName)
            return;
    // Runs from the bottom up so that each caption is copied before it is overwritten: "&1 a" in
    // entry 6 becomes "&2 a" in entry 7, and the path in entry 13 drops out.
    for (int n = kLastEntry; n > kFirstEntry; --n) {
        const QString caption = QStringLiteral("&") + QString::number(n - 5) + QLatin1Char(' ') +
                                CaptionOf(n - 1).mid(3);
        SetCaption(n, caption);
        if (!RecentPath(caption).isEmpty())
            Show(n);
    }
    SetCaption(kFirstEntry, QStringLiteral("&1 ") + sFileName);
    Show(kFirstEntry);
    Show(kSeparator);
}

void RestoreRecentEntries(const QStringList& captions) {
    for (int i = 0; i < 8 && i < captions.size(); ++i) {
        // A caption without a path leaves its slot hidden; later ones keep their own index and do
        // not move up.
        if (RecentPath(captions[i]).isEmpty())
            continue;
        SetCaption(kFirstEntry + i, captions[i]);
        Show(kFirstEntry + i);
        Show(kSeparator);
    }
}

QStringList RecentCaptions() {
    QStringList captions;
    for (int n = kFirstEntry; n <= kLastEntry; ++n)
        captions << CaptionOf(n);
    return captions;
}
