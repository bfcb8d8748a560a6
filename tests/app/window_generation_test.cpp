// The generate button: from what the user typed and clicked to the text on the clipboard, the
// refusals, the arrows page's show-arrows box, a clipboard that refuses, and the notice box.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/clipboard.h"
#include "app/gbk_strings.h"
#include "generator/builtin_images.h"
#include "generator/carousel.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;

namespace {

const QString kGenerate = QStringLiteral("按钮EX_生成代码");
const QString kShowArrows = QStringLiteral("选择框EX_显示箭头");
// init puts this on the clipboard after the window starts, so any clipboard write by a refused
// generate shows as a change.
const QString kSentinel = QStringLiteral("what the clipboard held before");

// A clipboard that another program holds: nothing written arrives.
class HeldClipboard : public Clipboard {
public:
    // Drops every text written to it.
    void setText(const QString&) override {}
    // Reports text other than anything the window wrote.
    QString text() const override { return QStringLiteral("someone else's text"); }
};

QString address(const char* kind, int row)
{
    // Distinct for each kind and row, so a text that reaches the wrong row or field changes the
    // generated code.
    return QStringLiteral("https://img.example.com/%1/%2.jpg")
        .arg(QString::fromLatin1(kind))
        .arg(row);
}

} // namespace

class WindowGenerationTest : public QObject {
    Q_OBJECT

private:
    // Recreated by init for every test function and data row.
    std::unique_ptr<WindowFixture> fixture;

    // Types `text` as a user would: keys for ASCII, the input method for Chinese.
    void type(const QString& name, const QString& text)
    {
        QWidget* box = fixture->control(name);
        QVERIFY(box != nullptr);
        for (const QChar c : text) {
            // Below 0x80 key clicks carry the character; anything else is committed as an input
            // method would finish it, one character per event.
            if (c.unicode() < 0x80) {
                QTest::keyClicks(box, QString(c));
                continue;
            }
            // A control that hands its input to a focus proxy gets the event there.
            QWidget* target = box->focusProxy() != nullptr ? box->focusProxy() : box;
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(target, &commit);
        }
    }
    void generate() { test::click(fixture->control(kGenerate)); }
    // Replaces the text of a box by the keyboard, as a user selects it all and types anew.
    void retype(const QString& name, const QString& text)
    {
        QWidget* box = fixture->control(name);
        QVERIFY(box != nullptr);
        box->setFocus();
        // Ctrl+A selects everything and Backspace deletes it, before the new text is typed.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        type(name, text);
    }
    // Two slides with their image addresses and a 1920 x 500 size, typed as a user types them:
    // the addresses first, since a typed address previews and writes the size boxes.
    void fillTwoSlides()
    {
        type(QStringLiteral("组合框EX_轮播张数"), QStringLiteral("2"));
        type(QStringLiteral("编辑框EX01_1"), address("slide", 1));
        type(QStringLiteral("编辑框EX02_1"), address("slide", 2));
        typeSizes();
    }
    void typeSizes()
    {
        // Retyped rather than typed, because the preview of an address may already have filled
        // these boxes.
        retype(QStringLiteral("编辑框EX_轮播图宽度"), QStringLiteral("1920"));
        retype(QStringLiteral("编辑框EX_轮播图高度"), QStringLiteral("500"));
    }
    // The form that fillTwoSlides leaves, as the generator reads it.
    static CarouselForm twoSlides()
    {
        // Fields not set keep CarouselForm's defaults; the arrow boxes are expected to hold the
        // built-in default arrows.
        CarouselForm form;
        form.slide_count = "2";
        form.slide_width = "1920";
        form.slide_height = "500";
        form.rows[0].image = gbk_from_qstring(address("slide", 1));
        form.rows[1].image = gbk_from_qstring(address("slide", 2));
        form.left_arrow = default_left_arrow();
        form.right_arrow = default_right_arrow();
        return form;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->start();
        // Set after the window is up, so the sentinel is the last thing written before each test
        // body.
        QGuiApplication::clipboard()->setText(kSentinel);
    }
    void cleanup() { fixture.reset(); }

    void typedSlidesReachTheClipboardAsGenerated_data();
    void typedSlidesReachTheClipboardAsGenerated();
    void refusedGenerationLeavesClipboardAndBoxes_data();
    void refusedGenerationLeavesClipboardAndBoxes();
    void unusableSettingIsNamedAndChangesNothing_data();
    void unusableSettingIsNamedAndChangesNothing();
    void numberBoxGoesInAsTheNumberItReads();
    void arrowsPageTicksShowArrows();
    void heldClipboardGivesTheCopyFailedNotice();
    void noticeBoxShowsTitleTextAndOneButton();
};

void WindowGenerationTest::typedSlidesReachTheClipboardAsGenerated_data()
{
    QTest::addColumn<QStringList>("clicks"); // navigation boxes and radio buttons, in order
    QTest::addColumn<int>("editionKeys");    // Down (+) or Up (-) presses in the edition box
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("link"); // row 1's link; the other rows get addresses
    QTest::addColumn<bool>("handles");
    QTest::addColumn<bool>("arrows");
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("effect");  // 0 .. 4 in the order of the radios
    QTest::addColumn<int>("style");   // 1 .. 6
    QTest::addColumn<int>("edition"); // 1 .. 3

    // The opening state: handles box ticked, page 2, first effect, style 1, and edition 2 with no
    // key presses.
    QTest::newRow("arrows page as the window opens")
        << QStringList{} << 0 << "2"
        << "1920"
        << "500"
        << "https://shop.example.com/item/1" << true << false << false << 2 << 0 << 1 << 2;
    // Two handles clicks untick and tick again but leave page 1; one Down press moves the edition
    // from 2 to 3; the fade radio is effect 3 of 0..4.
    QTest::newRow("handles page, style 3, fade, Tmall")
        << QStringList{"选择框EX_控制柄式", "选择框EX_控制柄式", "单选框EX_样式3",
                       "单选框EX_渐变切换"}
        << 1 << "3"
        << "1920"
        << "600"
        << "https://detail.tmall.com/item.htm?id=7&a=b" << true << false << false << 1 << 3 << 3
        << 3;
    // The thumbnails box unticks handles and moves to page 3; one Up press gives edition 1; the
    // Chinese link goes in through input method commits.
    QTest::newRow("thumbnails page, six slides, Chinese link, elastic")
        << QStringList{"选择框EX_缩略图式", "单选框EX_抖动进出"} << -1 << "6"
        << "1921"
        << "450"
        << "https://shop.example.com/新品/上衣" << false << false << true << 3 << 2 << 1 << 1;
    // The arrows click ticks arrows, then the handles click unticks handles and moves to page 1;
    // the last effect radio is effect 4; row 1 gets no link.
    QTest::newRow("arrows style ticked on the handles page")
        << QStringList{"选择框EX_左右箭头式", "选择框EX_控制柄式", "单选框EX_无特效"} << 0 << "4"
        << "990"
        << "400"
        << "" << false << true << false << 1 << 4 << 1 << 2;
}

void WindowGenerationTest::typedSlidesReachTheClipboardAsGenerated()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, editionKeys);
    QFETCH(QString, count);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, link);

    // Rows past the count are typed empty and expected empty, so all six rows are filled either
    // way.
    const int rows = count.toInt();
    CarouselForm expected;
    for (int row = 1; row <= 6; ++row) {
        const QString number = QStringLiteral("0%1").arg(row);
        const QString image = row <= rows ? address("slide", row) : QString();
        const QString thumbnail = row <= rows ? address("thumb", row) : QString();
        // Row 1 takes the row's link, which may be empty; the other counted rows get an item
        // address.
        const QString rowLink = row == 1 ? link : (row <= rows ? address("item", row) : QString());
        type(QStringLiteral("编辑框EX%1_1").arg(number), image);
        type(QStringLiteral("编辑框EX%1_2").arg(number), thumbnail);
        type(QStringLiteral("编辑框EX%1_3").arg(number), rowLink);
        // The expected row is built from the same texts, converted to GBK as the generator takes
        // them.
        expected.rows[static_cast<std::size_t>(row - 1)] = {
            gbk_from_qstring(image), gbk_from_qstring(thumbnail), gbk_from_qstring(rowLink)};
    }
    // Typing an image address previews it and writes the size boxes, so the sizes come after.
    auto* widthBox = fixture->control<QLineEdit>(QStringLiteral("编辑框EX_轮播图宽度"));
    auto* heightBox = fixture->control<QLineEdit>(QStringLiteral("编辑框EX_轮播图高度"));
    // The previews of the typed addresses may have written these boxes, so they are emptied before
    // typing.
    widthBox->clear();
    heightBox->clear();
    type(widthBox->objectName(), width);
    type(heightBox->objectName(), height);
    type(QStringLiteral("组合框EX_轮播张数"), count);
    auto* editionBox = fixture->control<QComboBox>(QStringLiteral("组合框EX_店铺版本"));
    // Down presses count up and Up presses count down from the opening edition 2.
    for (int i = 0; i < std::abs(editionKeys); ++i) {
        QTest::keyClick(editionBox, editionKeys > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    for (const QString& name : clicks) {
        test::click(fixture->control(name));
    }

    expected.slide_count = gbk_from_qstring(count);
    expected.slide_width = gbk_from_qstring(width);
    expected.slide_height = gbk_from_qstring(height);
    QFETCH(bool, handles);
    QFETCH(bool, arrows);
    QFETCH(bool, thumbnails);
    QFETCH(int, page);
    QFETCH(int, effect);
    QFETCH(int, style);
    QFETCH(int, edition);
    expected.handles_style = handles;
    expected.arrows_style = arrows;
    expected.thumbnails_style = thumbnails;
    expected.navigation_page = page;
    // Exactly one effect flag and one style flag are set, as the radio groups allow.
    expected.effects = {};
    expected.effects[static_cast<std::size_t>(effect)] = true;
    expected.handle_styles = {};
    expected.handle_styles[static_cast<std::size_t>(style - 1)] = true;
    expected.shop_edition = edition;
    // The window is expected to hand the generator show arrows ticked in every row.
    expected.show_arrows = true;
    expected.left_arrow = default_left_arrow();
    expected.right_arrow = default_right_arrow();
    // The generator itself gives the expected code, so this test checks how the window reads its
    // controls, not the code's content.
    const CarouselOutcome outcome = carousel::generate_carousel(expected);
    QVERIFY(!outcome.refused());
    QVERIFY(!outcome.html.empty());

    generate();

    // The clipboard holds exactly that code, the single notice is the success one, and kShowArrows
    // matches what the generator reported.
    QCOMPARE(QGuiApplication::clipboard()->text(), test::text(outcome.html));
    QCOMPARE(fixture->notices, QStringList{test::text(success_notice())});
    QCOMPARE(fixture->control<QCheckBox>(kShowArrows)->isChecked(), outcome.show_arrows);
}

void WindowGenerationTest::refusedGenerationLeavesClipboardAndBoxes_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("untickHandles");
    QTest::addColumn<QString>("notice");

    // Empty counts and counts below 2 give the fewer notice, a non-whole count from 2 up or a
    // count of 7 the whole-count notice; the count is judged before the navigation style.
    const QString fewer = test::text(count_notice());
    const QString whole = test::text(whole_count_notice());
    const QString style = test::text(style_notice());
    QTest::newRow("empty count") << "" << false << fewer;
    QTest::newRow("count 0") << "0" << false << fewer;
    QTest::newRow("count 1") << "1" << false << fewer;
    QTest::newRow("count 1 and no style: the count first") << "1" << true << fewer;
    QTest::newRow("count 1.5") << "1.5" << false << fewer;
    QTest::newRow("count 2.5") << "2.5" << false << whole;
    QTest::newRow("count 7") << "7" << false << whole;
    // With a valid count and no navigation style ticked, the style notice comes instead.
    QTest::newRow("count 2 and no style") << "2" << true << style;
}

void WindowGenerationTest::refusedGenerationLeavesClipboardAndBoxes()
{
    QFETCH(QString, count);
    QFETCH(bool, untickHandles);
    QFETCH(QString, notice);

    type(QStringLiteral("组合框EX_轮播张数"), count);
    if (untickHandles) {
        // Unticks handles; with arrows and thumbnails unticked at start, the two arrows clicks
        // below leave no navigation style ticked.
        test::click(fixture->control(QStringLiteral("选择框EX_控制柄式")));
    }
    // Unticks show arrows and leaves page 2, which a generation would tick again.
    test::click(fixture->control(QStringLiteral("选择框EX_左右箭头式")));
    test::click(fixture->control(QStringLiteral("选择框EX_左右箭头式")));
    QVERIFY(!fixture->control<QCheckBox>(kShowArrows)->isChecked());

    generate();

    // Exactly one notice, the clipboard untouched, and kShowArrows not ticked again by a refused
    // run.
    QCOMPARE(fixture->notices, QStringList{notice});
    QCOMPARE(QGuiApplication::clipboard()->text(), kSentinel);
    QVERIFY(!fixture->control<QCheckBox>(kShowArrows)->isChecked());
}

void WindowGenerationTest::unusableSettingIsNamedAndChangesNothing_data()
{
    QTest::addColumn<QStringList>("clicks"); // before the box is typed into
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");

    // An empty or non-numeric interval is refused with the interval notice.
    QTest::newRow("empty interval") << QStringList{} << "编辑框EX_轮播时间"
                                    << "" << test::text(interval_notice());
    QTest::newRow("interval of words") << QStringList{} << "编辑框EX_轮播时间"
                                       << "abc" << test::text(interval_notice());
    // A gap of 500 equals the height of 500 that typeSizes writes.
    QTest::newRow("gap as high as the slide") << QStringList{} << "编辑框EX_间隙"
                                              << "500" << test::text(gap_notice());
    QTest::newRow("negative arrow spacing") << QStringList{} << "编辑框EX_箭头间距"
                                            << "-100" << test::text(spacing_notice());
    QTest::newRow("no left arrow") << QStringList{} << "编辑框EX_左箭头"
                                   << "" << test::text(arrow_address_notice());
    // The image notice names the row that is missing its address.
    QTest::newRow("row 2 without its image") << QStringList{} << "编辑框EX02_1"
                                             << "" << test::text(image_address_notice(2));
    QTest::newRow("row 1 with only blanks") << QStringList{} << "编辑框EX01_1"
                                            << "   " << test::text(image_address_notice(1));
    // These rows click the thumbnails box first, so that the thumbnail settings are in play.
    QTest::newRow("empty thumbnail height")
        << QStringList{"选择框EX_缩略图式"} << "编辑框EX_缩略图高"
        << "" << test::text(thumbnail_notice());
    QTest::newRow("negative thumbnail border")
        << QStringList{"选择框EX_缩略图式"} << "编辑框EX_缩略图边宽"
        << "-2" << test::text(thumbnail_notice());
}

// A module the shop could not use is refused with a notice that names what to fix; the
// clipboard, the boxes and the show-arrows box stay as they were.
void WindowGenerationTest::unusableSettingIsNamedAndChangesNothing()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, notice);

    fillTwoSlides();
    for (const QString& name : clicks) {
        test::click(fixture->control(name));
    }
    // The setting under test is replaced by the keyboard after the valid two-slide form is in
    // place.
    retype(box, typed);
    // An edit of an image box measures its address afresh, which writes the size boxes.
    typeSizes();
    auto* showArrows = fixture->control<QCheckBox>(kShowArrows);
    const bool arrowsTicked = showArrows->isChecked();
    const QString boxText = fixture->control<QLineEdit>(box)->text();
    // Earlier notices are dropped, so only those of the generate below are compared.
    fixture->notices.clear();

    generate();

    QCOMPARE(fixture->notices, QStringList{notice});
    QCOMPARE(QGuiApplication::clipboard()->text(), kSentinel);
    // A refusal changes neither the tick nor the edited box.
    QCOMPARE(showArrows->isChecked(), arrowsTicked);
    QCOMPARE(fixture->control<QLineEdit>(box)->text(), boxText);
}

// A width typed in full-width digits with a unit, as a Chinese input method gives it easily,
// goes into every place of the module as the plain number.
void WindowGenerationTest::numberBoxGoesInAsTheNumberItReads()
{
    fillTwoSlides();
    // Full-width digits and a px unit; the digits go in as input method commits and the unit as
    // key clicks.
    retype(QStringLiteral("编辑框EX_轮播图宽度"), QStringLiteral("９９０px"));
    CarouselForm plain = twoSlides();
    plain.slide_width = "990";
    const CarouselOutcome outcome = carousel::generate_carousel(plain);
    QVERIFY(!outcome.refused());

    generate();

    QCOMPARE(fixture->notices, QStringList{test::text(success_notice())});
    const QString code = QGuiApplication::clipboard()->text();
    QCOMPARE(code, test::text(outcome.html));
    // The plain 990 must appear everywhere the width goes: three times with the width first, once
    // with the height first.
    QCOMPARE(code.count(QStringLiteral("width:990px;height:500px;")), 1 + 2); // frame, slides
    QCOMPARE(code.count(QStringLiteral("height:500px;width:990px;")), 1);     // arrow overlay
    // No full-width digit and no doubled unit reach the code.
    QVERIFY(!code.contains(QStringLiteral("９")));
    QVERIFY(!code.contains(QStringLiteral("pxpx")));
}

void WindowGenerationTest::arrowsPageTicksShowArrows()
{
    fillTwoSlides();
    // Two arrows clicks untick kShowArrows while page 2 stays.
    test::click(fixture->control(QStringLiteral("选择框EX_左右箭头式")));
    test::click(fixture->control(QStringLiteral("选择框EX_左右箭头式")));
    auto* showArrows = fixture->control<QCheckBox>(kShowArrows);
    QVERIFY(!showArrows->isChecked());

    CarouselForm expected = twoSlides();
    expected.show_arrows = false;
    const CarouselOutcome outcome = carousel::generate_carousel(expected);
    // Given show arrows unticked, the generator still reports it ticked, and the window must tick
    // its box to match.
    QVERIFY(outcome.show_arrows);

    generate();

    QVERIFY(showArrows->isChecked());
    QCOMPARE(QGuiApplication::clipboard()->text(), test::text(outcome.html));
    // The code carries the default left arrow.
    QVERIFY(QGuiApplication::clipboard()->text().contains(test::text(default_left_arrow())));
}

void WindowGenerationTest::heldClipboardGivesTheCopyFailedNotice()
{
    // Replaces the window's clipboard with one that keeps nothing written to it.
    fixture->window()->setClipboard(std::make_unique<HeldClipboard>());
    fillTwoSlides();
    generate();
    // The only notice is the copy-failed one, not the success notice.
    QCOMPARE(fixture->notices, QStringList{test::text(copy_failed_notice())});
}

void WindowGenerationTest::noticeBoxShowsTitleTextAndOneButton()
{
    // Restarts with real notices, so the refusal opens a real message box.
    fixture->start({}, true);
    QString title;
    QString shown;
    // Stays -1 if the timer never found a message box.
    qsizetype buttons = -1;
    bool modal = false;
    // The timer fires while the modal box's own event loop runs; the lambda reads the box and
    // closes it by clicking its first button.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        title = box->windowTitle();
        shown = box->text();
        buttons = box->buttons().size();
        modal = box->isModal();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    // The opening form is refused with the count notice.
    generate();
    QCOMPARE(title, QStringLiteral("温馨提示 :"));
    QCOMPARE(shown, test::text(count_notice()));
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
    // No modal box remains once its button was clicked.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Creates the QApplication and runs each private slot of the test object as a test function.
QTEST_MAIN(WindowGenerationTest)
#include "window_generation_test.moc"
