// An address edit box that reports a left-button press after its own press handling, so
// that a selection made in answer is the one that shows once the click is over.
#pragma once

#include <QLineEdit>
#include <QPoint>

namespace carousel {

class AddressBox : public QLineEdit {
    Q_OBJECT

public:
    explicit AddressBox(QWidget* parent = nullptr);

signals:
    // The left button went down in the box; the box has already taken the focus and placed
    // the caret.
    void leftButtonPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // While set, the selection made in answer to the press is kept against the small pointer
    // jitter of an ordinary click, which QLineEdit would take for a drag selection.
    bool m_keepPressSelection = false;
    QPoint m_pressPosition;
};

} // namespace carousel
