/*
 * Builds the dialog font from an ordered family list, in which Qt prefers the earlier names.
 */
#include "common/ui/dialog_font.h"

#include <QStringList>

QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans")});
    font.setPointSize(8);
    return font;
}
