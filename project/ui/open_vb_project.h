#pragma once

#include <QString>

// Opens a project or text file: the file of sFileName, or, when it is empty, one that the user
// picks in the open dialog. A missing or binary file brings the dialog back; an accepted file
// joins the recent-file list, is read into a new project window, gets its settings, and enables
// the project's menu entries. Reports its own failures in message boxes.
void OpenVBProject(const QString& sFileName);

// The filter string of the open dialog.
extern const QString kOpenFilter;
