#pragma once

class QWidget;

// Windows start at their designed size and grow with their contents: at least what their layout
// needs (longer texts, larger fonts, a higher scaling), at most the screen's available area less
// room for the title bar. The user may make them larger.

// Sizes a window from its designed size in twips, for a window laid out by its layout.
void StartAtDesignedSize(QWidget& window, int widthTwips, int heightTwips);

// After a text of the window changed: its minimum, and its height where needed, grow so that its
// wrapped texts show whole.
void KeepTextsWhole(QWidget& window);

// Centres a top-level window on its screen by whole twips, as the main window's start-up does,
// keeping it inside the screen's available area.
void CentreOnScreen(QWidget& window);

// The largest outer size a top-level window may take on its screen, less the title bar.
int AvailableWidth(const QWidget& window);
int AvailableHeight(const QWidget& window);
