/*
 * The tests check an in-place sort of a string list whose element 0 is left where it is. The first
 * argument is the character, counted from 1, at which the sort key starts, and the second is the
 * number of elements to sort. Two tests use small lists with known results, and the last compares
 * random lists with std::sort.
 */
#include "project/sort_string_array.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Capitals come before small letters, so A.FRM precedes b.frm. A count of 1 leaves the list as it
// was.
TEST(SortStringArray, ByteOrderOfWholePaths) {
    QStringList files{QString(), QStringLiteral("C:/VB/b.frm"), QStringLiteral("C:/VB/A.FRM")};
    SortStringArray(1, 2, files);
    EXPECT_EQ(files, (QStringList{QString(), QStringLiteral("C:/VB/A.FRM"),
                                  QStringLiteral("C:/VB/b.frm")}));

    QStringList one{QStringLiteral("unused"), QStringLiteral("only")};
    SortStringArray(1, 1, one);
    EXPECT_EQ(one, (QStringList{QStringLiteral("unused"), QStringLiteral("only")}));
}

// With the key starting at character 2 the digits are ignored: Mid, alpha, zeta is the order, as M
// has a lower code than a. All three elements move, so the 2 is no starting index.
TEST(SortStringArray, KeyStartsAtIStart) {
    QStringList names{QString(), QStringLiteral("1zeta"), QStringLiteral("2alpha"),
                      QStringLiteral("3Mid")};
    SortStringArray(2, 3, names);
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("3Mid"), QStringLiteral("2alpha"),
                                  QStringLiteral("1zeta")}));
}

TEST(SortStringArray, AgreesWithAPlainSortOnRandomArrays) {
    // The fixed seed gives the same arrays in every run, so a failing round can be repeated.
    QRandomGenerator random(20261216);
    const QString letters = QStringLiteral("aAbB/._zZ09");
    for (int round = 0; round < 300; ++round) {
        const int count = 1 + int(random.bounded(60));
        QStringList array{QStringLiteral("element 0")};
        for (int k = 0; k < count; ++k) {
            QString s;
            // Lengths of 0 to 5 from a small alphabet make empty strings and duplicates likely.
            const int length = int(random.bounded(6));
            for (int c = 0; c < length; ++c)
                s += letters[int(random.bounded(int(letters.size())))];
            array << s;
        }
        QStringList expected = array;
        // Sorting starts after element 0, which must keep its place. Equal strings cannot be told
        // apart, so it does not matter that std::sort is not stable.
        std::sort(expected.begin() + 1, expected.end());
        SortStringArray(1, std::int16_t(count), array);
        ASSERT_EQ(array, expected) << "round " << round;
    }
}

} // namespace
