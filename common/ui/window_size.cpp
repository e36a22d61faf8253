/*
 * Fits windows to their layouts and to the screen. Sizes are worked out in pixels from a design in
 * twips, raised to what the layout needs, then capped by the available area. Height is settled
 * after width, because wrapped texts need more lines in a narrower window.
 */
#include "common/ui/window_size.h"

#include "common/ui/twips.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Room kept for a window manager's title bar and borders.
constexpr int kTitleBarPixels = 32;
// Taken off the width once, so it covers both side borders together.
constexpr int kBorderPixels = 8;

// The least height the layout needs at a width, with its wrapped texts whole.
int LeastHeightForWidth(QLayout& layout, int width) {
    return layout.minimumHeightForWidth(width);
}

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

} // namespace

int AvailableWidth(const QWidget& window) {
    // The floor of 1 keeps the size positive on a tiny area.
    return std::max(1, AvailableArea(window).width() - kBorderPixels);
}

int AvailableHeight(const QWidget& window) {
    return std::max(1, AvailableArea(window).height() - kTitleBarPixels);
}

void StartAtDesignedSize(QWidget& window, int widthTwips, int heightTwips) {
    // Applies style and fonts first, since the size hints below depend on them.
    window.ensurePolished();
    QSize minimum = window.minimumSizeHint();
    if (QLayout* layout = window.layout()) {
        layout->activate();
        minimum = minimum.expandedTo(layout->totalMinimumSize());
    }
    QSize size = QSize(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips)).expandedTo(minimum);
    // Wrapped texts need more height the narrower the window is.
    if (QLayout* layout = window.layout(); layout && layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), LeastHeightForWidth(*layout, size.width())));
    // The screen's limit comes last and so wins over the layout's needs.
    size = size.boundedTo(QSize(AvailableWidth(window), AvailableHeight(window)));
    // At its narrowest the window is still tall enough for its wrapped texts.
    if (QLayout* layout = window.layout(); layout && layout->hasHeightForWidth())
        minimum.setHeight(
            std::max(minimum.height(), LeastHeightForWidth(*layout, minimum.width())));
    // The minimum must not exceed the capped size, or Qt would enlarge the window past the
    // screen's limit.
    window.setMinimumSize(minimum.boundedTo(size));
    window.resize(size);
}

void KeepTextsWhole(QWidget& window) {
    QLayout* layout = window.layout();
    if (!layout)
        return;
    // Drops the layout's cached sizes so that the changed text is measured anew.
    layout->invalidate();
    layout->activate();
    // Starts from the present minimum, so it can grow here but not shrink.
    QSize minimum = window.minimumSize().expandedTo(layout->totalMinimumSize());
    if (layout->hasHeightForWidth())
        minimum.setHeight(
            std::max(minimum.height(), LeastHeightForWidth(*layout, minimum.width())));
    window.setMinimumSize(minimum);
    // Read after setMinimumSize, which itself enlarges a window smaller than its new minimum.
    int height = window.height();
    if (layout->hasHeightForWidth())
        height = std::max(height, LeastHeightForWidth(*layout, window.width()));
    if (height != window.height())
        window.resize(window.width(), std::min(height, AvailableHeight(window)));
}

void CentreOnScreen(QWidget& window) {
    const QRect area = AvailableArea(window);
    const int widthTwips = PixelsToTwipsX(window.width());
    const int heightTwips = PixelsToTwipsY(window.height());
    // Halves the free room in whole twips: at 96 DPI, an area of 1000 pixels and a window of 401
    // leave 8985 twips, half is 4492, giving 299 pixels.
    int left = TwipsToPixelsX((PixelsToTwipsX(area.width()) - widthTwips) / 2);
    int top = TwipsToPixelsY((PixelsToTwipsY(area.height()) - heightTwips) / 2);
    // A window larger than the area would get a negative offset; zero keeps its top left corner
    // inside.
    left = std::max(0, left);
    top = std::max(0, top);
    window.move(area.left() + left, area.top() + top);
}
