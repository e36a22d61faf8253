#pragma once

struct Project;

// Reads the files of a project being opened (its one file for a text file) and reports what it
// found: missing files in one "Load" message, a project without files in another, a faulty line
// or a read failure in a "FillListBox" message. True when at least one file was listed.
bool FillListBox(Project& project);
