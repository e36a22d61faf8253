#pragma once

#include <QStringList>

#include <cstdint>

// Sorts elements 1 to iCount of the 1-based sArray into ascending order of their text from
// character iStart on, compared by character codes: an iterative quicksort with two bound
// stacks. Element 0 is not touched; iCount below 2 leaves the array as it is.
void SortStringArray(std::int16_t iStart, std::int16_t iCount, QStringList& sArray);
