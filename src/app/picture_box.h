// A picture box that takes its picture as the bytes of an image file.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>

class QImageReader;
class QMovie;

namespace carousel {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // The decoded frames of a playing picture are kept while all together take at most this.
    static constexpr qint64 kFrameCacheLimit = 64 * 1024 * 1024;

    // Shows the picture that `bytes` encode, in place of the one shown before; a picture of
    // several frames plays. A JPEG or a still WebP larger than the box is decoded at the size
    // the box shows it now (a WebP animation of one frame is scaled to it once decoded), and
    // every frame of a playing picture larger than the box is scaled to that size as it is
    // decoded; the frames are decoded once when they fit under kFrameCacheLimit, else again on
    // every pass. Bytes that do not decode, and a picture over Qt's allocation limit, leave the
    // box without any picture. The box keeps no reference to `bytes` once it returns.
    void setPicture(const QByteArray& bytes);

    // True while the box shows a picture.
    bool hasPicture() const;

    // The frame shown now, as decoded: a JPEG or a playing picture larger than the box at the
    // size the box shows it, anything else at its own size; a null image when there is no
    // picture.
    QImage currentImage() const;

    // True while the box plays a picture of several frames.
    bool isAnimated() const;

    // Where a picture of `pictureSize` is drawn: scaled down to fit the box, keeping its
    // aspect ratio, centred; never scaled up.
    QRect pictureRect(QSize pictureSize) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void clearPicture();
    // Plays the box's own bytes, a picture of `format` and `ownSize`, as a movie; false, with
    // the box cleared, when they are no movie of several frames.
    bool play(const QByteArray& format, QSize ownSize);
    // Reads the still picture `bytes` that `reader` reads, a JPEG or a WebP larger than the box
    // at the size the box shows it.
    QImage readAtShownSize(QImageReader& reader, const QByteArray& bytes) const;
    // The size, in device pixels, at which the box shows a picture of `ownSize`; never larger.
    QSize shownSize(QSize ownSize) const;

    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QMovie> m_movie;
    QImage m_still;
};

} // namespace carousel
