#include "app/placement.h"

#include <algorithm>

namespace carousel {

QPoint placeWithin(const QRect& area, const QSize& size)
{
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(area.center());
    // The right and bottom edges are pulled in first, so that the top and left edges win.
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame.topLeft();
}

} // namespace carousel
