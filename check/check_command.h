#pragma once

#include "check/check_request.h"

#include <QTextStream>

// Exit statuses of the check command.
enum CheckStatus : int { CheckClean = 0, CheckFound = 1, CheckError = 2 };

// `lexicant --check`: checks every file of the projects and text files asked for (relative paths
// from the current folder), prints each reported word to `out` and what could not be checked to
// `err`, and returns the exit status: 0 when everything named was checked and nothing was
// reported, 1 when something was, 2 when anything named could not be checked (a missing or
// unreadable path or member, a binary file named, a project none of whose files could be checked,
// the options or the main dictionary unusable, `out` failing) after checking the rest. Changes no
// file, log or backup. Needs no display.
int RunCheck(const CheckRequest& request, QTextStream& out, QTextStream& err);
