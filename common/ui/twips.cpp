/*
 * Converts between twips and pixels, each axis by its own DPI. The primary screen is asked at each
 * call, so nothing is cached when its settings change.
 */
#include "common/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {
double Dpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or with a DPI that is not positive, 96 is used, which also keeps the
    // divisions by this result valid.
    if (!screen)
        return 96.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

double TwipsPerPixelX() {
    return 1440.0 / Dpi(true);
}
double TwipsPerPixelY() {
    return 1440.0 / Dpi(false);
}
int TwipsToPixelsX(int twips) {
    // Rounds to the nearest pixel, so a round trip may not be exact: at 96 DPI, 100 twips give 7
    // pixels, which give back 105.
    return int(std::lround(twips / TwipsPerPixelX()));
}
int TwipsToPixelsY(int twips) {
    return int(std::lround(twips / TwipsPerPixelY()));
}
int PixelsToTwipsX(int pixels) {
    return int(std::lround(pixels * TwipsPerPixelX()));
}
int PixelsToTwipsY(int pixels) {
    return int(std::lround(pixels * TwipsPerPixelY()));
}

QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
            TwipsToPixelsY(height)};
}

int ScreenWidthTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? PixelsToTwipsX(screen->geometry().width()) : 0;
}

int ScreenHeightTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? PixelsToTwipsY(screen->geometry().height()) : 0;
}
