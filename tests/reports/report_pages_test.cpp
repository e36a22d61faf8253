// The pages of the reports built without a display: a fixed-pitch measure stands in for the fonts,
// so that where a line wraps and where a page fills is known exactly.
#include "common/clock.h"
#include "common/vb_error.h"
#include "reports/file_listing.h"
#include "reports/log_report.h"
#include "reports/page_layout.h"
#include "reports/report_builder.h"
#include "tests/support/test_app.h"

#include <QDateTime>

#include <memory>
#include <ostream>

// Readable failure messages for Qt strings.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{';
    for (const QString& text : texts)
        *os << "\n  \"" << text.toStdString() << '"';
    *os << " }";
}

namespace {

// Every character 0.6 em wide, a line 1.13 em high (20 twips to the point): 90 characters of a
// 10-point font across the page, 63 lines down it.
class FixedPitch : public TextMeasure {
public:
    double AddFont(const ReportFont& font) override {
        m_sizes.push_back(font.size);
        return font.size * 22.6;
    }
    double Width(std::uint16_t font, const QString& sText) const override {
        return double(sText.size()) * m_sizes[font] * 12;
    }

private:
    std::vector<double> m_sizes;
};

class ReportPagesTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        SetClock([] { return QDateTime(QDate(2026, 3, 7), QTime(10, 30)); });
        m_report.ReportInfo =
            MakeReportInfo(QStringLiteral("FILE LISTING"), QStringLiteral("/work/Sample.vbp"),
                           QStringLiteral("Courier New"));
    }
    void TearDown() override {
        SetClock({});
        AppFolderTest::TearDown();
    }

    // The body texts of a page: what follows the frame's four texts.
    QStringList body(int page) const { return m_layout.pageTexts(page).mid(4); }
    static QStringList Numbered(const QString& prefix, int first, int last) {
        QStringList lines;
        for (int i = first; i <= last; ++i)
            lines << prefix + QString::number(i);
        return lines;
    }
    QString writeLines(const QString& name, const QStringList& lines) {
        const QString path = workFile(name);
        WriteBytes(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    FixedPitch m_measure;
    PageLayout m_layout{m_measure};
    ReportBuilder m_report{m_layout};
};

TEST_F(ReportPagesTest, ListingBreaksAfter63LinesAndEachFileStartsAPageInItsFrame) {
    const QString big =
        writeLines(QStringLiteral("Big.bas"), Numbered(QStringLiteral("big "), 1, 130));
    const QString small =
        writeLines(QStringLiteral("Small.bas"), {QStringLiteral("a\tb"), QStringLiteral("end")});
    m_report.StartReport();
    FileListing listing(m_report, {}, {});
    listing.AddFile(QStringLiteral("/work/Big.bas"), big);
    listing.AddFile(QStringLiteral("/work/Small.bas"), small);
    listing.AddFile(QStringLiteral("/work/Gone.bas"), workFile(QStringLiteral("Gone.bas")));
    m_report.EndReport();

    ASSERT_EQ(m_layout.PageCount(), 5);
    // Page 1 holds the file's three opening lines (two of them empty) and its first 60 lines.
    EXPECT_EQ(body(1), QStringList{QStringLiteral("/work/Big.bas")} +
                           Numbered(QStringLiteral("big "), 1, 60));
    EXPECT_EQ(body(2), Numbered(QStringLiteral("big "), 61, 123));
    EXPECT_EQ(body(3), Numbered(QStringLiteral("big "), 124, 130));
    // Tabs stop every eight characters.
    EXPECT_EQ(body(4), (QStringList{QStringLiteral("/work/Small.bas"), QStringLiteral("a       b"),
                                    QStringLiteral("end")}));
    EXPECT_EQ(body(5), (QStringList{QStringLiteral("/work/Gone.bas"),
                                    QStringLiteral("File could not be read.")}));
    for (int page = 1; page <= 5; ++page)
        EXPECT_EQ(m_layout.pageTexts(page).mid(0, 4),
                  (QStringList{QStringLiteral("FILE LISTING"), QStringLiteral("/work/Sample.vbp"),
                               QStringLiteral("Page: %1").arg(page),
                               QStringLiteral("Run Date: 03-07-2026")}))
            << page;
    // The body of a new page starts at its top margin, in the body's font.
    const DocItem& first = m_layout.pageItems(2)[4];
    EXPECT_EQ(first.y, float(m_layout.MarginTop));
    EXPECT_EQ(m_layout.itemReportFont(first), (ReportFont{QStringLiteral("Courier New"), 10}));
    EXPECT_FALSE(m_report.InHeader());
}

TEST_F(ReportPagesTest, FrameSitsAboveAndBelowTheBodyAndAFailedFrameIsToldAndSkipped) {
    m_report.StartReport();
    const auto& items = m_layout.pageItems(1);
    ASSERT_EQ(items.size(), 4u);
    // Title and path on one row above the body, page and date on one row 600 twips above the
    // foot; the right column ends at the right margin.
    EXPECT_EQ(items[0].y, float(m_layout.MarginTop - 360));
    EXPECT_EQ(items[1].y, items[0].y);
    EXPECT_EQ(items[2].y, float(m_layout.PageHeight - 600));
    EXPECT_EQ(items[0].x, float(m_layout.MarginLeft));
    EXPECT_NEAR(items[1].x + m_measure.Width(items[1].font, items[1].text),
                m_layout.PageWidth - m_layout.MarginRight, 0.5);
    EXPECT_EQ(m_layout.itemReportFont(items[0]), (ReportFont{QStringLiteral("Arial"), 12, true}));
    EXPECT_EQ(m_layout.itemReportFont(items[2]), (ReportFont{QStringLiteral("Arial"), 8, true}));

    // A page too tall for the frame's 16-bit places: the top row is placed, the bottom row's
    // failure is told, the page goes on in the body's font, and a page that fits gets its frame
    // again.
    std::vector<int> failures;
    m_report.FrameFailed = [&](const VbError& e) { failures.push_back(e.number()); };
    m_layout.PageHeight = 40000;
    m_report.PrintLine(QStringLiteral("line"));
    m_layout.setAction(docNewPage);
    EXPECT_EQ(failures, std::vector<int>{6});
    EXPECT_EQ(m_layout.pageTexts(2),
              (QStringList{QStringLiteral("FILE LISTING"), QStringLiteral("/work/Sample.vbp")}));
    EXPECT_EQ(m_layout.FontName, QStringLiteral("Courier New"));
    EXPECT_FALSE(m_report.InHeader());
    m_layout.PageHeight = kLetterHeight;
    m_layout.setAction(docNewPage);
    EXPECT_TRUE(m_layout.pageTexts(3).contains(QStringLiteral("Page: 3")));
}

TEST_F(ReportPagesTest, LogLinesWrapAtTheRightMarginAndAFullPageStartsTheCountAfresh) {
    m_report.ReportInfo =
        MakeReportInfo(QStringLiteral("ACTIVITY LOG"), QStringLiteral("/work/Sample.vbp"),
                       QStringLiteral("Arial"));
    // 90 characters fill a line exactly; one more wraps, at a blank where there is one.
    const QString exact(90, QLatin1Char('x'));
    const QString over(91, QLatin1Char('y'));
    const QString words = QStringLiteral("word ").repeated(30).trimmed();
    QStringList log{exact, over, words, QStringLiteral("short")};
    // Then lines of two printed lines each (30 numbers, then 10), until past the page's height.
    for (int i = 1; i <= 40; ++i)
        log << QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')).repeated(40).trimmed();
    const QStringList read = ReadLogLines(writeLines(QStringLiteral("Sample.LOG"), log));
    ASSERT_EQ(read, log);
    int told = 0;
    BuildLogReport(m_report, read, [&] { ++told; });
    EXPECT_EQ(told, log.size());
    EXPECT_FALSE(m_layout.IsOpen());

    ASSERT_EQ(m_layout.PageCount(), 2);
    const QStringList page1 = body(1);
    EXPECT_EQ(page1.mid(0, 6), (QStringList{exact, over.left(90), QStringLiteral("y"),
                                            QStringLiteral("word ").repeated(18).trimmed(),
                                            QStringLiteral("word ").repeated(12).trimmed(),
                                            QStringLiteral("short")}));
    // The empty line and the four lines above take 7 printed lines, and 28 lines of two fill the
    // page's 63, far fewer than 63 lines of the log: the 29th would pass the bottom margin, so it
    // opens page 2 whole and counts there as its first line.
    EXPECT_EQ(page1.size(), 62);
    EXPECT_EQ(page1.last(), QStringLiteral("28 ").repeated(10).trimmed());
    EXPECT_EQ(body(2).first(), QStringLiteral("29 ").repeated(30).trimmed());
    EXPECT_EQ(body(2).size(), 2 * 12);
    EXPECT_EQ(m_report.LinesOnPage(), 12);

    EXPECT_THROW(ReadLogLines(workFile(QStringLiteral("None.LOG"))), VbError);
}

TEST_F(ReportPagesTest, CancelStopsTheFileAfterItsCurrentLine) {
    const QString big =
        writeLines(QStringLiteral("Big.bas"), Numbered(QStringLiteral("big "), 1, 200));
    int lines = 0;
    m_report.StartReport();
    FileListing listing(
        m_report, [&] { return lines >= 70; }, [&] { ++lines; });
    listing.AddFile(QStringLiteral("/work/Big.bas"), big);
    m_report.EndReport();
    EXPECT_EQ(lines, 70);
    ASSERT_EQ(m_layout.PageCount(), 2);
    EXPECT_EQ(body(2), Numbered(QStringLiteral("big "), 61, 70));
}

} // namespace
