#pragma once

// Prints every file of the project window's list, or only its highlighted lines, each file from
// a page of its own, into the preview, and shows it. Esc in the print dialog stops the listing
// after the current line; the part printed is shown, then a notice.
void PrintFileListing(bool bEntireProject);
