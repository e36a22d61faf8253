#pragma once

#include <QFont>

// The font of the program's dialogs, 8 points: the designed face where it exists, otherwise one
// of the same metrics, so that captions fit their designed places.
QFont DialogFont();
