#pragma once

#include <QRect>

// Windows and reports are laid out in twips (1440 to the inch); the screen counts pixels at its
// logical DPI (15 twips a pixel at 96 DPI).
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

// A control's place (left, top, width, height) in twips, as pixels.
QRect TwipsRect(int left, int top, int width, int height);

// The primary screen's size, in twips.
int ScreenWidthTwips();
int ScreenHeightTwips();
