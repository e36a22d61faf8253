#pragma once

#include "check/check_request.h"

#include <QTextStream>

// Exit statuses of the check command.
enum CheckStatus : int { CheckClean = 0, CheckFound = 1, CheckError = 2 };

// `lexicant --check`: checks every file of the projects and text files asked for, prints each
// reported word to `out` and what could not be checked to `err`, and returns the exit status:
// 0 when nothing was reported, 1 when something was, 2 when a path, the options or the
// dictionary could not be used (and then nothing is checked) or a file could not be read.
// Changes no file, log or backup. Needs no display.
int RunCheck(const CheckRequest& request, QTextStream& out, QTextStream& err);
