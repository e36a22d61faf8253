#pragma once

#include <functional>

// What the window that starts a listing lends it.
struct ListingCaller {
    // Asked between lines: true stops the listing after the current line (Esc in the print
    // dialog).
    std::function<bool()> stopRequested;
    // Runs just before the finished listing is shown (the print dialog closes).
    std::function<void()> beforeShow;
};

// Prints every file of the project window's list, or only its highlighted lines, each file from
// a page of its own, into the preview, and shows it. A stop asked for by the caller, by the
// progress window or by the program closing ends the listing after the current line; the part
// printed is shown, then a notice (none when the program closes).
void PrintFileListing(bool bEntireProject, const ListingCaller& caller = {});
