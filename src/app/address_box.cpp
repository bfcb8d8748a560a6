/*
 * Keeps the selection a left-button press is answered with: the base class handles the press
 * first, then the signal lets a slot select, and small pointer moves before release are withheld
 * from QLineEdit's drag selection.
 */
#include "app/address_box.h"

#include <QApplication>
#include <QMouseEvent>

namespace carousel {

AddressBox::AddressBox(QWidget* parent) : QLineEdit(parent) {}

void AddressBox::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    m_keepPressSelection = false;
    if (event->button() != Qt::LeftButton) {
        return;
    }
    emit leftButtonPressed();
    // Set only when a selection exists once the signal's slots have run, so a press answered with
    // none lets moves through at once.
    m_keepPressSelection = hasSelectedText();
    m_pressPosition = event->position().toPoint();
}

void AddressBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_keepPressSelection) {
        const int moved = (event->position().toPoint() - m_pressPosition).manhattanLength();
        if (moved < QApplication::startDragDistance()) {
            return;
        }
        m_keepPressSelection = false;
    }
    QLineEdit::mouseMoveEvent(event);
}

void AddressBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    m_keepPressSelection = false;
}

} // namespace carousel
