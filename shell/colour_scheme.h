#pragma once

#include <QString>

class QPalette;

// Light or dark: what the user asked for, the desktop prefers, or a palette is.
enum class ColourScheme { Unknown, Light, Dark };

// The scheme a value of LEXICANT_COLOR_SCHEME asks for: "dark" or "light" in any case, else
// Unknown.
ColourScheme AskedColourScheme(const QString& sEnvironment);

// The desktop's preference as its settings portal tells it ("color-scheme" of
// org.freedesktop.appearance); Unknown without a session bus, a portal or a preference, after
// waiting no more than half a second.
ColourScheme DesktopColourScheme();

// Dark when the window's text is lighter than the window.
ColourScheme SchemeOf(const QPalette& palette);

// The dark colours of the Fusion style, with links and highlights that stay readable on them.
QPalette DarkPalette();

// Puts the application in the scheme LEXICANT_COLOR_SCHEME asks for, else in the desktop's: a
// palette the desktop's theme gave that already is of that scheme is kept; otherwise the Fusion
// style with its light or dark colours. Without either, the colours Qt chose stay.
void ApplyColourScheme();
