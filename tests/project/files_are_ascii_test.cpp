#include "common/msgbox.h"
#include "common/state.h"
#include "common/vb_error.h"
#include "project/files_are_ascii.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_app.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// n control characters followed by letters, `size` characters in all.
QByteArray Sample(int size, int controls, char control = '\t') {
    return QByteArray(controls, control) + QByteArray(size - controls, 'a');
}

TEST(TextSample, OneThirdRule) {
    EXPECT_FALSE(SampleLooksBinary(Sample(200, 66)));
    EXPECT_TRUE(SampleLooksBinary(Sample(200, 67)));
    EXPECT_TRUE(SampleLooksBinary(Sample(30, 11)));
    EXPECT_FALSE(SampleLooksBinary(Sample(30, 10)));
    EXPECT_FALSE(SampleLooksBinary(QByteArray()));
    // Everything after "z" counts, "{" included; "z" itself does not.
    EXPECT_TRUE(SampleLooksBinary(Sample(30, 11, '{')));
    EXPECT_TRUE(SampleLooksBinary(Sample(30, 11, char(0xE9))));
    EXPECT_FALSE(SampleLooksBinary(QByteArray(30, 'z')));
}

// A text in UTF-8 counts characters, and its letters beyond ASCII are text: Cyrillic, Japanese
// or accented prose is no binary file, however many of its bytes lie above 122. The same letters
// in an 8-bit code page, and a sample of control characters in UTF-8, count as before.
TEST(TextSample, Utf8TextInAnyScriptIsText) {
    const QByteArray cyrillic =
        QString::fromUtf8("Привет, мир! Это текст программы на русском языке.\t")
            .repeated(10)
            .toUtf8();
    const QByteArray japanese = QString::fromUtf8("日本語のテキストです。").repeated(30).toUtf8();
    EXPECT_FALSE(SampleLooksBinary(cyrillic));
    EXPECT_FALSE(SampleLooksBinary(japanese));
    // Cut inside a character by the end of the sample.
    EXPECT_FALSE(SampleLooksBinary(japanese.left(400)));
    EXPECT_TRUE(SampleLooksBinary("\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0")); // in Windows-1251
    EXPECT_TRUE(SampleLooksBinary(QByteArray(20, '\x01') + QString::fromUtf8("é").toUtf8()));
    EXPECT_TRUE(SampleLooksBinary(QByteArray("\xd0\x9f") + QByteArray(100, char(0xff))));
}

class FilesAreAsciiTest : public AppFolderTest {
protected:
    void use(const QString& sName, const QByteArray& bytes) {
        WriteBytes(workFile(sName), bytes);
        m_path = workFile(QString()) + QStringLiteral("/");
        m_file = sName;
    }
    QString m_path; // the folder of the file the test opens, ending with "/"
    QString m_file;
};

TEST_F(FilesAreAsciiTest, SampleIsTheFirst200CharactersWithoutLineEnds) {
    // 66 tabs in the first 200 characters of text, line ends not counted, control bytes after.
    QByteArray bytes;
    for (int line = 0; line < 66; ++line)
        bytes += "\tab\r\n";
    bytes += QByteArray(200, 'x') + QByteArray(500, '\x01');
    use(QStringLiteral("notes.txt"), bytes);
    ScriptedPrompts script;
    EXPECT_TRUE(FilesAreAscii(m_path, m_file, script));
    use(QStringLiteral("empty.txt"), QByteArray());
    EXPECT_TRUE(FilesAreAscii(m_path, m_file, script));
    // One long line without any end.
    use(QStringLiteral("long.txt"), Sample(200, 67) + QByteArray(70000, 'a'));
    script.answer(vbNo);
    EXPECT_FALSE(FilesAreAscii(m_path, m_file, script));
}

TEST_F(FilesAreAsciiTest, BinaryFilesByKind) {
    const QByteArray binary = QByteArray(300, '\0');
    struct {
        const char* name;
        int answer;
        bool result;
        const char* title;
        int style;
        const char* start;
    } const cases[] = {
        {"App.vbp", vbOK, false, "Open Project", vbInformation | vbOKOnly,
         "This file does not appear to be a VB 4.0 project file."},
        {"notes.vbp.txt", vbOK, false, "Open Project", vbInformation | vbOKOnly,
         "This file does not appear"},
        {"OLD.MAK", vbOK, false, "Open Project", vbInformation | vbOKOnly,
         "This project appears to have been saved in binary format."},
        {"letter.doc", vbNo, false, "Open File", vbExclamation | vbYesNo | vbDefaultButton2,
         "The selected file appears to have been saved in a binary format"},
        {"letter.doc", vbYes, true, "Open File", vbExclamation | vbYesNo | vbDefaultButton2,
         "The selected file appears"},
    };
    for (const auto& c : cases) {
        use(QLatin1String(c.name), binary);
        ScriptedPrompts script;
        script.answer(c.answer);
        EXPECT_EQ(FilesAreAscii(m_path, m_file, script), c.result) << c.name;
        ASSERT_EQ(script.messages().size(), 1u) << c.name;
        EXPECT_EQ(script.messages()[0].title.toStdString(), c.title);
        EXPECT_EQ(script.messages()[0].style, c.style) << c.name;
        EXPECT_TRUE(script.messages()[0].prompt.startsWith(QLatin1String(c.start))) << c.name;
    }
}

TEST_F(FilesAreAsciiTest, UnreadableFileIsAnError) {
    use(QStringLiteral("locked.vbp"), "Form=a.frm\r\n");
    QFile::setPermissions(workFile(QStringLiteral("locked.vbp")), QFileDevice::WriteOwner);
    if (QFile(workFile(QStringLiteral("locked.vbp"))).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    ScriptedPrompts script;
    try {
        FilesAreAscii(m_path, m_file, script);
        ADD_FAILURE() << "an unreadable file passed";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 70);
    }
}

} // namespace
