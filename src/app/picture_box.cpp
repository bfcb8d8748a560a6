#include "app/picture_box.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>

namespace carousel {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

PictureBox::~PictureBox() = default;

void PictureBox::clearPicture()
{
    // The movie reads from the buffer, so it goes first.
    m_movie.reset();
    m_buffer.close();
    m_bytes.clear();
    m_still = QImage();
}

void PictureBox::setPicture(const QByteArray& bytes)
{
    clearPicture();
    m_bytes = bytes;
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);

    QImageReader reader(&m_buffer);
    const QByteArray format = reader.format();
    if (reader.supportsAnimation() && reader.imageCount() != 1) {
        m_buffer.seek(0);
        auto movie = std::make_unique<QMovie>(&m_buffer, format);
        if (movie->isValid() && movie->frameCount() != 1) {
            m_movie = std::move(movie);
            connect(m_movie.get(), &QMovie::frameChanged, this, [this] { update(); });
            m_movie->start();
            if (m_movie->currentImage().isNull()) {
                clearPicture();
            }
            update();
            return;
        }
        m_buffer.seek(0);
        reader.setDevice(&m_buffer);
    }
    m_still = reader.read();
    if (m_still.isNull()) {
        clearPicture();
    } else {
        m_buffer.close();
    }
    update();
}

bool PictureBox::hasPicture() const
{
    return !currentImage().isNull();
}

QImage PictureBox::currentImage() const
{
    if (m_movie) {
        return m_movie->currentImage();
    }
    return m_still;
}

bool PictureBox::isAnimated() const
{
    return m_movie != nullptr && m_movie->state() == QMovie::Running;
}

QRect PictureBox::pictureRect(QSize pictureSize) const
{
    QSize drawn = pictureSize;
    if (drawn.width() > width() || drawn.height() > height()) {
        drawn = drawn.scaled(size(), Qt::KeepAspectRatio);
    }
    const QPoint corner((width() - drawn.width()) / 2, (height() - drawn.height()) / 2);
    return QRect(corner, drawn);
}

void PictureBox::paintEvent(QPaintEvent* /*event*/)
{
    const QImage image = currentImage();
    if (image.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(image.size()), image);
}

} // namespace carousel
