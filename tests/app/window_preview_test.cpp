// Previewing slide images from a scripted HTTP server: edits of the image boxes, presses into
// the address boxes, and the actions that must download nothing.
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <new>

#include "app/picture_box.h"
#include "preview/fetch.h"
#include "support/http_test_server.h"
#include "support/made_jpeg.h"
#include "support/made_webp.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;
using carousel::test_support::HttpTestServer;
using carousel::test_support::made_animated_webp;
using carousel::test_support::made_webp;

namespace {

// Encodes a solid image of the given size as JPEG in memory; tests compare stored preview files
// with these exact bytes and read the sizes back from boxes 19 and 20.
QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The test server takes its bodies as std::string.
std::string bytesOf(const QByteArray& bytes)
{
    return bytes.toStdString();
}

// Whether the window's surface, what the platform shows, holds `control` as it draws itself
// now. Only the inside is compared: the rounded corners show what lies behind the control.
bool surfaceShowsAsDrawn(QWidget* control)
{
    QWidget* window = control->window();
    // A 2-pixel inset on each side: a 200 x 24 box compares the 196 x 20 area starting at (2, 2).
    const QRect inside = control->rect().adjusted(2, 2, -2, -2);
    const QRect onWindow(control->mapTo(window, inside.topLeft()), inside.size());
    // Grabbed from the screen, so it holds what the platform shows, while grab() below makes the
    // control paint itself now.
    const QImage surface = window->screen()
                               ->grabWindow(window->winId(), onWindow.x(), onWindow.y(),
                                            onWindow.width(), onWindow.height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = control->grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
    // A null grab counts as not shown, so a failed screen capture cannot pass.
    return !surface.isNull() && surface == drawn;
}

} // namespace

class WindowPreviewTest : public QObject {
    Q_OBJECT

private:
    // cleanup resets the fixture before the server, so the window is gone before the server it
    // fetches from stops.
    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<WindowFixture> fixture;
    QByteArray wide;   // 950 x 500
    QByteArray narrow; // 750 x 300

    QLineEdit* box(int tag) const { return fixture->window()->boxByTag(tag); }
    PictureBox* picture() const
    {
        return fixture->control<PictureBox>(QStringLiteral("图片框EX1"));
    }
    // Full address under the test server for a path such as "/wide.jpg".
    QString address(const char* path) const
    {
        return QString::fromStdString(server->address(path));
    }
    // Row r's preview is stored in images/temp_image<r>.jpg; box 7, row 3's image, writes
    // temp_image3.jpg.
    QByteArray previewFile(int row) const
    {
        return test::readFile(fixture->path(QStringLiteral("images/temp_image%1.jpg").arg(row)));
    }
    // Tags 19 and 20 take the measured width and height of the last preview.
    void checkSizes(const QString& width, const QString& height)
    {
        QCOMPARE(box(19)->text(), width);
        QCOMPARE(box(20)->text(), height);
    }
    // The size at which the box shows, and decodes, a picture of `own` size.
    QSize shown(QSize own) const { return picture()->pictureRect(own).size(); }

private slots:
    // Encoded once for all tests; an empty result would make every byte comparison meaningless.
    void initTestCase()
    {
        wide = jpeg(950, 500);
        narrow = jpeg(750, 300);
        QVERIFY(!wide.isEmpty() && !narrow.isEmpty());
    }
    void init()
    {
        // A new server for each test serves two pictures and a 404 whose body is an HTML page.
        server = std::make_unique<HttpTestServer>();
        server->serve("/wide.jpg", test_support::ok_response(bytesOf(wide)));
        server->serve("/narrow.jpg", test_support::ok_response(bytesOf(narrow)));
        server->serve("/missing.jpg", test_support::html_response("HTTP/1.0 404 Not Found",
                                                                  "<html>no such image</html>"));
        fixture = std::make_unique<WindowFixture>();
        // The window fetches through the real fetch_address_bytes, so requests reach the server;
        // some tests restart it with a function that records or fails instead.
        fixture->start(fetch_address_bytes);
    }
    void cleanup()
    {
        fixture.reset();
        server.reset();
    }

    void pastingAnAddressPreviewsItsImage();
    void anotherRowTakesOverSizesAndPictureOnly();
    void typingTheLastCharacterPreviewsTheWholeAddress();
    void emptyingTheBoxEmptiesThePreviewWithoutARequest();
    void errorPageIsStoredAndMeasuresZero();
    void missingImagesFolderGivesZeroSilently();
    void restoreClearAndOtherBoxesDownloadNothing();
    void pressSelectsTheWholeText_data();
    void pressSelectsTheWholeText();
    void selectionSurvivesJitterAndASecondPress();
    void rightPressNeitherSelectsNorPreviews();
    void downloadShowsTheWaitCursor();
    void boxIsDrawnBeforeTheDownloadBlocks_data();
    void boxIsDrawnBeforeTheDownloadBlocks();
    void largePhotoIsShownAtTheSizeOfTheBox();
    void pictureOverTheAllocationLimitIsMeasuredButNotShown();
    void bodyOverTheLimitIsStoredAndShownAsACutTransfer();
    void bytesThatCannotBeHeldEndAsAFailedDownload();
    void blanksAroundTheAddressStayInTheBoxButAreNotSent();
    void webpAddressesPreviewAndMeasure_data();
    void webpAddressesPreviewAndMeasure();
    void serverThatSendsNothingFreezesTheWindowForSecondsOnly();
};

void WindowPreviewTest::pastingAnAddressPreviewsItsImage()
{
    // A value already in the width box, to show the preview replaces it.
    box(19)->setText(QStringLiteral("1234"));
    test::pasteOver(box(7), address("/wide.jpg"));

    checkSizes(QStringLiteral("950"), QStringLiteral("500"));
    QVERIFY(picture()->hasPicture());
    QVERIFY(!picture()->isAnimated());
    QCOMPARE(picture()->currentImage().size(), shown(QSize(950, 500)));
    // Box 7 is row 3's image, so the bytes land in temp_image3.jpg.
    QCOMPARE(previewFile(3), wide);
    QCOMPARE(server->request_count(), std::size_t{1});
    QCOMPARE(server->requests().front().target(), std::string("/wide.jpg"));
    QVERIFY(fixture->notices.isEmpty());
}

void WindowPreviewTest::anotherRowTakesOverSizesAndPictureOnly()
{
    // Row 3 first, then row 1: the later preview takes over sizes and picture, while row 3's
    // stored file stays.
    test::pasteOver(box(7), address("/wide.jpg"));
    test::pasteOver(box(1), address("/narrow.jpg"));
    checkSizes(QStringLiteral("750"), QStringLiteral("300"));
    QCOMPARE(picture()->currentImage().size(), shown(QSize(750, 300)));
    QCOMPARE(previewFile(1), narrow);
    QCOMPARE(previewFile(3), wide);
}

void WindowPreviewTest::typingTheLastCharacterPreviewsTheWholeAddress()
{
    const QString full = address("/wide.jpg");
    // Setting the text without a key press fetches nothing.
    box(16)->setText(full.chopped(1));
    QCOMPARE(server->request_count(), std::size_t{0});
    box(16)->setFocus();
    box(16)->end(false);
    // Only the typed last character starts the fetch, and it sends the whole address.
    QTest::keyClicks(box(16), full.right(1));
    checkSizes(QStringLiteral("950"), QStringLiteral("500"));
    QCOMPARE(previewFile(6), wide);
    QCOMPARE(server->request_count(), std::size_t{1});
}

void WindowPreviewTest::emptyingTheBoxEmptiesThePreviewWithoutARequest()
{
    test::pasteOver(box(4), address("/wide.jpg"));
    QVERIFY(picture()->hasPicture());
    // Select all then Backspace empties the box by keys, as a user would.
    QTest::keyClick(box(4), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box(4), Qt::Key_Backspace);

    QCOMPARE(box(4)->text(), QString());
    checkSizes(QStringLiteral("0"), QStringLiteral("0"));
    QVERIFY(!picture()->hasPicture());
    // The preview file stays but is emptied, sizes drop to 0 and the request count stays at the
    // paste's one.
    QVERIFY(QFileInfo::exists(fixture->path(QStringLiteral("images/temp_image2.jpg"))));
    QCOMPARE(previewFile(2), QByteArray());
    QCOMPARE(server->request_count(), std::size_t{1});
}

void WindowPreviewTest::errorPageIsStoredAndMeasuresZero()
{
    test::pasteOver(box(1), address("/missing.jpg"));
    // A 404 body is stored as it came; it decodes to nothing, so sizes are 0 and no notice
    // appears.
    QCOMPARE(previewFile(1), QByteArray("<html>no such image</html>"));
    checkSizes(QStringLiteral("0"), QStringLiteral("0"));
    QVERIFY(!picture()->hasPicture());
    QVERIFY(fixture->notices.isEmpty());
}

void WindowPreviewTest::missingImagesFolderGivesZeroSilently()
{
    // Without the images folder the preview gives 0 sizes, shows no notice and does not create the
    // folder.
    QVERIFY(QDir(fixture->path(QStringLiteral("images"))).removeRecursively());
    test::pasteOver(box(1), address("/wide.jpg"));
    checkSizes(QStringLiteral("0"), QStringLiteral("0"));
    QVERIFY(!picture()->hasPicture());
    QVERIFY(fixture->notices.isEmpty());
    QVERIFY(!QFileInfo::exists(fixture->path(QStringLiteral("images"))));
}

void WindowPreviewTest::restoreClearAndOtherBoxesDownloadNothing()
{
    test::pasteOver(box(1), address("/wide.jpg"));
    // The paste's request is the only one the test allows.
    QCOMPARE(server->request_count(), std::size_t{1});

    // Saves rows 1 and 2, restores them, clears the window: none of it downloads.
    test::pasteOver(fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"))->lineEdit(),
                    QStringLiteral("2"));
    auto* saveButton = fixture->control<QPushButton>(QStringLiteral("按钮EX_保存数据"));
    test::click(saveButton);
    test::click(saveButton);
    QCOMPARE(box(1)->text(), address("/wide.jpg"));
    test::click(fixture->control(QStringLiteral("按钮EX_清空数据")));
    test::click(saveButton);
    // After the last click box 1 holds the address again, yet no fetch has been made.
    QCOMPARE(box(1)->text(), address("/wide.jpg"));

    // Thumbnail, link, size and arrow boxes never fetch, even when given an image address.
    for (const int tag : {2, 3, 19, 20}) {
        test::pasteOver(box(tag), address("/narrow.jpg"));
    }
    test::pasteOver(fixture->control<QLineEdit>(QStringLiteral("编辑框EX_左箭头")),
                    address("/narrow.jpg"));

    QCOMPARE(server->request_count(), std::size_t{1});
    // Row 1's file still holds the pasted download.
    QCOMPARE(previewFile(1), wide);
}

void WindowPreviewTest::pressSelectsTheWholeText_data()
{
    // For each control: the text it holds, whether a left press selects all of it, and whether the
    // press previews; "<default>" keeps the control's own text and a text starting with '/'
    // becomes a server address.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selects");
    QTest::addColumn<bool>("previews");

    QTest::newRow("filled image box") << "编辑框EX02_1"
                                      << "/wide.jpg" << true << true;
    // Blanks select and preview, but the trimmed address is empty, so there is no request and
    // sizes drop to 0.
    QTest::newRow("image box of blanks") << "编辑框EX05_1"
                                         << "   " << true << true;
    QTest::newRow("empty image box") << "编辑框EX02_1"
                                     << "" << false << false;
    QTest::newRow("thumbnail box") << "编辑框EX03_2"
                                   << "/thumb.jpg" << true << false;
    QTest::newRow("link box") << "编辑框EX06_3"
                              << "https://shop.example.com/?a=1" << true << false;
    QTest::newRow("left arrow box") << "编辑框EX_左箭头"
                                    << "<default>" << true << false;
    QTest::newRow("right arrow box") << "编辑框EX_右箭头"
                                     << "/right.png" << true << false;
    QTest::newRow("empty link box") << "编辑框EX01_3"
                                    << "" << false << false;
    // Size and interval boxes only place the caret, so nothing is selected.
    QTest::newRow("size box only places the caret") << "编辑框EX_轮播图宽度"
                                                    << "950" << false << false;
    QTest::newRow("interval box only places the caret") << "编辑框EX_轮播时间"
                                                        << "5" << false << false;
}

void WindowPreviewTest::pressSelectsTheWholeText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, selects);
    QFETCH(bool, previews);

    auto* target = fixture->control<QLineEdit>(name);
    QVERIFY(target != nullptr);
    if (text.startsWith(QLatin1Char('/'))) {
        text = address(text.toLatin1().constData());
    }
    // Another row's preview stands in the size boxes and the picture box.
    test::pasteOver(box(1), address("/narrow.jpg"));
    if (text != QLatin1String("<default>")) {
        target->setText(text);
    }
    // Text and request count before the press, so the checks below see what the press alone did.
    const QString before = target->text();
    const std::size_t requests = server->request_count();

    test::click(target);

    QCOMPARE(target->text(), before);
    QCOMPARE(target->selectedText(), selects ? before : QString());
    // One request only when the box previews and holds more than blanks: "   " in an image box
    // previews with no request.
    QCOMPARE(server->request_count(), requests + (previews && !before.trimmed().isEmpty() ? 1 : 0));
    // A box that does not preview leaves row 1's 750 x 300 preview in the size boxes and the
    // picture box.
    if (!previews) {
        QCOMPARE(box(20)->text(), QStringLiteral("300"));
        QCOMPARE(picture()->currentImage().size(), shown(QSize(750, 300)));
    } else if (before.trimmed().isEmpty()) {
        checkSizes(QStringLiteral("0"), QStringLiteral("0"));
        QVERIFY(!picture()->hasPicture());
    } else {
        checkSizes(QStringLiteral("950"), QStringLiteral("500"));
        QCOMPARE(picture()->currentImage().size(), shown(QSize(950, 500)));
    }
}

void WindowPreviewTest::selectionSurvivesJitterAndASecondPress()
{
    QLineEdit* link = box(9);
    link->setText(QStringLiteral("https://shop.example.com/item.htm?id=42"));
    const QPoint at = link->rect().center();
    // A 1-pixel move between press and release must not turn the press into a drag that selects
    // part of the text.
    QTest::mousePress(link, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(link, at + QPoint(1, 0));
    QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 0));
    QCOMPARE(link->selectedText(), link->text());

    // A second press keeps the whole text selected instead of placing the caret.
    test::click(link);
    QCOMPARE(link->selectedText(), link->text());

    QLineEdit* image = box(1);
    image->setText(address("/wide.jpg"));
    test::click(image);
    test::click(image);
    QCOMPARE(image->selectedText(), image->text());
    // Each press into the image box previews again, so two presses make two requests.
    QCOMPARE(server->request_count(), std::size_t{2});
}

void WindowPreviewTest::rightPressNeitherSelectsNorPreviews()
{
    QLineEdit* image = box(1);
    image->setText(address("/wide.jpg"));
    // A right press neither selects, fetches nor fills the size boxes.
    QTest::mouseClick(image, Qt::RightButton, Qt::NoModifier, image->rect().center());
    QCOMPARE(image->selectedText(), QString());
    QCOMPARE(server->request_count(), std::size_t{0});
    QCOMPARE(box(19)->text(), QString());
}

void WindowPreviewTest::downloadShowsTheWaitCursor()
{
    QList<int> shapes;
    // Records the override cursor at the moment of the fetch, -1 when there is none, and returns
    // no bytes.
    fixture->start([&shapes](std::string_view) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes << (cursor != nullptr ? int(cursor->shape()) : -1);
        return std::string();
    });
    // Any text that is not blank makes a press fetch, even one that is not an address.
    box(1)->setText(QStringLiteral("x"));
    test::click(box(1));
    QCOMPARE(shapes, QList<int>{int(Qt::WaitCursor)});
    // The wait cursor is removed again once the fetch returns.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void WindowPreviewTest::boxIsDrawnBeforeTheDownloadBlocks_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("address pasted") << "paste";
    QTest::newRow("last character typed") << "type";
    QTest::newRow("click into a filled box") << "click";
}

void WindowPreviewTest::boxIsDrawnBeforeTheDownloadBlocks()
{
    QFETCH(QString, how);

    // While the download blocks, the surface must already show the box's new text, under the
    // wait cursor.
    QLineEdit* target = nullptr;
    // target is captured by reference and set after start, because the row boxes exist only once
    // the window has started.
    QList<bool> drawn;
    QList<int> shapes;
    fixture->start([&](std::string_view address) {
        // Runs while the download blocks, so it shows whether the box was painted to the screen
        // before the fetch began.
        drawn << surfaceShowsAsDrawn(target);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes << (cursor != nullptr ? int(cursor->shape()) : -1);
        // Then fetches as usual, so the sizes below still come from the real download.
        return fetch_address_bytes(address);
    });
    target = box(4);
    const QString full = address("/wide.jpg");
    if (how == QLatin1String("paste")) {
        test::pasteOver(target, full);
    } else if (how == QLatin1String("type")) {
        target->setText(full.chopped(1));
        target->setFocus();
        target->end(false);
        QTest::keyClicks(target, full.right(1));
    } else {
        target->setText(full);
        test::click(target);
    }

    // Each way of entering the address makes exactly one fetch, seen drawn and under the wait
    // cursor.
    QCOMPARE(drawn, QList<bool>{true});
    QCOMPARE(shapes, QList<int>{int(Qt::WaitCursor)});
    QCOMPARE(target->text(), full);
    checkSizes(QStringLiteral("950"), QStringLiteral("500"));
}

void WindowPreviewTest::largePhotoIsShownAtTheSizeOfTheBox()
{
    server->serve("/photo.jpg", test_support::ok_response(test_support::made_jpeg(8000, 6000)));
    test::pasteOver(box(1), address("/photo.jpg"));

    // Sizes report the full picture, while the decoded picture keeps its 4:3 ratio at the box's
    // height: 200 x 8000 / 6000 is 266.67, held as 266.
    checkSizes(QStringLiteral("8000"), QStringLiteral("6000"));
    QVERIFY(picture()->hasPicture());
    QCOMPARE(picture()->currentImage().size(), QSize(266, 200));
    QVERIFY(fixture->notices.isEmpty());
}

void WindowPreviewTest::pictureOverTheAllocationLimitIsMeasuredButNotShown()
{
    // Side of the smallest JPEG whose decoding Qt would refuse; 0 when none can be made, and the
    // test is skipped.
    const int side = test::jpegSideOverAllocationLimit();
    if (side == 0) {
        QSKIP("no JPEG is large enough to pass Qt's allocation limit");
    }
    server->serve("/huge.jpg", test_support::ok_response(test_support::cut_jpeg(side, side)));
    // A picture shown first, so the test sees that the huge one clears it.
    test::pasteOver(box(1), address("/wide.jpg"));
    test::pasteOver(box(1), address("/huge.jpg"));

    // The header still gives the sizes, though the picture is never decoded.
    checkSizes(QString::number(side), QString::number(side));
    QVERIFY(!picture()->hasPicture());
    QVERIFY(fixture->notices.isEmpty());
}

void WindowPreviewTest::bodyOverTheLimitIsStoredAndShownAsACutTransfer()
{
    // The picture, then more padding than a preview keeps.
    std::string body = bytesOf(wide);
    // The picture followed by zero padding, 1 MiB beyond what a preview keeps.
    body.resize(kMaxBodyBytes + 1024 * 1024, '\0');
    server->serve("/padded.jpg", test_support::ok_response(body));
    // The part a preview must store: the first kMaxBodyBytes bytes.
    body.resize(kMaxBodyBytes);
    const QByteArray kept = QByteArray::fromStdString(body);
    // Frees the large copy before the download doubles the memory in use.
    body = std::string();

    test::pasteOver(box(4), address("/padded.jpg"));

    const QByteArray stored = previewFile(2);
    QCOMPARE(stored.size(), kept.size());
    QVERIFY(stored == kept); // not QCOMPARE, which would print 64 MiB on a failure
    // The JPEG lies at the head of the cut body, so it still decodes at 950 x 500.
    checkSizes(QStringLiteral("950"), QStringLiteral("500"));
    QCOMPARE(picture()->currentImage().size(), shown(QSize(950, 500)));
}

void WindowPreviewTest::bytesThatCannotBeHeldEndAsAFailedDownload()
{
    // Fetches as the program does, except that the bytes of /unholdable.jpg cannot be held.
    fixture->start([](std::string_view address) -> std::string {
        if (address.find("/unholdable.jpg") != std::string_view::npos) {
            throw std::bad_alloc();
        }
        return fetch_address_bytes(address);
    });
    test::pasteOver(box(1), address("/wide.jpg"));
    QVERIFY(picture()->hasPicture());

    test::pasteOver(box(1), address("/unholdable.jpg"));

    // The failed download clears the picture, zeroes the sizes and leaves an empty file without a
    // notice.
    checkSizes(QStringLiteral("0"), QStringLiteral("0"));
    QVERIFY(!picture()->hasPicture());
    QVERIFY(QFileInfo::exists(fixture->path(QStringLiteral("images/temp_image1.jpg"))));
    QCOMPARE(previewFile(1), QByteArray());
    QVERIFY(fixture->notices.isEmpty());

    // The window goes on previewing.
    test::pasteOver(box(1), address("/narrow.jpg"));
    // The next paste previews as usual.
    checkSizes(QStringLiteral("750"), QStringLiteral("300"));
    QCOMPARE(previewFile(1), narrow);
}

void WindowPreviewTest::blanksAroundTheAddressStayInTheBoxButAreNotSent()
{
    const QString typed = QStringLiteral(" \t") + address("/wide.jpg") + QStringLiteral("  \t");
    test::pasteOver(box(4), typed);

    // The blanks stay in the box as typed, while the request's target is the trimmed path.
    QCOMPARE(box(4)->text(), typed);
    checkSizes(QStringLiteral("950"), QStringLiteral("500"));
    QCOMPARE(previewFile(2), wide);
    QCOMPARE(server->request_count(), std::size_t{1});
    QCOMPARE(server->requests().front().target(), std::string("/wide.jpg"));
}

void WindowPreviewTest::webpAddressesPreviewAndMeasure_data()
{
    // Each row gives a served body, the sizes it must measure and whether the picture animates.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("animated");
    using test_support::WebpForm;
    const QByteArray still = QByteArray::fromStdString(made_webp(950, 500, WebpForm::kLossy));
    const QByteArray lossless = QByteArray::fromStdString(made_webp(640, 200, WebpForm::kLossless));
    QTest::newRow("still") << still << QSize(950, 500) << false;
    QTest::newRow("lossless") << lossless << QSize(640, 200) << false;
    QTest::newRow("animated") << QByteArray::fromStdString(made_animated_webp(1500, 400, 3, 40))
                              << QSize(1500, 400) << true;
    // The first half of the still measures 0 x 0 and shows no picture.
    QTest::newRow("cut off") << still.left(still.size() / 2) << QSize(0, 0) << false;
}

// A shop's image server hands a browser WebP, under addresses that end in "_.webp".
void WindowPreviewTest::webpAddressesPreviewAndMeasure()
{
    QFETCH(QByteArray, body);
    QFETCH(QSize, size);
    QFETCH(bool, animated);
    QVERIFY(!body.isEmpty());
    // Served with an image/webp content type under a path ending in "_.webp".
    server->serve("/shop/banner.jpg_.webp", test_support::ok_response(bytesOf(body), "image/webp"));
    // Row 1's preview comes first, so a body that fails to decode must clear it.
    test::pasteOver(box(1), address("/narrow.jpg"));

    test::pasteOver(box(4), address("/shop/banner.jpg_.webp"));

    QCOMPARE(previewFile(2), body);
    checkSizes(QString::number(size.width()), QString::number(size.height()));
    QCOMPARE(picture()->hasPicture(), !size.isEmpty());
    QCOMPARE(picture()->isAnimated(), animated);
    // The decoded picture may be scaled, so both sizes are compared through the box's own
    // placement.
    if (!size.isEmpty()) {
        QCOMPARE(picture()->pictureRect(picture()->currentImage().size()),
                 picture()->pictureRect(size));
    }
    QVERIFY(fixture->notices.isEmpty());
}

// The whole-request limit of 30 s would end the download too, but only after the bound of 20 s,
// which is loose on purpose, so that a busy machine cannot break the test.
void WindowPreviewTest::serverThatSendsNothingFreezesTheWindowForSecondsOnly()
{
    test_support::HttpResponse silent;
    // The server takes the request but sends no byte back.
    silent.silent = true;
    server->serve("/dead.jpg", silent);
    test::pasteOver(box(1), address("/narrow.jpg"));
    QVERIFY(picture()->hasPicture());

    QElapsedTimer frozen;
    frozen.start();
    test::pasteOver(box(1), address("/dead.jpg"));
    // The elapsed time is printed if the bound is passed.
    QVERIFY2(frozen.elapsed() < 20'000, qPrintable(QString::number(frozen.elapsed())));

    QCOMPARE(server->request_count(), std::size_t{2});
    QCOMPARE(server->requests().back().target(), std::string("/dead.jpg"));
    checkSizes(QStringLiteral("0"), QStringLiteral("0"));
    QVERIFY(!picture()->hasPicture());
    // A download that ends with nothing empties the file and clears the preview, while the box
    // keeps the address.
    QVERIFY(QFileInfo::exists(fixture->path(QStringLiteral("images/temp_image1.jpg"))));
    QCOMPARE(previewFile(1), QByteArray());
    QCOMPARE(box(1)->text(), address("/dead.jpg"));
    QVERIFY(fixture->notices.isEmpty());
}

QTEST_MAIN(WindowPreviewTest)
#include "window_preview_test.moc"
