#pragma once

class Prompts;
struct Project;

// Reads the files of a project being opened (its one file for a text file) and reports what it
// found to `prompts`: missing files in one "Load" message, a project without files in another, a
// faulty line or a read failure in a "FillListBox" message. True when at least one file was
// listed. The prompts yield after every line read; a stop asked through them ends the reading
// with VbError 32755, which passes to the caller without a message.
bool FillListBox(Project& project, Prompts& prompts);
