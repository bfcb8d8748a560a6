// Where the window opens on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace carousel {

// The top-left corner of a window of `size` centred in `area` and moved to lie within it. Where
// the window is taller or wider than the area, its top or left edge is the area's: the title
// bar, by which alone a frameless window is moved and closed, stays on the screen.
QPoint placeWithin(const QRect& area, const QSize& size);

} // namespace carousel
