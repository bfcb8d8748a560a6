#include "app/picture_box.h"

#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QSizeF>
#include <cstdint>
#include <new>
#include <optional>

#include <webp/decode.h>

namespace carousel {
namespace {

constexpr qint64 kBytesPerPixel = 4; // frames are decoded to 32-bit pixels

// All frames are kept once decoded only while they fit under the box's limit together; a
// picture whose frames the reader cannot count or measure keeps none.
QMovie::CacheMode cacheModeFor(int frameCount, QSize frameSize)
{
    if (frameCount <= 0 || frameSize.isEmpty()) {
        return QMovie::CacheNone;
    }
    const qint64 frameBytes = qint64(frameSize.width()) * frameSize.height() * kBytesPerPixel;
    return frameCount * frameBytes <= PictureBox::kFrameCacheLimit ? QMovie::CacheAll
                                                                   : QMovie::CacheNone;
}

// A still WebP decoded by libwebp at `size`: it scales as it decodes and holds no more than
// the picture shown, where Qt's WebP reader, which offers no scaled decode, would decode the
// whole picture first. Nothing for bytes that are no still WebP; a null image for one that
// does not decode whole.
std::optional<QImage> stillWebpAt(const QByteArray& bytes, QSize size)
{
    WebPDecoderConfig config;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto length = static_cast<std::size_t>(bytes.size());
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(data, length, &config.input) != VP8_STATUS_OK ||
        config.input.has_animation) {
        return std::nullopt;
    }
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) {
        return QImage();
    }
    config.options.use_scaling = 1;
    config.options.scaled_width = size.width();
    config.options.scaled_height = size.height();
    config.output.colorspace = MODE_rgbA; // premultiplied, as the image's format
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.bits();
    config.output.u.RGBA.stride = static_cast<int>(image.bytesPerLine());
    config.output.u.RGBA.size = static_cast<std::size_t>(image.sizeInBytes());
    const bool decoded = WebPDecode(data, length, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    return decoded ? image : QImage();
}

} // namespace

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
        if (play(reader.format(), reader.size())) {
            update();
            return;
        }
        source.seek(0);
        reader.setDevice(&source);
    }
    m_still = readAtShownSize(reader, bytes);
    update();
}

bool PictureBox::play(const QByteArray& format, QSize ownSize)
{
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(&m_buffer, format);
    if (!movie->isValid() || movie->frameCount() == 1) {
        clearPicture();
        return false;
    }
    // Neither Qt's GIF reader nor its WebP reader can scale while it decodes: QImageReader
    // scales each frame after a full-size decode. So the first pass still costs full-size
    // decodes, and it is keeping the scaled frames that lets every later pass cost only what
    // the shown frames cost.
    const QSize shown = shownSize(ownSize);
    if (shown != ownSize) {
        movie->setScaledSize(shown);
    }
    movie->setCacheMode(cacheModeFor(movie->frameCount(), shown));
    m_movie = std::move(movie);
    connect(m_movie.get(), &QMovie::frameChanged, this, [this] { update(); });
    m_movie->start();
    if (m_movie->currentImage().isNull()) {
        clearPicture();
    }
    return true;
}

QImage PictureBox::readAtShownSize(QImageReader& reader, const QByteArray& bytes) const
{
    // libjpeg and libwebp scale while they decode, so a JPEG or a still WebP is decoded at the
    // size the box shows it and a photo of any size costs what the shown picture costs. Other
    // readers would decode the whole picture and scale it afterwards, which saves nothing: they
    // decode at its own size. So does Qt's WebP reader with an animation of a single frame,
    // which libwebp's decoder of stills refuses; it is scaled to the size shown once decoded.
    const QByteArray format = reader.format();
    const QSize own = format == "jpeg" || format == "webp" ? reader.size() : QSize();
    if (!own.isValid()) {
        return reader.read();
    }
    const QSize shown = shownSize(own);
    if (shown == own) {
        return reader.read();
    }
    if (format == "webp") {
        if (std::optional<QImage> image = stillWebpAt(bytes, shown)) {
            return *image;
        }
    }
    reader.setScaledSize(shown);
    return reader.read();
}

QSize PictureBox::shownSize(QSize ownSize) const
{
    // In device pixels, so that a screen of more than one per pixel still gets them all.
    const QSize shown =
        (QSizeF(pictureRect(ownSize).size()) * devicePixelRatioF()).toSize().boundedTo(ownSize);
    return shown.isEmpty() ? ownSize : shown;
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
