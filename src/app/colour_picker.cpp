/*
 * A colour button: a click opens the colour dialog, and a valid choice is stored and repainted.
 * colourValue packs the stored colour into a 24-bit integer, and painting draws a rounded frame,
 * highlighted on focus or hover, with the colour inset in it.
 */
#include "app/colour_picker.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

namespace carousel {

ColourPicker::ColourPicker(QColor colour, QWidget* parent)
    : QAbstractButton(parent), m_colour(colour)
{
    setCursor(Qt::PointingHandCursor);
    // Without WA_Hover no repaint follows the pointer entering or leaving, and the frame's hover
    // colour would lag.
    setAttribute(Qt::WA_Hover);
    setToolTip(QStringLiteral("选择缩略图边框色"));
    connect(this, &QAbstractButton::clicked, this, &ColourPicker::pick);
}

void ColourPicker::setColour(QColor colour)
{
    m_colour = colour;
    update();
}

std::uint32_t ColourPicker::colourValue() const
{
    const auto red = static_cast<std::uint32_t>(m_colour.red());
    const auto green = static_cast<std::uint32_t>(m_colour.green());
    const auto blue = static_cast<std::uint32_t>(m_colour.blue());
    // Red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return red | (green << 8) | (blue << 16);
}

QSize ColourPicker::sizeHint() const
{
    return {40, 24};
}

void ColourPicker::pick()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this, QStringLiteral("缩略图边框色"));
    // A cancelled dialog returns an invalid colour, which keeps the current one.
    if (chosen.isValid()) {
        setColour(chosen);
    }
}

void ColourPicker::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor frame = hasFocus() || underMouse() ? palette().color(QPalette::Highlight)
                                                    : palette().color(QPalette::Mid);
    // The half-pixel inset puts the one-pixel pen on whole pixels rather than across two.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(outer, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawRoundedRect(outer.adjusted(3, 3, -3, -3), 2, 2);
}

} // namespace carousel
