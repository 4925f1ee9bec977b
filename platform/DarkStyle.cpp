/*
 * Installs the dark look for the whole application: the proxied Fusion style, a dark palette with
 * one grey for placeholders and all disabled texts, a 12-pixel default font, and a separate
 * monospace face for TColorEdit widgets.
 */
#include "platform/DarkStyle.h"

#include "platform/DarkFusionStyle.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

void TDarkStyle::Apply(QApplication &AApplication)
{
    // Registers the resource file compiled as designer, which a static link would otherwise leave
    // unregistered.
    Q_INIT_RESOURCE(designer);
    // setStyle takes ownership of the style object.
    AApplication.setStyle(new TDarkFusionStyle);

    QPalette palette;
    const QColor window(0x2b, 0x2d, 0x31);
    const QColor base(0x1e, 0x1f, 0x22);
    const QColor text(0xe6, 0xe6, 0xe6);
    // 4.9 : 1 against the window: placeholders and disabled texts stay readable.
    const QColor disabled(0x9a, 0x9a, 0x9a);
    const QColor highlight(0x3d, 0x7e, 0xd6);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3d, 0x42));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(0x5c, 0xa8, 0xff));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x4a, 0x4d, 0x52));
    palette.setColor(QPalette::Midlight, QColor(0x40, 0x43, 0x48));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x32, 0x36));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1b));
    palette.setColor(QPalette::Shadow, Qt::black);
    // This loop must come after the colours set above: setColor without a group sets every group,
    // so running it first would let those calls overwrite the disabled greys.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    AApplication.setPalette(palette);

    QFont font = QApplication::font();
    font.setPixelSize(12);
    QApplication::setFont(font);
    // The colour fields' own face: eight hex digits in a fixed-width font.
    QFont fieldFont(QStringLiteral("MS Gothic"));
    // The Monospace hint lets the font matcher pick another fixed-width family when this one is
    // missing.
    fieldFont.setStyleHint(QFont::Monospace);
    fieldFont.setPixelSize(16);
    // Giving the class name applies this font only to widgets that inherit TColorEdit.
    QApplication::setFont(fieldFont, "TColorEdit");
}
