/*
 * Settles at start-up whether the application is drawn light or dark. ApplyColourScheme takes the
 * environment's answer first, then the desktop portal's, and compares it with the palette Qt
 * already has. Only a known scheme that differs from that palette replaces the style and colours.
 * Unknown serves throughout as "no answer", so a failed lookup falls through to the next source or
 * leaves things as they are.
 */
#include "shell/colour_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The portal call blocks before the main window exists, so a portal that does not answer delays
// the start by at most this long.
constexpr int kPortalTimeoutMs = 500;

// Fusion edges a check box in a shade of the window's colour, which in dark colours is the text
// boxes' own: an unticked box in a list would not show. Its edge is drawn again in a grey between
// the text and its background.
class DarkSchemeStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A box focused from the keyboard keeps the edge the base style drew, so the grey does not
        // cover its focus colour.
        if (element != PE_IndicatorCheckBox ||
            (option->state & State_HasFocus && option->state & State_KeyboardFocusChange))
            return;
        QColor edge = option->palette.color(QPalette::Text);
        // The background shows through at 110 of 255: text of 240 over a base near 35 gives an
        // edge near 123.
        edge.setAlpha(110);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        // Half a pixel centres the one-pixel pen on whole pixels; antialiasing would otherwise
        // smear the line over two.
        painter->translate(0.5, 0.5);
        painter->setPen(edge);
        painter->setBrush(Qt::NoBrush);
        // An outline reaches one pixel beyond the rectangle's width and height, hence the smaller
        // rectangle.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

ColourScheme AskedColourScheme(const QString& sEnvironment) {
    const QString asked = sEnvironment.trimmed().toLower();
    if (asked == QLatin1String("dark"))
        return ColourScheme::Dark;
    if (asked == QLatin1String("light"))
        return ColourScheme::Light;
    return ColourScheme::Unknown;
}

ColourScheme DesktopColourScheme() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return ColourScheme::Unknown;
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(read, QDBus::Block, kPortalTimeoutMs);
    // A timeout comes back as an error message, not a reply, and ends here as well.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return ColourScheme::Unknown;
    // The value comes wrapped in one variant or two, by the portal's version.
    QVariant value = reply.arguments().constFirst();
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // A value that does not convert to a number reads as 0 and so counts as no preference.
    switch (value.toUInt()) {
    case 1:
        return ColourScheme::Dark;
    case 2:
        return ColourScheme::Light;
    default:
        return ColourScheme::Unknown;
    }
}

ColourScheme SchemeOf(const QPalette& palette) {
    // Equal lightness counts as Light.
    return palette.color(QPalette::WindowText).lightness() >
                   palette.color(QPalette::Window).lightness()
               ? ColourScheme::Dark
               : ColourScheme::Light;
}

QPalette DarkPalette() {
    const QColor text(240, 240, 240);
    const QColor window(50, 50, 50);
    // The factors are percentages: darker(140) divides the brightness by 1.4, taking 50 to about
    // 35.
    const QColor base = window.darker(140);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    QPalette palette(text, window, window.lighter(150), dark, mid, text, base);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Shadow, dark.darker(135));
    palette.setColor(QPalette::AlternateBase, base.lighter(130));
    palette.setColor(QPalette::ToolTipBase, window.lighter(120));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(110, 180, 250));
    palette.setColor(QPalette::LinkVisited, QColor(190, 150, 250));
    QColor placeholder = text;
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    const QColor disabledText(130, 130, 130);
    // The disabled colours come last because setColor without a group writes every group, Disabled
    // included; set earlier, Highlight and Shadow would be overwritten.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, dark.darker(135).lighter(150));
    return palette;
}

void ApplyColourScheme() {
    ColourScheme wanted = AskedColourScheme(qEnvironmentVariable("LEXICANT_COLOR_SCHEME"));
    if (wanted == ColourScheme::Unknown)
        wanted = DesktopColourScheme();
    // Returning here keeps the desktop theme's own style along with its palette.
    if (wanted == ColourScheme::Unknown || wanted == SchemeOf(QApplication::palette()))
        return;
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        return;
    if (wanted == ColourScheme::Dark) {
        // The proxy takes ownership of the Fusion style and the application that of the proxy, so
        // neither is deleted here.
        QApplication::setStyle(new DarkSchemeStyle(fusion));
        QApplication::setPalette(DarkPalette());
    } else {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
}
