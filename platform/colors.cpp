/*
 * Converts packed colour values (red in the low byte) to and from QColor and applies them to a
 * widget's palette. toQColor resolves negative values through the application palette, and
 * setWidgetColours builds on it.
 */
#include "platform/colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform {

QColor toQColor(TColor colour) {
    if (colour < 0) {
        const QPalette pal = QApplication::palette();
        // Only the low byte picks the role. For example, clHighlight is 0xFF00000D, which gives 13
        // and so Highlight. Unlisted indices fall back to Window.
        switch (colour & 0xFF) {
            case 4:
                return pal.color(QPalette::Window);
            case 5:
                return pal.color(QPalette::Base);
            case 8:
                return pal.color(QPalette::Text);
            case 13:
                return pal.color(QPalette::Highlight);
            case 14:
                return pal.color(QPalette::HighlightedText);
            case 15:
                return pal.color(QPalette::Button);
            case 16:
                return pal.color(QPalette::Dark);
            case 17:
                return pal.color(QPalette::Disabled, QPalette::Text);
            case 18:
                return pal.color(QPalette::ButtonText);
            case 20:
                return pal.color(QPalette::Light);
            case 30:
                return pal.color(QPalette::Window);
            default:
                return pal.color(QPalette::Window);
        }
    }
    // Example: clRed 0x0000FF unpacks to red 255, green 0, blue 0.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// A system colour does not come back through here: toQColor turns it into the palette's RGB, and
// this packs that RGB as a plain value.
TColor fromQColor(const QColor& colour) { return rgb(colour.red(), colour.green(), colour.blue()); }

void setWidgetColours(QWidget* widget, TColor background, TColor text) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, toQColor(background));
    pal.setColor(QPalette::WindowText, toQColor(text));
    pal.setColor(QPalette::Base, toQColor(background));
    pal.setColor(QPalette::Text, toQColor(text));
    widget->setPalette(pal);
    // Without auto-fill, a plain widget such as a label does not paint the Window colour set
    // above.
    widget->setAutoFillBackground(true);
}

}  // namespace platform
