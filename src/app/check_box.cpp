/*
 * Widens the check box's hit area to its whole rectangle.
 */
#include "app/check_box.h"

namespace carousel {

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

bool CheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

} // namespace carousel
