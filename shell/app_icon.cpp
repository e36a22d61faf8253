/*
 * Loads the program icon from an image in Qt's resources.
 */
#include "shell/app_icon.h"

QIcon AppIcon() {
    return QIcon(QStringLiteral(":/lexicant/lexicant.png"));
}
