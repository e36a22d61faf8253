/*
 * Sorts strings in place by splitting a range around its middle element; the right part waits on
 * the stacks while the left is split further, and elements with equal keys may change their order.
 */
#include "project/sort_string_array.h"

#include <QStringView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// (L + R) / 2 to the nearest whole number, a half going to the even neighbour.
int MidPoint(int low, int high) {
    const int sum = low + high;
    const int half = sum / 2;
    // Bounds 1 and 2 give 2 (sum 3, odd half 1); bounds 2 and 3 also give 2.
    if (sum % 2 == 0 || half % 2 == 0)
        return half;
    return half + 1;
}

} // namespace

void SortStringArray(std::int16_t iStart, std::int16_t iCount, QStringList& sArray) {
    const int count = iCount;
    // An array too short to hold element iCount stays unsorted.
    if (count < 2 || sArray.size() <= count)
        return;
    const qsizetype from = iStart > 1 ? iStart - 1 : 0;
    // A string that ends before the start has an empty key and sorts first.
    const auto key = [&](const QString& s) { return QStringView(s).mid(std::min(from, s.size())); };
    const auto less = [](QStringView a, QStringView b) {
        return a.compare(b, Qt::CaseSensitive) < 0;
    };

    // Waiting ranges never overlap and hold at least two elements each, so these slots suffice.
    std::vector<int> lowerStack(std::size_t(count) + 1);
    std::vector<int> upperStack(std::size_t(count) + 1);
    int sp = 1;
    lowerStack[1] = 1;
    upperStack[1] = count;
    while (sp > 0) {
        const int low = lowerStack[std::size_t(sp)];
        int high = upperStack[std::size_t(sp)];
        --sp;
        do {
            // A copy, so pivotKey keeps its text while swaps move the elements.
            const QString pivot = sArray.at(MidPoint(low, high));
            const QStringView pivotKey = key(pivot);
            int i = low;
            int j = high;
            do {
                while (less(key(sArray.at(i)), pivotKey))
                    ++i;
                while (less(pivotKey, key(sArray.at(j))))
                    --j;
                if (i <= j) {
                    sArray.swapItemsAt(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (i < high) {
                ++sp;
                lowerStack[std::size_t(sp)] = i;
                upperStack[std::size_t(sp)] = high;
            }
            high = j;
        } while (low < high);
    }
}
