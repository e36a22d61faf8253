#pragma once

#include <functional>

struct Project;

// Reads the files of a project being opened (its one file for a text file) and reports what it
// found: missing files in one "Load" message, a project without files in another, a faulty line
// or a read failure in a "FillListBox" message. True when at least one file was listed. `yield`
// runs after every line read (DoEvents when none is given); a VbError 32755 that it throws stops
// the reading and passes to the caller without a message.
bool FillListBox(Project& project, const std::function<void()>& yield = {});
