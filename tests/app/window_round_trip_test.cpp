// A returning shop owner's slides: saved, brought back in a new window on the same program
// folder, previewed from a scripted HTTP server and generated, with addresses that hold
// characters GBK cannot hold.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/gbk_strings.h"
#include "generator/carousel.h"
#include "preview/fetch.h"
#include "support/http_test_server.h"
#include "support/made_jpeg.h"
#include "text/gbk.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;
using carousel::test_support::HttpTestServer;

namespace {

const QString kSentinel = QStringLiteral("what the clipboard held before");

// A slide of the module: its link around its image.
QString slideLink(const QString& link, const QString& image)
{
    return QStringLiteral("<a href=\"%1\" target=\"_blank\"><img src=\"%2\" />").arg(link, image);
}

// 한국 (Korean, outside GBK) as a browser sends it in a path.
constexpr const char* kKoreanPath = "/%ED%95%9C%EA%B5%AD.jpg";

} // namespace

class WindowRoundTripTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<WindowFixture> fixture;

    QLineEdit* box(int tag) const { return fixture->window()->boxByTag(tag); }
    QPushButton* button(const QString& name) const { return fixture->control<QPushButton>(name); }
    QString address(const char* path) const
    {
        return QString::fromStdString(server->address(path));
    }
    void typeCount(const QString& count)
    {
        auto* countBox = fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"));
        countBox->lineEdit()->clear();
        QTest::keyClicks(countBox, count);
    }
    void save()
    {
        QCOMPARE(button(QStringLiteral("按钮EX_保存数据"))->text(), QStringLiteral("保存数据"));
        test::click(button(QStringLiteral("按钮EX_保存数据")));
        QCOMPARE(button(QStringLiteral("按钮EX_保存数据"))->text(), QStringLiteral("提取记录"));
    }
    // Closes the window and opens a new one on the same program folder, as at a restart.
    void restart() { fixture->start(fetch_address_bytes); }
    // Generates with the clipboard holding the sentinel; the notices start afresh.
    void generate()
    {
        QGuiApplication::clipboard()->setText(kSentinel);
        fixture->notices.clear();
        test::click(button(QStringLiteral("按钮EX_生成代码")));
    }
    QByteArray savedFile() const { return test::readFile(fixture->path("config.ini")); }
    // True when config.ini holds the line `key`=`value`, both in GBK.
    bool savedLine(const char* key, const QString& value) const
    {
        return savedFile().contains(
            QByteArray::fromStdString(to_gbk(key) + "=" + gbk_from_qstring(value) + "\r\n"));
    }

private slots:
    void init()
    {
        server = std::make_unique<HttpTestServer>();
        server->serve("/slide1.jpg", test_support::ok_response(test_support::made_jpeg(950, 500)));
        server->serve("/slide2.jpg", test_support::ok_response(test_support::made_jpeg(950, 500)));
        server->serve(kKoreanPath, test_support::ok_response(test_support::made_jpeg(750, 300)));
        fixture = std::make_unique<WindowFixture>();
        fixture->start(fetch_address_bytes);
    }
    void cleanup()
    {
        fixture.reset();
        server.reset();
    }

    void generatingAfterARestartAsksForTheSlideSize();
    void addressesOutsideGbkAreSentSavedAndGeneratedAsABrowserSendsThem();
    void everyAddressBoxPercentEncodesWhatGbkCannotHold();
    void noAddressCanEndItsAttribute();
};

void WindowRoundTripTest::generatingAfterARestartAsksForTheSlideSize()
{
    typeCount(QStringLiteral("2"));
    test::pasteOver(box(1), address("/slide1.jpg"));
    test::pasteOver(box(3), QStringLiteral("https://shop.example.com/item/1"));
    test::pasteOver(box(4), address("/slide2.jpg"));
    test::pasteOver(box(6), QStringLiteral("https://shop.example.com/item/2"));
    save();

    restart();
    QCOMPARE(box(1)->text(), address("/slide1.jpg"));
    QCOMPARE(box(19)->text(), QString());
    QCOMPARE(box(20)->text(), QString());
    auto* showArrows = fixture->control<QCheckBox>(QStringLiteral("选择框EX_显示箭头"));
    test::click(showArrows);
    QVERIFY(!showArrows->isChecked());

    generate();
    QCOMPARE(fixture->notices, QStringList{test::text(size_notice())});
    QCOMPARE(QGuiApplication::clipboard()->text(), kSentinel);
    QVERIFY2(!showArrows->isChecked(), "a refused generation changes no control");
    QCOMPARE(box(19)->text(), QString());

    const std::size_t requests = server->request_count();
    test::click(box(1));
    QCOMPARE(server->request_count(), requests + 1);
    QCOMPARE(server->requests().back().target(), std::string("/slide1.jpg"));
    QCOMPARE(box(19)->text(), QStringLiteral("950"));
    QCOMPARE(box(20)->text(), QStringLiteral("500"));

    generate();
    QCOMPARE(fixture->notices, QStringList{test::text(success_notice())});
    const QString code = QGuiApplication::clipboard()->text();
    QVERIFY(code.contains(QStringLiteral("width:950px;height:500px;margin:0;padding:0;border:0;"
                                         "left:-200px;")));
    QVERIFY(code.contains(
        slideLink(QStringLiteral("https://shop.example.com/item/2"), address("/slide2.jpg"))));
}

void WindowRoundTripTest::addressesOutsideGbkAreSentSavedAndGeneratedAsABrowserSendsThem()
{
    const QString typedImage = address("/") + QStringLiteral("한국.jpg");
    const QString typedLink = QStringLiteral("https://shop.example.com/新品?tag=😀&mark=™");
    const QString sentImage = address(kKoreanPath);
    const QString sentLink =
        QStringLiteral("https://shop.example.com/新品?tag=%F0%9F%98%80&mark=%E2%84%A2");

    typeCount(QStringLiteral("2"));
    test::pasteOver(box(1), typedImage);
    QCOMPARE(server->requests().back().target(), std::string(kKoreanPath));
    QCOMPARE(box(19)->text(), QStringLiteral("750"));
    QCOMPARE(box(20)->text(), QStringLiteral("300"));
    QCOMPARE(box(1)->text(), typedImage);
    test::pasteOver(box(3), typedLink);
    QCOMPARE(box(3)->text(), typedLink);
    test::pasteOver(box(4), address("/slide2.jpg"));
    box(19)->setText(QStringLiteral("750"));
    box(20)->setText(QStringLiteral("300"));

    generate();
    QCOMPARE(fixture->notices, QStringList{test::text(success_notice())});
    const QString code = QGuiApplication::clipboard()->text();
    QVERIFY2(code.contains(slideLink(sentLink, sentImage)), qPrintable(code));

    save();
    QVERIFY2(savedLine("链接地址1", sentLink), savedFile().constData());
    QVERIFY(savedLine("图片地址1", sentImage));

    restart();
    QCOMPARE(box(1)->text(), sentImage);
    QCOMPARE(box(3)->text(), sentLink);
    test::click(box(1));
    QCOMPARE(server->requests().back().target(), std::string(kKoreanPath));
    QCOMPARE(box(19)->text(), QStringLiteral("750"));
    generate();
    QCOMPARE(fixture->notices, QStringList{test::text(success_notice())});
    QCOMPARE(QGuiApplication::clipboard()->text(), code);
}

void WindowRoundTripTest::everyAddressBoxPercentEncodesWhatGbkCannotHold()
{
    // The thumbnails page with the arrows shown puts every one of the twenty address boxes
    // into the module: six rows of image, thumbnail and link, and the two arrows.
    test::click(fixture->control(QStringLiteral("选择框EX_缩略图式")));
    QVERIFY(fixture->control<QCheckBox>(QStringLiteral("选择框EX_显示箭头"))->isChecked());
    typeCount(QStringLiteral("6"));
    box(19)->setText(QStringLiteral("1920"));
    box(20)->setText(QStringLiteral("500"));
    const auto typed = [](const QString& name) {
        return QStringLiteral("https://a.example/%1/😀").arg(name);
    };
    QStringList names;
    for (int tag = 1; tag <= 18; ++tag) {
        names.append(QStringLiteral("tag%1").arg(tag));
        box(tag)->setText(typed(names.back()));
    }
    names.append({QStringLiteral("left"), QStringLiteral("right")});
    fixture->control<QLineEdit>(QStringLiteral("编辑框EX_左箭头"))->setText(typed(names[18]));
    fixture->control<QLineEdit>(QStringLiteral("编辑框EX_右箭头"))->setText(typed(names[19]));
    // A number box is read as the number it holds, whatever follows it.
    fixture->control<QLineEdit>(QStringLiteral("编辑框EX_轮播时间"))->setText(QStringLiteral("5😀"));

    generate();
    QCOMPARE(fixture->notices, QStringList{test::text(success_notice())});
    const QString code = QGuiApplication::clipboard()->text();
    for (const QString& name : names) {
        QVERIFY2(code.contains(QStringLiteral("\"https://a.example/%1/%F0%9F%98%80\"").arg(name)),
                 qPrintable(name));
    }
    QVERIFY(!code.contains(QStringLiteral("😀")));
    QVERIFY(code.contains(QStringLiteral("'interval':5,")));
}

// A quotation mark or an angle bracket typed into an address would end its attribute or open
// a tag in the module; half of a surrogate pair would become a "?" that starts a query. They
// are sent, generated and saved percent-encoded, as a browser sends them.
void WindowRoundTripTest::noAddressCanEndItsAttribute()
{
    server->serve("/slide2.jpg?v=%222%22",
                  test_support::ok_response(test_support::made_jpeg(750, 300)));
    const QString typedLink = QStringLiteral("https://shop.example/a\"b<c>");
    const QString sentLink = QStringLiteral("https://shop.example/a%22b%3Cc%3E");
    const QString typedImage = address("/slide2.jpg?v=\"2\"");
    const QString sentImage = address("/slide2.jpg?v=%222%22");
    // A first half without its second, a second half without its first, and a first half at
    // the very end.
    const QString typedFirstLink = QStringLiteral("https://shop.example/x") + QChar(0xD83D) +
                                   QStringLiteral("y") + QChar(0xDE00) + QStringLiteral("z") +
                                   QChar(0xD83D);
    const QString sentFirstLink =
        QStringLiteral("https://shop.example/x%EF%BF%BDy%EF%BF%BDz%EF%BF%BD");

    typeCount(QStringLiteral("2"));
    test::pasteOver(box(1), address("/slide1.jpg"));
    test::pasteOver(box(3), typedFirstLink);
    test::pasteOver(box(4), typedImage);
    QCOMPARE(server->requests().back().target(), std::string("/slide2.jpg?v=%222%22"));
    QCOMPARE(box(19)->text(), QStringLiteral("750"));
    test::pasteOver(box(6), typedLink);
    QCOMPARE(box(6)->text(), typedLink);

    generate();
    QCOMPARE(fixture->notices, QStringList{test::text(success_notice())});
    const QString code = QGuiApplication::clipboard()->text();
    QVERIFY2(code.contains(slideLink(sentLink, sentImage)), qPrintable(code));
    QVERIFY(code.contains(QStringLiteral("<a href=\"%1\" target=\"_blank\">").arg(sentFirstLink)));
    QVERIFY(!code.contains(QStringLiteral("a\"b")));
    QVERIFY(!code.contains(QStringLiteral("<c>")));

    save();
    QVERIFY2(savedLine("链接地址2", sentLink), savedFile().constData());
    QVERIFY(savedLine("图片地址2", sentImage));
    QVERIFY(savedLine("链接地址1", sentFirstLink));
}

QTEST_MAIN(WindowRoundTripTest)
#include "window_round_trip_test.moc"
