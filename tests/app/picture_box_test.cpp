// The picture box: decoding picture bytes, fitting a picture into the box, playing a picture
// of several frames, and bytes that are no picture.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include "app/picture_box.h"
#include "support/made_jpeg.h"
#include "window_fixture.h"

using carousel::PictureBox;
using carousel::test_support::cut_jpeg;
using carousel::test_support::made_jpeg;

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
    void largeJpegsAreDecodedAtTheSizeShown_data();
    void largeJpegsAreDecodedAtTheSizeShown();
    void aLargePhotoShowsItsOwnPicture();
    void picturesAreScaledDownToFitAndCentred_data();
    void picturesAreScaledDownToFitAndCentred();
    void drawsOnlyInsideThePictureRect();
    void bytesThatAreNoPictureLeaveTheBoxEmpty_data();
    void bytesThatAreNoPictureLeaveTheBoxEmpty();
    void playsAPictureOfSeveralFrames();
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

void PictureBoxTest::largeJpegsAreDecodedAtTheSizeShown_data()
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
    // Other readers decode the whole picture anyway; it is scaled where it is drawn.
    QTest::newRow("950 x 500 PNG") << encoded(wide, "PNG") << QSize(950, 500);
}

void PictureBoxTest::largeJpegsAreDecodedAtTheSizeShown()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decoded);
    QVERIFY(!bytes.isEmpty());
    box->setPicture(bytes);
    QVERIFY(box->hasPicture());
    QCOMPARE(box->currentImage().size(), decoded);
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
    if (const int side = carousel::test::jpegSideOverAllocationLimit(); side > 0) {
        QTest::newRow("a JPEG over the allocation limit") << bytesOf(cut_jpeg(side, side));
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

void PictureBoxTest::aStillPictureReplacesAPlayingOne()
{
    box->setPicture(placeholder());
    box->setPicture(encoded(filled({40, 20}, Qt::green), "PNG"));
    QVERIFY(!box->isAnimated());
    QCOMPARE(box->currentImage().size(), QSize(40, 20));
}

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
