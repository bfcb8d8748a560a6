// Where the window opens on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace carousel {

// The top-left corner of a window of `size` centred in `area` and moved to lie within it. Where
// the window is taller than the area, its top edge is the area's, so that the title bar, by
// which alone a frameless window is moved, stays on the screen; where it is wider, its left
// edge is the area's.
QPoint placeWithin(const QRect& area, const QSize& size);

} // namespace carousel
