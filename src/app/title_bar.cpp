/*
 * Draws the frameless window's title bar and its three glyph buttons, and moves the window when
 * the bar is dragged. The constructor makes the buttons children of the bar and sends each click
 * through onButton with its position from 1 to 3. resizeEvent lays the buttons out from the right
 * edge, and paintEvent ends the title at the menu button's left edge, so the title follows that
 * layout. A left press first asks the platform to move the window; only when that cannot happen do
 * the press, move and release handlers move it themselves.
 */
#include "app/title_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace carousel {

namespace {

// Every button is this wide, so the three buttons take 96 pixels at the right end of the bar.
constexpr int kButtonWidth = 32;

} // namespace

TitleButton::TitleButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
{
    setAttribute(Qt::WA_Hover);
    // A click on a button leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

QSize TitleButton::sizeHint() const
{
    return {kButtonWidth, TitleBar::kHeight};
}

void TitleButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The close button turns solid red when hot; the others get a white wash, alpha 45 on hover
    // and 70 while held.
    const bool hot = underMouse() || isDown();
    if (hot) {
        const QColor fill = m_glyph == Glyph::Close ? QColor(0xe8, 0x48, 0x3f)
                                                    : QColor(255, 255, 255, isDown() ? 70 : 45);
        painter.fillRect(rect(), fill);
    }
    painter.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    // The glyphs are drawn around the centre; for a 32 by 25 button that is (16, 12.5).
    const QPointF c = QRectF(rect()).center();
    switch (m_glyph) {
    case Glyph::Menu:
        for (const qreal dy : {-3.5, 0.0, 3.5}) {
            painter.drawLine(QPointF(c.x() - 5, c.y() + dy), QPointF(c.x() + 5, c.y() + dy));
        }
        break;
    case Glyph::Minimise:
        painter.drawLine(QPointF(c.x() - 5, c.y() + 0.5), QPointF(c.x() + 5, c.y() + 0.5));
        break;
    case Glyph::Close:
        painter.drawLine(QPointF(c.x() - 4.5, c.y() - 4.5), QPointF(c.x() + 4.5, c.y() + 4.5));
        painter.drawLine(QPointF(c.x() - 4.5, c.y() + 4.5), QPointF(c.x() + 4.5, c.y() - 4.5));
        break;
    }
}

TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent), m_menuButton(new TitleButton(TitleButton::Glyph::Menu, this)),
      m_minimiseButton(new TitleButton(TitleButton::Glyph::Minimise, this)),
      m_closeButton(new TitleButton(TitleButton::Glyph::Close, this))
{
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setToolTip(QStringLiteral("菜单"));
    m_menuButton->setAccessibleName(m_menuButton->toolTip());
    m_minimiseButton->setObjectName(QStringLiteral("minimiseButton"));
    m_minimiseButton->setToolTip(QStringLiteral("最小化"));
    m_minimiseButton->setAccessibleName(m_minimiseButton->toolTip());
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setToolTip(QStringLiteral("关闭"));
    m_closeButton->setAccessibleName(m_closeButton->toolTip());
    connect(m_menuButton, &QAbstractButton::clicked, this, [this] { onButton(1); });
    connect(m_minimiseButton, &QAbstractButton::clicked, this, [this] { onButton(2); });
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { onButton(3); });
}

void TitleBar::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

void TitleBar::onButton(int position)
{
    emit buttonClicked(position);
    // The signal goes out first, so listeners hear of the click before the window is minimised or
    // closed.
    if (position == 2) {
        window()->showMinimized();
    } else if (position == 3) {
        window()->close();
    }
}

void TitleBar::resizeEvent(QResizeEvent* /*event*/)
{
    int x = width();
    // Close comes first from the right: at width 300, close sits at 268, minimise at 236 and menu
    // at 204.
    for (TitleButton* button : {m_closeButton, m_minimiseButton, m_menuButton}) {
        x -= kButtonWidth;
        button->setGeometry(x, 0, kButtonWidth, height());
    }
}

void TitleBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
    constexpr int iconSize = 16;
    const int iconTop = (height() - iconSize) / 2;
    m_icon.paint(&painter, QRect(6, iconTop, iconSize, iconSize));
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(palette().color(QPalette::HighlightedText));
    // The title starts after the 6-pixel margin, the icon and a 6-pixel gap, at x 28; with the
    // menu button at 204 it gets 176 pixels.
    const QRect titleRect(6 + iconSize + 6, 0, m_menuButton->x() - (6 + iconSize + 6), height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, window()->windowTitle());
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWindow* handle = window()->windowHandle();
    // When the platform takes over the move, no drag state is set, so later move events go to
    // QWidget.
    if (handle != nullptr && handle->startSystemMove()) {
        return;
    }
    m_dragging = true;
    // This is the pointer's distance from the window's corner in global coordinates, which
    // mouseMoveEvent keeps constant.
    m_dragOffset = event->globalPosition() - QPointF(window()->pos());
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    window()->move((event->globalPosition() - m_dragOffset).toPoint());
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace carousel
