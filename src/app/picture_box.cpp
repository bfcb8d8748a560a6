#include "app/picture_box.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QSizeF>
#include <new>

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
    // The bytes are read where they lie; only a picture that plays keeps a copy of them.
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);

    QImageReader reader(&source);
    if (reader.supportsAnimation() && reader.imageCount() != 1) {
        // A movie reads its bytes as long as it plays, so it gets a copy of its own.
        try {
            m_bytes = QByteArray(bytes.constData(), bytes.size());
        } catch (const std::bad_alloc&) {
            update();
            return; // bytes that cannot be held show no picture
        }
        if (play(reader.format())) {
            update();
            return;
        }
        source.seek(0);
        reader.setDevice(&source);
    }
    m_still = readAtShownSize(reader);
    update();
}

bool PictureBox::play(const QByteArray& format)
{
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(&m_buffer, format);
    if (!movie->isValid() || movie->frameCount() == 1) {
        clearPicture();
        return false;
    }
    m_movie = std::move(movie);
    connect(m_movie.get(), &QMovie::frameChanged, this, [this] { update(); });
    m_movie->start();
    if (m_movie->currentImage().isNull()) {
        clearPicture();
    }
    return true;
}

QImage PictureBox::readAtShownSize(QImageReader& reader) const
{
    // libjpeg scales while it decodes, so a JPEG is decoded at the size the box shows it and
    // a photo of any size costs what the shown picture costs. Other readers would decode the
    // whole picture and scale it afterwards, which saves nothing: they decode at its own size.
    const QSize own = reader.format() == "jpeg" ? reader.size() : QSize();
    if (own.isValid()) {
        // In device pixels, so that a screen of more than one per pixel still gets them all.
        const QSize shown =
            (QSizeF(pictureRect(own).size()) * devicePixelRatioF()).toSize().boundedTo(own);
        if (!shown.isEmpty() && shown != own) {
            reader.setScaledSize(shown);
        }
    }
    return reader.read();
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
