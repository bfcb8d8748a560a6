// The title bar the program draws on its frameless window: icon, title and the three control
// buttons (1 menu, 2 minimise, 3 close). Dragging the bar moves the window.
#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QPointF>
#include <QWidget>

namespace carousel {

// One control button of the title bar, drawn as a plain glyph.
class TitleButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Glyph { Menu, Minimise, Close };

    TitleButton(Glyph glyph, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_glyph;
};

class TitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 25;

    explicit TitleBar(QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    QIcon icon() const { return m_icon; }

signals:
    // A control button was clicked; `position` counts from 1. Raised before the button's own
    // action (minimise for 2, close for 3).
    void buttonClicked(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onButton(int position);

    QIcon m_icon;
    TitleButton* m_menuButton;
    TitleButton* m_minimiseButton;
    TitleButton* m_closeButton;
    // Where the pointer held the window, relative to the window's corner, while the bar moves
    // the window itself because the platform cannot move it.
    bool m_dragging = false;
    QPointF m_dragOffset;
};

} // namespace carousel
