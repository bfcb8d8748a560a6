// The picture box: decoding picture bytes, fitting a picture into the box, playing a picture
// of several frames (GIF and WebP), and bytes that are no picture.
#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QTest>
#include <QtEndian>
#include <chrono>
#include <cmath>

#include "app/picture_box.h"
#include "support/made_gif.h"
#include "support/made_jpeg.h"
#include "support/made_webp.h"
#include "window_fixture.h"

using carousel::PictureBox;
using carousel::test_support::cut_jpeg;
using carousel::test_support::made_animated_webp;
using carousel::test_support::made_gif;
using carousel::test_support::made_gif_frame;
using carousel::test_support::made_jpeg;
using carousel::test_support::made_webp;
using carousel::test_support::WebpForm;

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray bytesOf(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes);
}

QByteArray placeholder()
{
    QFile file(QStringLiteral(":/images/placeholder.gif"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A made animation in `format` ("GIF" or "WebP") of `frames` frames of `size`, each shown for
// a fiftieth of a second.
QByteArray madeAnimation(const QString& format, QSize size, int frames)
{
    constexpr int kDelayCs = 2;
    if (format == QLatin1String("WebP")) {
        return bytesOf(made_animated_webp(size.width(), size.height(), frames, kDelayCs * 10));
    }
    return bytesOf(made_gif(size.width(), size.height(), frames, kDelayCs));
}

QByteArray madeWebp(QSize size, WebpForm form)
{
    return bytesOf(made_webp(size.width(), size.height(), form));
}

// The number of the made GIF's frame that `image` shows, read from the block in its middle;
// -1 when it shows none.
int frameShown(const QImage& image)
{
    if (image.isNull()) {
        return -1;
    }
    return made_gif_frame(image.pixel(image.width() / 2, image.height() / 2) & 0xffffff);
}

struct ShownFrame {
    int pass;
    int number;
    qint64 cacheKey;
    QSize size;
};

// The frames that the box shows while its picture plays `passes` passes, each once, in the
// order shown; a pass begins where the frame number falls. The box is looked at every
// millisecond or so, so a frame shown only briefly may be missing.
QList<ShownFrame> framesPlayed(const PictureBox& box, int passes)
{
    QList<ShownFrame> frames;
    int pass = 1;
    const QDeadlineTimer deadline(std::chrono::minutes(2));
    while (!deadline.hasExpired()) {
        const QImage image = box.currentImage();
        if (frames.isEmpty() || image.cacheKey() != frames.back().cacheKey) {
            const int number = frameShown(image);
            if (!frames.isEmpty() && number < frames.back().number && ++pass > passes) {
                break;
            }
            frames.append({pass, number, image.cacheKey(), image.size()});
        }
        QTest::qWait(1);
    }
    return frames;
}

// The CRC-32 that ends a PNG chunk.
quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(static_cast<quint32>(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(pngCrc(type + data), crc.data());
    return chunk + crc;
}

// The first bytes of a grey PNG of `side` x `side`, as a transfer that broke off after its
// first rows leaves them: a whole header, so that its size reads as that, and 16 rows.
QByteArray cutPng(int side)
{
    QByteArray header(13, '\0');
    qToBigEndian(static_cast<quint32>(side), header.data());
    qToBigEndian(static_cast<quint32>(side), header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    const QByteArray row = QByteArray(1, '\0') + QByteArray(qsizetype(side) * 3, '\x80');
    const QByteArray rows = row.repeated(16);
    const QByteArray compressed = qCompress(rows).mid(4); // a zlib stream after Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", compressed);
}

// The side of a square PNG that Qt refuses to decode under its allocation limit, at four bytes
// a pixel; 0 when Qt has no limit.
int pngSideOverAllocationLimit()
{
    constexpr qint64 kBytesPerPixel = 4;
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    return limit > 0 ? static_cast<int>(std::ceil(std::sqrt(double(limit / kBytesPerPixel)))) + 1
                     : 0;
}

} // namespace

// The program's pictures, which the window registers on its own. Q_INIT_RESOURCE must stand
// outside every namespace.
static void registerPictures()
{
    Q_INIT_RESOURCE(resources);
}

class PictureBoxTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PictureBox> box;

private slots:
    void initTestCase() { registerPictures(); }
    void init()
    {
        box = std::make_unique<PictureBox>();
        box->resize(750, 200);
    }
    void cleanup() { box.reset(); }

    void decodesTheCommonFormats_data();
    void decodesTheCommonFormats();
    void largeJpegsAndWebpsAreDecodedAtTheSizeShown_data();
    void largeJpegsAndWebpsAreDecodedAtTheSizeShown();
    void onlyTheShownSizeCountsTowardTheAllocationLimit_data();
    void onlyTheShownSizeCountsTowardTheAllocationLimit();
    void aWebpDecodedAtTheSizeShownKeepsItsColours_data();
    void aWebpDecodedAtTheSizeShownKeepsItsColours();
    void aLargePhotoShowsItsOwnPicture();
    void picturesAreScaledDownToFitAndCentred_data();
    void picturesAreScaledDownToFitAndCentred();
    void drawsOnlyInsideThePictureRect();
    void bytesThatAreNoPictureLeaveTheBoxEmpty_data();
    void bytesThatAreNoPictureLeaveTheBoxEmpty();
    void playsAPictureOfSeveralFrames();
    void animationsPlayAtTheSizeShown_data();
    void animationsPlayAtTheSizeShown();
    void aLoopingAnimationIsDecodedOnceWhileItsFramesFit_data();
    void aLoopingAnimationIsDecodedOnceWhileItsFramesFit();
    void aStillPictureReplacesAPlayingOne();
};

void PictureBoxTest::decodesTheCommonFormats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    const QImage image = filled({120, 80}, QColor(10, 120, 200));
    QTest::newRow("JPEG") << encoded(image, "JPEG") << QSize(120, 80);
    QTest::newRow("PNG") << encoded(image, "PNG") << QSize(120, 80);
    QTest::newRow("BMP") << encoded(image, "BMP") << QSize(120, 80);
    // Qt writes no GIF: a one-pixel GIF of one frame, byte by byte.
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                              "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                              "\x00\x02\x02D\x01\x00;";
    QTest::newRow("one-frame GIF") << QByteArray(gif, sizeof gif - 1) << QSize(1, 1);
    QTest::newRow("lossy WebP") << madeWebp({120, 80}, WebpForm::kLossy) << QSize(120, 80);
    QTest::newRow("lossless WebP") << madeWebp({120, 80}, WebpForm::kLossless) << QSize(120, 80);
    QTest::newRow("extended WebP with alpha")
        << madeWebp({120, 80}, WebpForm::kExtended) << QSize(120, 80);
}

void PictureBoxTest::decodesTheCommonFormats()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QVERIFY(!bytes.isEmpty());
    box->setPicture(bytes);
    QVERIFY(box->hasPicture());
    QVERIFY(!box->isAnimated());
    QCOMPARE(box->currentImage().size(), size);
}

void PictureBoxTest::largeJpegsAndWebpsAreDecodedAtTheSizeShown_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("decoded");
    const QImage wide = filled({950, 500}, QColor(10, 120, 200));
    QTest::newRow("8000 x 6000 photo") << bytesOf(made_jpeg(8000, 6000)) << QSize(266, 200);
    QTest::newRow("950 x 500 JPEG") << encoded(wide, "JPEG") << QSize(380, 200);
    QTest::newRow("40000 x 40000 JPEG, cut short")
        << bytesOf(cut_jpeg(40000, 40000)) << QSize(200, 200);
    QTest::newRow("JPEG of the box's size")
        << encoded(filled({750, 200}, Qt::red), "JPEG") << QSize(750, 200);
    // libwebp scales while it decodes, as libjpeg does, in every form of a still WebP.
    QTest::newRow("950 x 500 WebP") << madeWebp({950, 500}, WebpForm::kLossy) << QSize(380, 200);
    QTest::newRow("3000 x 3000 lossless WebP")
        << madeWebp({3000, 3000}, WebpForm::kLossless) << QSize(200, 200);
    QTest::newRow("1920 x 600 WebP with alpha")
        << madeWebp({1920, 600}, WebpForm::kExtended) << QSize(640, 200);
    // A reader counts an animation of one frame as a still; libwebp's decoder of stills refuses
    // it, so Qt's reader decodes it whole and scales it.
    QTest::newRow("1500 x 1000 WebP animation of one frame")
        << madeWebp({1500, 1000}, WebpForm::kOneFrameAnimation) << QSize(300, 200);
    QTest::newRow("WebP of the box's size")
        << madeWebp({750, 200}, WebpForm::kLossy) << QSize(750, 200);
    // Other readers decode the whole picture anyway; it is scaled where it is drawn.
    QTest::newRow("950 x 500 PNG") << encoded(wide, "PNG") << QSize(950, 500);
}

void PictureBoxTest::largeJpegsAndWebpsAreDecodedAtTheSizeShown()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decoded);
    QVERIFY(!bytes.isEmpty());
    box->setPicture(bytes);
    QVERIFY(box->hasPicture());
    QCOMPARE(box->currentImage().size(), decoded);
}

void PictureBoxTest::onlyTheShownSizeCountsTowardTheAllocationLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("decoded"); // empty: no picture
    const QImage wide = filled({1500, 1000}, QColor(10, 120, 200));
    QTest::newRow("JPEG") << encoded(wide, "JPEG") << QSize(300, 200);
    QTest::newRow("WebP") << madeWebp({1500, 1000}, WebpForm::kLossy) << QSize(300, 200);
    QTest::newRow("WebP with alpha")
        << madeWebp({1500, 1000}, WebpForm::kExtended) << QSize(300, 200);
    QTest::newRow("lossless WebP")
        << madeWebp({1500, 1000}, WebpForm::kLossless) << QSize(300, 200);
    // A reader that decodes the whole picture meets the limit.
    QTest::newRow("PNG") << encoded(wide, "PNG") << QSize();
}

// Under an allocation limit of 1 MiB a 1500 x 1000 picture (5.7 MiB at 32 bits a pixel) cannot
// be decoded whole, while the 300 x 200 the box shows of it can: only a picture decoded at the
// size shown appears.
void PictureBoxTest::onlyTheShownSizeCountsTowardTheAllocationLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decoded);
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    box->setPicture(bytes);
    QImageReader::setAllocationLimit(limit);
    QCOMPARE(box->currentImage().size(), decoded.isEmpty() ? QSize(0, 0) : decoded);
    QCOMPARE(box->hasPicture(), !decoded.isEmpty());
}

void PictureBoxTest::aWebpDecodedAtTheSizeShownKeepsItsColours_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("transparentTop");
    QTest::newRow("lossless") << int(WebpForm::kLossless) << false;
    QTest::newRow("extended, with alpha") << int(WebpForm::kExtended) << true;
}

// The pixels libwebp writes are read in the order it writes them: the middle shows the made
// colour, not its red and blue swapped, and the alpha channel stays.
void PictureBoxTest::aWebpDecodedAtTheSizeShownKeepsItsColours()
{
    QFETCH(int, form);
    QFETCH(bool, transparentTop);
    const QByteArray bytes = madeWebp({1500, 1000}, static_cast<WebpForm>(form));
    box->setPicture(bytes);
    const QImage image = box->currentImage();
    QCOMPARE(image.size(), QSize(300, 200));

    const auto near = [](const QColor& a, const QColor& b) {
        const int tolerance = 4;
        return std::abs(a.red() - b.red()) <= tolerance &&
               std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance &&
               std::abs(a.alpha() - b.alpha()) <= tolerance;
    };
    const QColor middle = image.pixelColor(150, 100);
    QVERIFY2(near(middle, QColor::fromRgb(carousel::test_support::made_gif_colour(0))),
             qPrintable(middle.name(QColor::HexArgb)));
    // The top row is part transparent once scaled: its colour is the one Qt's own reader gives,
    // which it could not be if the alpha were applied twice or not at all.
    const QColor top = image.pixelColor(150, 0);
    QCOMPARE(top.alpha() < 255, transparentTop);
    const QColor own = QImage::fromData(bytes)
                           .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .pixelColor(150, 0);
    QVERIFY2(near(top, own), qPrintable(top.name(QColor::HexArgb) + QStringLiteral(" ") +
                                        own.name(QColor::HexArgb)));
}

void PictureBoxTest::aLargePhotoShowsItsOwnPicture()
{
    box->setPicture(bytesOf(made_jpeg(8000, 6000)));
    const QRect drawn = box->pictureRect(QSize(8000, 6000));
    QCOMPARE(drawn, QRect(242, 0, 266, 200));
    const QImage shown = box->grab().toImage();
    const QColor left = shown.pixelColor(drawn.left() + 20, 100);
    const QColor right = shown.pixelColor(drawn.right() - 20, 100);
    QVERIFY2(left.red() > 150 && left.blue() < 90, qPrintable(left.name()));
    QVERIFY2(right.blue() > 150 && right.red() < 90, qPrintable(right.name()));
    QCOMPARE(shown.pixelColor(100, 100), shown.pixelColor(650, 100)); // the box's background
    QVERIFY(shown.pixelColor(100, 100) != left);
}

void PictureBoxTest::picturesAreScaledDownToFitAndCentred_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("drawn");
    QTest::newRow("exactly the box") << QSize(750, 200) << QRect(0, 0, 750, 200);
    QTest::newRow("too tall") << QSize(950, 500) << QRect(185, 0, 380, 200);
    QTest::newRow("too wide") << QSize(1500, 200) << QRect(0, 50, 750, 100);
    QTest::newRow("smaller stays its size") << QSize(300, 100) << QRect(225, 50, 300, 100);
    QTest::newRow("one pixel") << QSize(1, 1) << QRect(374, 99, 1, 1);
}

void PictureBoxTest::picturesAreScaledDownToFitAndCentred()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, drawn);
    QCOMPARE(box->pictureRect(picture), drawn);
}

void PictureBoxTest::drawsOnlyInsideThePictureRect()
{
    box->setPicture(encoded(filled({950, 500}, Qt::red), "PNG"));
    const QImage shown = box->grab().toImage();
    QCOMPARE(shown.pixelColor(375, 100), QColor(Qt::red));
    QVERIFY(shown.pixelColor(100, 100) != QColor(Qt::red));
    QVERIFY(shown.pixelColor(650, 100) != QColor(Qt::red));
}

void PictureBoxTest::bytesThatAreNoPictureLeaveTheBoxEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("an HTML page") << QByteArray("<html><body>404 Not Found</body></html>");
    QTest::newRow("a cut-off JPEG") << encoded(filled({64, 64}, Qt::blue), "JPEG").left(20);
    QTest::newRow("a GIF signature alone") << QByteArray("GIF89a");
    const QByteArray webp = madeWebp({64, 64}, WebpForm::kLossy);
    QTest::newRow("a WebP cut in half") << webp.left(webp.size() / 2);
    QTest::newRow("a WebP one byte short") << webp.chopped(1);
    QTest::newRow("a WebP's headers alone") << webp.left(30);
    const QByteArray animated = madeAnimation(QStringLiteral("WebP"), {64, 64}, 3);
    QTest::newRow("an animated WebP cut in half") << animated.left(animated.size() / 2);
    // Larger than the box, so that libwebp decodes it at the size shown, and fails.
    const QByteArray large = madeWebp({1500, 1000}, WebpForm::kLossy);
    QTest::newRow("a large WebP cut in half") << large.left(large.size() / 2);
    if (const int side = carousel::test::jpegSideOverAllocationLimit(); side > 0) {
        QTest::newRow("a JPEG over the allocation limit") << bytesOf(cut_jpeg(side, side));
    }
    if (const int side = pngSideOverAllocationLimit(); side > 0) {
        QTest::newRow("a PNG over the allocation limit") << cutPng(side);
    }
}

void PictureBoxTest::bytesThatAreNoPictureLeaveTheBoxEmpty()
{
    QFETCH(QByteArray, bytes);
    box->setPicture(placeholder());
    QVERIFY(box->hasPicture());
    box->setPicture(bytes);
    QVERIFY(!box->hasPicture());
    QVERIFY(!box->isAnimated());
    QVERIFY(box->currentImage().isNull());
}

void PictureBoxTest::playsAPictureOfSeveralFrames()
{
    box->setPicture(placeholder());
    QVERIFY(box->isAnimated());
    QCOMPARE(box->currentImage().size(), QSize(750, 200));
    const QImage first = box->currentImage();
    QTRY_VERIFY(box->currentImage() != first);
}

void PictureBoxTest::animationsPlayAtTheSizeShown_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    for (const QString& format : {QStringLiteral("GIF"), QStringLiteral("WebP")}) {
        const QByteArray name = format.toLatin1();
        QTest::addRow("%s 3000 x 3000", name.constData())
            << format << QSize(3000, 3000) << QSize(200, 200);
        QTest::addRow("%s 1920 x 600 banner", name.constData())
            << format << QSize(1920, 600) << QSize(640, 200);
        QTest::addRow("%s 950 x 500", name.constData())
            << format << QSize(950, 500) << QSize(380, 200);
        QTest::addRow("%s smaller stays its size", name.constData())
            << format << QSize(300, 100) << QSize(300, 100);
    }
}

void PictureBoxTest::animationsPlayAtTheSizeShown()
{
    QFETCH(QString, format);
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    box->setPicture(madeAnimation(format, picture, 3));
    QVERIFY(box->isAnimated());
    QCOMPARE(box->currentImage().size(), shown);
    QCOMPARE(frameShown(box->currentImage()), 0);
    QCOMPARE(box->pictureRect(shown), box->pictureRect(picture));

    QTRY_VERIFY(frameShown(box->currentImage()) > 0);
    const QImage frame = box->currentImage();
    QCOMPARE(frame.size(), shown);
    const QRgb middle = frame.pixel(frame.rect().center());
    const QImage drawn = box->grab().toImage();
    QCOMPARE(drawn.pixel(box->rect().center()), middle);
    QVERIFY(drawn.pixel(2, 2) != middle); // the box's corner lies outside each picture here
}

void PictureBoxTest::aLoopingAnimationIsDecodedOnceWhileItsFramesFit_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("kept");
    const QSize boxSize(750, 200);
    const QSize large(1500, 400);
    const auto framesFitting = [](QSize frame) {
        return static_cast<int>(PictureBox::kFrameCacheLimit /
                                (qint64(frame.width()) * frame.height() * 4)); // 32-bit pixels
    };
    for (const QString& format : {QStringLiteral("GIF"), QStringLiteral("WebP")}) {
        const QByteArray name = format.toLatin1();
        QTest::addRow("%s: four large frames", name.constData())
            << format << QSize(1600, 1000) << 4 << QSize(320, 200) << true;
        QTest::addRow("%s: large frames over the limit at their own size, not at the size shown",
                      name.constData())
            << format << large << framesFitting(large) + 1 << boxSize << true;
        QTest::addRow("%s: as many frames of the box's size as the limit holds", name.constData())
            << format << boxSize << framesFitting(boxSize) << boxSize << true;
        QTest::addRow("%s: one frame more than the limit holds", name.constData())
            << format << boxSize << framesFitting(boxSize) + 1 << boxSize << false;
    }
}

// A frame that is kept is shown again as the very image decoded on the first pass; one that is
// decoded again is a new image.
void PictureBoxTest::aLoopingAnimationIsDecodedOnceWhileItsFramesFit()
{
    QFETCH(QString, format);
    QFETCH(QSize, picture);
    QFETCH(int, frames);
    QFETCH(QSize, shown);
    QFETCH(bool, kept);
    box->setPicture(madeAnimation(format, picture, frames));
    QVERIFY(box->isAnimated());

    const QList<ShownFrame> played = framesPlayed(*box, 2);
    QVERIFY(!played.isEmpty());
    QCOMPARE(played.back().pass, 2);
    for (const ShownFrame& frame : played) {
        QCOMPARE(frame.size, shown);
        QVERIFY2(frame.number >= 0 && frame.number < frames,
                 qPrintable(QString::number(frame.number)));
    }
    int seenTwice = 0;
    for (const ShownFrame& second : played) {
        for (const ShownFrame& first : played) {
            if (second.pass == 2 && first.pass == 1 && first.number == second.number) {
                ++seenTwice;
                QCOMPARE(second.cacheKey == first.cacheKey, kept);
            }
        }
    }
    QVERIFY(seenTwice > 0);
}

void PictureBoxTest::aStillPictureReplacesAPlayingOne()
{
    box->setPicture(placeholder());
    box->setPicture(encoded(filled({40, 20}, Qt::green), "PNG"));
    QVERIFY(!box->isAnimated());
    QCOMPARE(box->currentImage().size(), QSize(40, 20));
}

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
