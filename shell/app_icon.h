#pragma once

#include <QIcon>

// The program's icon: a page of text with "Ab" and a check mark.
QIcon AppIcon();
