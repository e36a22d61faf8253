#include "common/code_pages.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray In(const char* encoding, const char* utf8) {
    QStringEncoder encoder(encoding);
    return encoder.encode(QString::fromUtf8(utf8));
}

// Each file's code page from its bytes: the lines of a form or module with text of one language
// in its strings and remarks.
TEST(CodePagesTest, DetectsTheCodePageOfAFile) {
    const struct {
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"Caption = \"Save\"\r\n", TextEncoding::Windows1252},
        {In("windows-1252", "MsgBox \"Café déjà fermé, naïve façade\" ' Größe"),
         TextEncoding::Windows1252},
        {In("UTF-8", "MsgBox \"Café\"\r\n"), TextEncoding::Utf8},
        {In("Shift_JIS", "Caption = \"ファイルを開く\"\r\nMsgBox \"保存しますか？\" ' 終了する"),
         TextEncoding::Japanese},
        {In("Shift_JIS", "Caption = \"ﾌｧｲﾙ\"\r\nMsgBox \"ｴﾗｰ\""), TextEncoding::Japanese},
        {In("windows-1251", "' Получить размер файла\r\nMsgBox \"Ошибка чтения диска\""),
         TextEncoding::Cyrillic},
        {In("windows-1253", "' Άνοιγμα του αρχείου\r\nMsgBox \"Σφάλμα ανάγνωσης δίσκου\""),
         TextEncoding::Greek},
        {In("windows-1250", "MsgBox \"Błąd zapisu pliku, spróbuj ponownie\" ' Zapis łączy"),
         TextEncoding::CentralEuropean},
        {In("GBK", "MsgBox \"文件打开错误，请重新输入数据\" ' 保存文件"),
         TextEncoding::SimplifiedChinese},
        {In("Big5", "MsgBox \"檔案開啟錯誤，請重新輸入資料\" ' 儲存檔案"),
         TextEncoding::TraditionalChinese},
        {In("windows-949", "MsgBox \"파일을 저장하시겠습니까? 이 작업은 다시 할 수 없습니다\""),
         TextEncoding::Korean},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int(DetectCodePage(c.bytes)), int(c.expected)) << c.bytes.toStdString();
}

// A corrected line keeps the bytes of every character that did not change, even those that do
// not come back through the code page's decoder and encoder.
TEST(CodePagesTest, CorrectionsSpliceIntoTheLineBytes) {
    const struct {
        TextEncoding encoding;
        QByteArray raw;
        const char* from;
        const char* to;
    } cases[] = {
        {TextEncoding::Japanese, In("Shift_JIS", "s = \"Helo ファイル\" ' 開く"), "Helo", "Hello"},
        // 0x80 0xA0 are no characters of Shift-JIS: they stay as they were.
        {TextEncoding::Japanese, QByteArray("s = \"\x80\xA0 Teh\"", 12), "Teh", "The"},
        {TextEncoding::Cyrillic, In("windows-1251", "s = \"Teh\" ' Файл \x98"), "Teh", "The"},
        {TextEncoding::Utf8, QByteArray("\xEF\xBB\xBFs = \"Teh caf\xC3\xA9\""), "Teh", "The"},
        {TextEncoding::Windows1252, QByteArray("s = \"Teh \x81\x8D\""), "Teh", "The"},
        // Bytes that are not UTF-8 around the word stay as they were: a cut sequence, a stray
        // continuation byte, an overlong form, a surrogate, and a cut sequence at the line's end.
        {TextEncoding::Utf8,
         QByteArray("\xE2\x82 Teh \x80\xC0\xAF\xED\xA0\x80 \xF0\x9F\x98\x80\xF0\x9F"), "Teh",
         "The"},
        {TextEncoding::Utf8, QByteArray("' caf\xC3\xA9 \xFF Teh\xE2\x82"), "Teh", "The"},
        {TextEncoding::Utf8, QByteArray("\xF0\x9F\x98\x80 Teh \xF0\x9F\x98\x81"), "Teh", "The"},
        // A first byte of a pair that ends the line without its second stays after the word.
        {TextEncoding::SimplifiedChinese, QByteArray("' Teh\xFD"), "Teh", "The"},
        {TextEncoding::Korean, QByteArray("\xFFX\xFD"), "X", "The"},
        {TextEncoding::Japanese, QByteArray("' Teh\x82"), "Teh", "The"},
        {TextEncoding::TraditionalChinese, QByteArray("' Teh\xA4"), "Teh", "The"},
    };
    for (const auto& c : cases) {
        const QString text = DecodeText(c.raw, c.encoding);
        QString corrected = text;
        corrected.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        ASSERT_NE(corrected, text);
        QByteArray expected = c.raw;
        expected.replace(c.from, c.to);
        EXPECT_EQ(SpliceEncoded(c.raw, text, corrected, c.encoding), expected)
            << c.raw.toStdString();
    }
}

TEST(CodePagesTest, TheOptionNamesACodePageOrAutomatic) {
    EXPECT_FALSE(CodePageFromOption("Automatic").has_value());
    EXPECT_FALSE(CodePageFromOption("1234").has_value());
    EXPECT_EQ(CodePageFromOption("932"), TextEncoding::Japanese);
    for (const TextEncoding encoding : CodePageChoices())
        EXPECT_EQ(CodePageFromOption(CodePageLabel(encoding)), encoding);
    bool fits = true;
    EncodeCodePage(QString::fromUtf8("Ж"), TextEncoding::Japanese, &fits);
    EXPECT_TRUE(fits);
    EXPECT_FALSE(CanEncode(QString::fromUtf8("Ж"), TextEncoding::Greek));
}

} // namespace
