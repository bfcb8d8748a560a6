// The window as it opens: every control at its place with its texts and defaults, the
// start-up's work, the texts whose blank runs other controls cover, and the title bar.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/colour_picker.h"
#include "app/picture_box.h"
#include "app/placement.h"
#include "app/spaced_text.h"
#include "app/title_bar.h"
#include "generator/builtin_images.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;

namespace {

// Sentinel for the ticked column that skips the check-state comparison. A value of 1 expects the
// button checked and 0 expects it unchecked.
constexpr int kNoTick = -1;
// Marker for the text column that asks only that the control shows some non-empty text, without
// fixing its wording.
const QString kAnyText = QStringLiteral("<any text>");
// Object names of the controls the last tests click to change the visible page or clear the form.
// They are shared by the data rows and the test bodies.
const QString kHandles = QStringLiteral("选择框EX_控制柄式");
const QString kThumbnails = QStringLiteral("选择框EX_缩略图式");
const QString kClear = QStringLiteral("按钮EX_清空数据");

// The container a control's place counts from: the window, a group box or the tab control.
QWidget* containerOf(QWidget* control)
{
    // The walk starts at the parent, so the control itself never counts as its own container. It
    // stops at the first top-level widget or the first of the three named ancestors. A line edit
    // on one of the stacked widget's pages therefore skips the page and resolves to 选择夹EX1.
    for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
        const QString name = up->objectName();
        if (up->isWindow() || name == QStringLiteral("分组框EX1") ||
            name == QStringLiteral("分组框EX2") || name == QStringLiteral("选择夹EX1")) {
            return up;
        }
    }
    // Null only when no ancestor qualifies, as for a parentless control. The layout test then
    // fails on its null check.
    return nullptr;
}

// Each widget kind has its own text accessor. Check boxes and radio buttons fall through to the
// QAbstractButton branch. Picture boxes, the title bar and the stacked widget match no branch and
// give an empty string, which is what their data rows expect.
QString shownText(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        return box->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        return group->title();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    return {};
}

// The relative luminance and contrast ratio by which text legibility is commonly judged.
double luminance(const QColor& colour)
{
    // Channels are 0..1. At or below 0.03928 a channel is divided by 12.92; above it the gamma
    // curve applies, e.g. 0.5 gives (0.555 / 1.055)^2.4 ≈ 0.214.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so pure white scores 1 and pure black scores 0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Argument order does not matter because the lighter luminance always goes on top. The ratio
    // runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours drawn in `area` of `shot`: its ground (the commonest) and its ink (the one
// furthest in contrast from the ground, the full colour of the text's strokes).
std::pair<QColor, QColor> groundAndInk(const QImage& shot, const QRect& area)
{
    // Counts every exact RGB value in the inclusive rectangle. Antialiased edges therefore appear
    // as many separate colours with small counts.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[shot.pixel(x, y)];
        }
    }
    // Only a strictly larger count replaces the current pick, so among equally common colours the
    // one the hash visits first wins.
    QRgb ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(ground)) {
            ground = it.key();
        }
    }
    // Starting from the ground means an area of a single colour yields ink equal to ground, with a
    // contrast of exactly 1.
    QRgb ink = ground;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Counts play no part here. One pixel of the most contrasting colour is enough to become
        // the ink, which is why the ink is the fullest stroke colour rather than the average.
        if (contrast(QColor(it.key()), QColor(ground)) > contrast(QColor(ink), QColor(ground))) {
            ink = it.key();
        }
    }
    return {QColor(ground), QColor(ink)};
}

// How far `word` stands clear of `cover`; negative where they overlap.
qreal clearance(const Span& word, const Span& cover)
{
    // For word 10..30 and cover 40..60 this gives max(40 - 30, 10 - 60) = 10. For word 50..70 over
    // the same cover it gives max(-10, -10) = -10.
    return std::max(cover.left - word.right, word.left - cover.right);
}

// As far as a word stands clear of a box it lies beside, so that the two read apart.
constexpr qreal kClearOfBoxes = 4.0;

// The width of the text's ink in `area` of `image`: from the first to the last column that
// holds a pixel darker than mid-grey; 0 when none does.
int inkWidth(const QImage& image, const QRect& area)
{
    // `first` starts past the right edge and `last` before the left edge. If no pixel qualifies,
    // last stays below first and the width is 0.
    int first = area.right() + 1;
    int last = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // qGray gives a weighted grey level from 0 to 255. Only pixels below 128 count as ink,
            // so light antialiasing at the stroke edges is ignored.
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    // Dark pixels found in columns 12 and 40 give a width of 40 - 12 + 1 = 29. Rows do not matter,
    // only the outermost columns.
    return last >= first ? last - first + 1 : 0;
}

// The cover's top-left is mapped to window coordinates and then into the host's. This lets host
// and cover have different parents, such as a group box and the window. Only the horizontal extent
// is kept, as left and left plus width.
Span spanIn(const QWidget* host, const QWidget* cover)
{
    const QPoint corner = host->mapFrom(host->window(), cover->mapTo(cover->window(), QPoint()));
    return {qreal(corner.x()), qreal(corner.x() + cover->width())};
}

} // namespace

// Qt Test calls init before and cleanup after every test function and every data row. Each case
// therefore runs against a freshly started window and a fixture of its own.
class WindowLayoutTest : public QObject {
    Q_OBJECT

private:
    // Owned here so that cleanup can destroy the window and its fixture between cases by resetting
    // the pointer.
    std::unique_ptr<WindowFixture> fixture;

private slots:
    void init()
    {
        fixture = std::make_unique<WindowFixture>();
        // Every case begins with a started window. The folder test undoes this with discard() and
        // starts again once it has arranged the disk.
        fixture->start();
    }
    void cleanup() { fixture.reset(); }

    void everyControlHasItsPlaceTextAndDefault_data();
    void everyControlHasItsPlaceTextAndDefault();
    void tagsOutsideOneToTwentyFindNothing();
    void startUpFillsTheListsPictureAndFolder();
    void windowIsFramelessCentredAndFixed();
    void placementCentresWithinTheArea_data();
    void placementCentresWithinTheArea();
    void windowLowerThanTheScreenKeepsItsTitleBarOnIt();
    void numberBoxesShowTypedValuesWhole_data();
    void numberBoxesShowTypedValuesWhole();
    void imagesFolderIsCreatedOnlyWhenMissing_data();
    void imagesFolderIsCreatedOnlyWhenMissing();
    void wordsStandClearOfTheBoxesOverTheirBlankRuns_data();
    void wordsStandClearOfTheBoxesOverTheirBlankRuns();
    void handleStyleTextsEndBeforeTheirSamples();
    void overlappingControlsStayReachable_data();
    void overlappingControlsStayReachable();
    void draggingTheTitleBarMovesTheWindow();
    void quietTextsReadClearlyAndAccentsShareOneBlue();
    void bothListsShowRowsOfOneHeight();
    void clickOnStyleThreeTicksItOnceThePageTurned_data();
    void clickOnStyleThreeTicksItOnceThePageTurned();
};

// One row per control. The row name is the control's object name, followed by its class,
// container, place within the container, shown text, expected check state and tag.
void WindowLayoutTest::everyControlHasItsPlaceTextAndDefault_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("tag");

    const QString window = QStringLiteral("mainWindow");
    const QString slides = QStringLiteral("分组框EX1");
    const QString settings = QStringLiteral("分组框EX2");
    const QString pages = QStringLiteral("选择夹EX1");
    // The row name becomes the data tag, which the test reads back as the object name to look up.
    // A tag of 0 and ticked of kNoTick leave those two checks off.
    const auto row = [](const QString& name, const char* kind, const QString& container,
                        QRect place, const QString& text, int ticked = kNoTick, int tag = 0) {
        QTest::newRow(name.toUtf8().constData())
            << QString::fromLatin1(kind) << container << place << text << ticked << tag;
    };

    // Places are relative to the container, not to the window. For example, 分组框EX2 sits at (5,
    // 444) in the window, and its children count from that corner.
    row(QStringLiteral("窗口EX1"), "carousel::TitleBar", window, {0, 0, 750, 25}, {});
    row(QStringLiteral("图片框EX1"), "carousel::PictureBox", window, {0, 25, 750, 200}, {});
    row(slides, "QGroupBox", window, {5, 218, 740, 245}, QStringLiteral("添加空间图片地址"));
    row(settings, "QGroupBox", window, {5, 444, 740, 170}, QStringLiteral("设置参数"));
    row(QStringLiteral("颜色选择器1"), "carousel::ColourPicker", window, {272, 580, 40, 24}, {});
    // The usage hint's wording is the window's own; it must only be there.
    row(QStringLiteral("标签EX_提示"), "QLabel", window, {5, 620, 420, 32}, kAnyText);
    row(QStringLiteral("按钮EX_清空数据"), "QPushButton", window, {433, 620, 80, 32},
        QStringLiteral("清除数据"));
    row(QStringLiteral("按钮EX_保存数据"), "QPushButton", window, {521, 620, 80, 32},
        QStringLiteral("保存数据"));
    row(QStringLiteral("按钮EX_生成代码"), "QPushButton", window, {610, 620, 128, 32},
        QStringLiteral("生成并复制代码"));

    row(QStringLiteral("标签EX_编号"), "QLabel", slides, {19, 33, 30, 16}, QStringLiteral("编号"));
    row(QStringLiteral("标签EX_轮播图片地址"), "QLabel", slides, {118, 33, 115, 16},
        QStringLiteral("轮播图片地址"));
    row(QStringLiteral("标签EX_缩略图地址"), "QLabel", slides, {330, 33, 130, 16},
        QStringLiteral("缩略图地址（可不填）"));
    row(QStringLiteral("标签EX_链接地址"), "QLabel", slides, {557, 33, 115, 16},
        QStringLiteral("点击图片链接地址"));
    // Labels and edit boxes of the same slide row sit at slightly different heights, so each has
    // its own table. Both are indexed by i - 1.
    const int labelY[] = {62, 91, 120, 149, 178, 210};
    const int boxY[] = {59, 89, 119, 149, 179, 210};
    // Tags run row by row as 3 * i - 3 + column: row 1 gets 1..3 and row 6 gets 16..18. The width
    // and height boxes then take 19 and 20, so tags 1..20 each name one box.
    for (int i = 1; i <= 6; ++i) {
        // This gives "01".."06". The string is both the label's text and part of the box names,
        // e.g. 编辑框EX01_1.
        const QString number = QStringLiteral("0%1").arg(i);
        row(QStringLiteral("标签EX_编号%1").arg(i), "QLabel", slides, {19, labelY[i - 1], 30, 16},
            number);
        const int columnX[] = {76, 295, 515};
        for (int column = 1; column <= 3; ++column) {
            row(QStringLiteral("编辑框EX%1_%2").arg(number).arg(column), "carousel::AddressBox",
                slides, {columnX[column - 1], boxY[i - 1], 200, 20}, {}, kNoTick,
                3 * i - 3 + column);
        }
    }

    row(QStringLiteral("标签EX_店铺版本"), "QLabel", settings, {20, 33, 70, 24},
        QStringLiteral("店铺版本："));
    row(QStringLiteral("组合框EX_店铺版本"), "QComboBox", settings, {90, 33, 90, 20},
        QStringLiteral("C店基础版"));
    // The label's text holds runs of blanks. The width box at x 285 and the height box at x 338
    // are laid over them, inside the label's 204..394 span.
    row(QStringLiteral("标签EX_尺寸1"), "carousel::SpacedLabel", settings, {204, 33, 190, 24},
        QStringLiteral("轮播图尺寸：            X            PX"));
    row(QStringLiteral("编辑框EX_轮播图宽度"), "QLineEdit", settings, {285, 33, 36, 24}, {},
        kNoTick, 19);
    row(QStringLiteral("编辑框EX_轮播图高度"), "QLineEdit", settings, {338, 33, 36, 24}, {},
        kNoTick, 20);
    row(QStringLiteral("标签EX_间隔时间"), "carousel::SpacedLabel", settings, {410, 34, 115, 24},
        QStringLiteral("间隔时间：       秒"));
    row(QStringLiteral("编辑框EX_轮播时间"), "QLineEdit", settings, {479, 34, 24, 24},
        QStringLiteral("5"));
    row(QStringLiteral("标签EX_轮播张数"), "carousel::SpacedLabel", settings, {550, 34, 130, 24},
        QStringLiteral("轮播张数：              张  "));
    // The empty expected text matches an editable combo with no current item, as the start-up test
    // checks.
    row(QStringLiteral("组合框EX_轮播张数"), "QComboBox", settings, {617, 34, 45, 24}, {});
    row(QStringLiteral("标签EX_轮播特效"), "QLabel", settings, {20, 66, 70, 24},
        QStringLiteral("轮播特效："));
    // The leading two spaces are part of each radio and check box text. Only the first radio of
    // the group starts checked.
    row(QStringLiteral("单选框EX_左右轮播"), "QRadioButton", settings, {115, 66, 80, 24},
        QStringLiteral("  左右轮播"), 1);
    row(QStringLiteral("单选框EX_上下轮播"), "QRadioButton", settings, {213, 66, 80, 24},
        QStringLiteral("  上下轮播"), 0);
    row(QStringLiteral("单选框EX_抖动进出"), "QRadioButton", settings, {311, 66, 80, 24},
        QStringLiteral("  抖动进出"), 0);
    row(QStringLiteral("单选框EX_渐变切换"), "QRadioButton", settings, {409, 66, 80, 24},
        QStringLiteral("  渐变切换"), 0);
    row(QStringLiteral("单选框EX_无特效"), "QRadioButton", settings, {507, 66, 80, 24},
        QStringLiteral("  无特效"), 0);
    row(QStringLiteral("标签EX_轮播样式"), "QLabel", settings, {20, 100, 70, 24},
        QStringLiteral("轮播样式："));
    row(QStringLiteral("选择框EX_控制柄式"), "QCheckBox", settings, {116, 100, 80, 24},
        QStringLiteral("  控制柄式"), 1);
    row(QStringLiteral("选择框EX_左右箭头式"), "QCheckBox", settings, {225, 100, 90, 24},
        QStringLiteral("  左右箭头式"), 0);
    row(QStringLiteral("选择框EX_缩略图式"), "QCheckBox", settings, {344, 100, 80, 24},
        QStringLiteral("  缩略图式"), 0);
    row(QStringLiteral("标签EX_模板间隙"), "carousel::SpacedLabel", settings, {486, 100, 200, 24},
        QStringLiteral("模板间隙： 消除下方        PX间隙"));
    row(QStringLiteral("编辑框EX_间隙"), "QLineEdit", settings, {612, 100, 24, 24},
        QStringLiteral("10"));
    // The stacked widget is itself a child of 分组框EX2. Controls on any of its pages give it, not
    // the page, as their container.
    row(pages, "QStackedWidget", settings, {20, 125, 700, 40}, {});

    const char* numerals[] = {"一", "二", "三", "四", "五", "六"};
    const int radioX[] = {30, 140, 250, 360, 470, 580};
    const int sampleX[] = {90, 200, 310, 420, 530, 643};
    // The sample for style N is named 图片框EX(N+1), so they run from 图片框EX2 to 图片框EX7. Each sample
    // starts inside its radio's rectangle: style 1's radio spans 30..100 and its sample starts at
    // 90, so the radio's text must end before it.
    for (int style = 1; style <= 6; ++style) {
        row(QStringLiteral("单选框EX_样式%1").arg(style), "QRadioButton", pages,
            {radioX[style - 1], 10, 70, 24},
            QStringLiteral("  样式") + QString::fromUtf8(numerals[style - 1]), style == 1 ? 1 : 0);
        row(QStringLiteral("图片框EX%1").arg(style + 1), "carousel::PictureBox", pages,
            {sampleX[style - 1], 12, 40, 20}, {});
    }

    row(QStringLiteral("选择框EX_显示箭头"), "carousel::SpacedCheckBox", pages, {23, 10, 216, 24},
        QStringLiteral("  显示箭头   箭头间距           PX"), 1);
    row(QStringLiteral("编辑框EX_箭头间距"), "QLineEdit", pages, {159, 10, 36, 24},
        QStringLiteral("1000"));
    // The expected text comes from the generator's built-in left arrow, converted by test::text.
    row(QStringLiteral("编辑框EX_左箭头"), "carousel::AddressBox", pages, {257, 12, 150, 20},
        test::text(default_left_arrow()));
    row(QStringLiteral("标签EX_箭头地址"), "QLabel", pages, {412, 10, 124, 24},
        QStringLiteral("> 左  箭头地址  右 <"));
    row(QStringLiteral("编辑框EX_右箭头"), "carousel::AddressBox", pages, {542, 12, 150, 20},
        test::text(default_right_arrow()));

    // Three controls cover this label's blanks. The height box is at 101 and the border box at 357
    // on the page. The colour picker is placed by the window at x 272, which is label-relative
    // 222, since the label sits at window x 50 (5 + 20 + 25).
    row(QStringLiteral("标签EX_缩略图"), "carousel::SpacedLabel", pages, {25, 10, 375, 24},
        QStringLiteral("缩略图高度：         PX   缩略图边框色：             边框大小：       PX"));
    row(QStringLiteral("编辑框EX_缩略图高"), "QLineEdit", pages, {101, 10, 32, 24},
        QStringLiteral("60"));
    row(QStringLiteral("编辑框EX_缩略图边宽"), "QLineEdit", pages, {357, 10, 24, 24},
        QStringLiteral("2"));
    row(QStringLiteral("标签EX_缩略图备注"), "QLabel", pages, {417, 10, 290, 24},
        QStringLiteral("备注：缩略图地址可不填，亦可使用缩略图轮播。"));
}

void WindowLayoutTest::everyControlHasItsPlaceTextAndDefault()
{
    QFETCH(QString, kind);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(int, ticked);
    QFETCH(int, tag);

    const QString name = QString::fromUtf8(QTest::currentDataTag());
    // findChildren searches recursively, so a second widget with this name anywhere under the
    // window fails the count.
    const QList<QWidget*> found = fixture->window()->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* control = found.first();
    // inherits compares meta-object class names, which include the namespace as written in the
    // table. The failure message shows the actual class.
    QVERIFY2(control->inherits(kind.toLatin1().constData()), control->metaObject()->className());

    QWidget* home = containerOf(control);
    QVERIFY(home != nullptr);
    QCOMPARE(home->objectName(), container);
    // The control's corner is mapped into the container and combined with its size, so both
    // position and size must match the table exactly.
    QCOMPARE(QRect(control->mapTo(home, QPoint(0, 0)), control->size()), place);

    if (text == kAnyText) {
        QVERIFY(!shownText(control).isEmpty());
    } else {
        QCOMPARE(shownText(control), text);
    }
    // A check state is compared only for buttons whose row gives one. A ticked value on any other
    // kind is ignored.
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && ticked != kNoTick) {
        QCOMPARE(button->isChecked(), ticked == 1);
    }
    if (tag != 0) {
        // The tag lookup must return this very widget, not merely one of the same name.
        QCOMPARE(fixture->window()->boxByTag(tag), control);
    }
}

void WindowLayoutTest::tagsOutsideOneToTwentyFindNothing()
{
    // Just past both ends of the valid range (0 and 21), plus a negative and a far value, so that
    // off-by-one lookups show up.
    for (const int tag : {-1, 0, 21, 100}) {
        QCOMPARE(fixture->window()->boxByTag(tag), nullptr);
    }
}

void WindowLayoutTest::startUpFillsTheListsPictureAndFolder()
{
    auto* edition = fixture->control<QComboBox>(QStringLiteral("组合框EX_店铺版本"));
    QCOMPARE(edition->count(), 3);
    QCOMPARE(edition->itemText(0), QStringLiteral("C店专业版"));
    QCOMPARE(edition->itemText(1), QStringLiteral("C店基础版"));
    QCOMPARE(edition->itemText(2), QStringLiteral("天猫商城"));
    // The second of the three entries is the one selected at start.
    QCOMPARE(edition->currentIndex(), 1);

    auto* count = fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"));
    QVERIFY(count->isEditable());
    QStringList items;
    for (int i = 0; i < count->count(); ++i) {
        items << count->itemText(i);
    }
    QCOMPARE(items, QStringList({"1", "2", "3", "4", "5", "6"}));
    // An editable combo with items but no current item shows an empty text.
    QCOMPARE(count->currentIndex(), -1);
    QCOMPARE(count->currentText(), QString());

    auto* picture = fixture->control<PictureBox>(QStringLiteral("图片框EX1"));
    QVERIFY(picture->hasPicture());
    QVERIFY(picture->isAnimated());
    // The main picture is built at the full strip size of 750 by 200. Each style sample matches
    // its 40 by 20 box.
    QCOMPARE(picture->currentImage().size(), QSize(750, 200));
    for (int box = 2; box <= 7; ++box) {
        auto* sample = fixture->control<PictureBox>(QStringLiteral("图片框EX%1").arg(box));
        QVERIFY2(sample->hasPicture(), qPrintable(sample->objectName()));
        QCOMPARE(sample->currentImage().size(), QSize(40, 20));
    }

    auto* picker = fixture->control<ColourPicker>(QStringLiteral("颜色选择器1"));
    QVERIFY(!picker->isVisible());
    // The picker starts hidden yet already holds its default colour, both as a QColor and as the
    // packed value the window reads.
    QCOMPARE(picker->colour(), QColor(0, 255, 255));
    QCOMPARE(picker->colourValue(), 0x00FFFF00u);

    auto* pages = fixture->control<QStackedWidget>(QStringLiteral("选择夹EX1"));
    QCOMPARE(pages->count(), 3);
    // Three pages, with the second one showing when the window opens.
    QCOMPARE(pages->currentIndex(), 1);

    auto* titleBar = fixture->control<TitleBar>(QStringLiteral("窗口EX1"));
    QVERIFY(!titleBar->icon().isNull());
    QVERIFY(!fixture->window()->windowIcon().isNull());

    auto* menu = fixture->control<QMenu>(QStringLiteral("菜单"));
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("关闭程序"));
    QVERIFY(menu->actions().first()->isEnabled());
    QVERIFY(!menu->actions().first()->isCheckable());

    // Start-up must leave an images folder and must not write config.ini. The fixture's notices
    // and fetched lists must stay empty.
    QVERIFY(QFileInfo(fixture->path(QStringLiteral("images"))).isDir());
    QVERIFY(!QFileInfo::exists(fixture->path(QStringLiteral("config.ini"))));
    QVERIFY(fixture->notices.isEmpty());
    QVERIFY(fixture->fetched.isEmpty());
}

void WindowLayoutTest::windowIsFramelessCentredAndFixed()
{
    MainWindow* window = fixture->window();
    QCOMPARE(window->size(), QSize(750, 660));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->windowTitle(), QStringLiteral("云织画坊"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!flags.testFlag(Qt::Tool));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint screenCentre = area.center();
    // A Manhattan distance of 2 allows for rounding between the window's centre and the area's.
    QVERIFY((window->geometry().center() - screenCentre).manhattanLength() <= 2);
    // Where the window fits, it opens centred as it always has, and so within the area.
    QRect centred(QPoint(0, 0), window->size());
    // On a 1366 by 768 area the centre is (682, 383). moveCenter with width 750 and height 660
    // puts the corner at (682 - 374, 383 - 329) = (308, 54).
    centred.moveCenter(screenCentre);
    QCOMPARE(window->pos(), centred.topLeft());
    // The frame geometry, not only the client area, must lie inside the available area.
    QVERIFY(area.contains(window->frameGeometry()));
}

void WindowLayoutTest::placementCentresWithinTheArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("place"); // the window's top-left corner

    const QSize window(750, 660);
    // Every centred row follows the same arithmetic: the area's QRect centre minus 374 across and
    // 329 down. Here 800 by 800 has centre (399, 399), giving (25, 70).
    QTest::newRow("800 x 800: centred") << QRect(0, 0, 800, 800) << window << QPoint(25, 70);
    QTest::newRow("1366 x 768: centred") << QRect(0, 0, 1366, 768) << window << QPoint(308, 54);
    // The centre of 1025 by 769 is (512, 384), giving (138, 55). The spare pixel thus falls to the
    // right and below.
    QTest::newRow("1025 x 769: centred, the odd pixel to the right and below")
        << QRect(0, 0, 1025, 769) << window << QPoint(138, 55);
    // Centred in the area below the panel: the centre y is 32 + 735 / 2 = 399, and 399 - 329 = 70.
    QTest::newRow("below a panel of 32 px: centred in what is left")
        << QRect(0, 32, 1366, 736) << window << QPoint(308, 70);
    QTest::newRow("screen right of another: centred on it")
        << QRect(1920, 0, 1366, 768) << window << QPoint(2228, 54);
    QTest::newRow("the window's own size") << QRect(0, 0, 750, 660) << window << QPoint(0, 0);
    // 600 is lower than 660, so the top is pinned to the area's top while x is still centred: 1023
    // / 2 - 374 = 137.
    QTest::newRow("1024 x 600: title bar at the top, centred across")
        << QRect(0, 0, 1024, 600) << window << QPoint(137, 0);
    QTest::newRow("1366 x 768 at 125 %: title bar at the top")
        << QRect(0, 0, 1093, 614) << window << QPoint(172, 0);
    QTest::newRow("1024 x 600 below a panel of 27 px: title bar under the panel")
        << QRect(0, 27, 1024, 573) << window << QPoint(137, 27);
    // Both dimensions are smaller than the window, so both edges pin to the area's top-left
    // corner.
    QTest::newRow("640 x 480: top-left corner at the area's")
        << QRect(0, 0, 640, 480) << window << QPoint(0, 0);
    // Narrower only, so x pins to 0 while y is centred: 899 / 2 - 329 = 120.
    QTest::newRow("700 x 900: left edge at the area's, centred down")
        << QRect(0, 0, 700, 900) << window << QPoint(0, 120);
    // The centre x is (-1024 + -1) / 2, which truncates to -512, giving -512 - 374 = -886. The
    // height is too small, so y pins to -600.
    QTest::newRow("screen left of and above another, lower than the window")
        << QRect(-1024, -600, 1024, 600) << window << QPoint(-886, -600);
    QTest::newRow("the window's own size left of and above the origin")
        << QRect(-750, -660, 750, 660) << window << QPoint(-750, -660);
}

void WindowLayoutTest::placementCentresWithinTheArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QFETCH(QPoint, place);
    // placeWithin is checked as a pure function, with no screen involved.
    QCOMPARE(placeWithin(area, size), place);
}

void WindowLayoutTest::windowLowerThanTheScreenKeepsItsTitleBarOnIt()
{
    MainWindow* window = fixture->window();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // This case has meaning only when the available area is lower than the window. Otherwise it is
    // skipped.
    if (area.height() >= window->height()) {
        QSKIP("needs a screen lower than the window; ctest runs it on one of 1024 x 600");
    }
    // The frame top, not only the client top, must sit at the area's top, so the title bar stays
    // reachable.
    QCOMPARE(window->frameGeometry().top(), area.top());
    QRect centred(QPoint(0, 0), window->size());
    centred.moveCenter(area.center());
    // x follows the same rule as the placement table: centred when the area is wide enough,
    // otherwise at the area's left edge.
    QCOMPARE(window->x(), area.width() >= window->width() ? centred.left() : area.left());
    // The bar and its buttons, by which alone the frameless window moves, opens its menu and
    // closes, lie on the screen.
    for (const char* name : {"窗口EX1", "menuButton", "minimiseButton", "closeButton"}) {
        const QWidget* control = fixture->control(QString::fromUtf8(name));
        // Each control's rectangle in global coordinates must lie wholly inside the available
        // area.
        QVERIFY2(area.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())), name);
    }
}

void WindowLayoutTest::imagesFolderIsCreatedOnlyWhenMissing_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("missing") << QString();
    QTest::newRow("a folder with a file in it") << QStringLiteral("folder");
    QTest::newRow("a file of that name") << QStringLiteral("file");
}

void WindowLayoutTest::imagesFolderIsCreatedOnlyWhenMissing()
{
    QFETCH(QString, before);
    // The running window is discarded before the disk is rearranged, so the next start meets the
    // prepared state.
    fixture->discard();
    const QString images = fixture->path(QStringLiteral("images"));
    // Both removals run, so whichever exists, a folder or a plain file of that name, is gone
    // before the case sets up its own state.
    QDir(images).removeRecursively();
    QFile::remove(images);
    if (before == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(images));
        QVERIFY(test::writeFile(images + QStringLiteral("/keep.png"), "kept"));
    } else if (before == QLatin1String("file")) {
        QVERIFY(test::writeFile(images, "not a folder"));
    }

    fixture->start();

    // A file already holding the name must survive start-up with its contents unchanged. No folder
    // is made in its place.
    if (before == QLatin1String("file")) {
        QVERIFY(QFileInfo(images).isFile());
        QCOMPARE(test::readFile(images), QByteArray("not a folder"));
    } else {
        QVERIFY(QFileInfo(images).isDir());
    }
    // An existing folder must keep its files through start-up.
    if (before == QLatin1String("folder")) {
        QCOMPARE(test::readFile(images + QStringLiteral("/keep.png")), QByteArray("kept"));
    }
}

// Each row names a spaced text and the controls laid over its blank runs.
void WindowLayoutTest::wordsStandClearOfTheBoxesOverTheirBlankRuns_data()
{
    QTest::addColumn<QStringList>("covers");
    QTest::newRow("标签EX_尺寸1") << QStringList{"编辑框EX_轮播图宽度", "编辑框EX_轮播图高度"};
    QTest::newRow("标签EX_间隔时间") << QStringList{"编辑框EX_轮播时间"};
    QTest::newRow("标签EX_轮播张数") << QStringList{"组合框EX_轮播张数"};
    QTest::newRow("标签EX_模板间隙") << QStringList{"编辑框EX_间隙"};
    QTest::newRow("选择框EX_显示箭头") << QStringList{"编辑框EX_箭头间距"};
    QTest::newRow("标签EX_缩略图")
        << QStringList{"编辑框EX_缩略图高", "颜色选择器1", "编辑框EX_缩略图边宽"};
}

void WindowLayoutTest::wordsStandClearOfTheBoxesOverTheirBlankRuns()
{
    QFETCH(QStringList, covers);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    QWidget* host = fixture->control(name);
    QVERIFY(host != nullptr);

    // Only the two spaced classes report word spans. For any other host the list stays empty.
    QList<Span> words;
    if (auto* label = qobject_cast<SpacedLabel*>(host)) {
        words = label->wordSpans();
    } else if (auto* box = qobject_cast<SpacedCheckBox*>(host)) {
        words = box->wordSpans();
    }
    const QString text = shownText(host);
    // Blank runs of any length separate words and count for nothing. "间隔时间：       秒" therefore
    // gives two words and must report two spans.
    QCOMPARE(words.size(), text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());

    for (const QString& coverName : covers) {
        const QWidget* cover = fixture->control(coverName);
        QVERIFY(cover != nullptr);
        // The cover's horizontal extent is converted into the host's coordinates, where the word
        // spans are measured.
        const Span covered = spanIn(host, cover);
        for (const Span& word : words) {
            // Every word is checked against every cover, so a word on either side of a box must
            // keep 4 px clear of it.
            QVERIFY2(clearance(word, covered) >= kClearOfBoxes,
                     qPrintable(QStringLiteral("a word at %1..%2 crowds %3 at %4..%5")
                                    .arg(word.left)
                                    .arg(word.right)
                                    .arg(coverName)
                                    .arg(covered.left)
                                    .arg(covered.right)));
        }
    }
    QVERIFY2(words.last().right <= host->width(), "the last word is cut off");
}

void WindowLayoutTest::handleStyleTextsEndBeforeTheirSamples()
{
    for (int style = 1; style <= 6; ++style) {
        // The text's start comes from the style's contents rectangle, after the indicator. Its end
        // adds the advance of the full text, leading spaces included, and must not pass the
        // sample's left edge in the radio's coordinates. For style 1 that edge is 90 - 30 = 60.
        auto* radio = fixture->control<QRadioButton>(QStringLiteral("单选框EX_样式%1").arg(style));
        auto* sample = fixture->control(QStringLiteral("图片框EX%1").arg(style + 1));
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const qreal start =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).left();
        const qreal end = start + QFontMetricsF(radio->font()).horizontalAdvance(radio->text());
        QVERIFY2(end <= spanIn(radio, sample).left, qPrintable(radio->objectName()));
    }
}

void WindowLayoutTest::overlappingControlsStayReachable_data()
{
    QTest::addColumn<QPoint>("point"); // in the window
    QTest::addColumn<QString>("control");
    // Points are in window coordinates. Row 6's first box spans y 428..448 (218 + 210 and 20
    // high), and the settings group starts at 444, so y 446 lies where both groups cover.
    QTest::newRow("row 6 where the two groups overlap") << QPoint(120, 446) << "编辑框EX06_1";
    // The picker spans 272..312 by 580..604 in the window, laid over the settings group, whose
    // frame begins at y 444.
    QTest::newRow("colour picker over the settings group") << QPoint(292, 592) << "颜色选择器1";
    // The width box sits at (5 + 285, 444 + 33), covering 290..326 by 477..501, on top of its
    // spaced label.
    QTest::newRow("size box over its label") << QPoint(300, 489) << "编辑框EX_轮播图宽度";
    QTest::newRow("count box over its label") << QPoint(630, 490) << "组合框EX_轮播张数";
}

void WindowLayoutTest::overlappingControlsStayReachable()
{
    QFETCH(QPoint, point);
    QFETCH(QString, control);
    // The thumbnail style box is clicked first. The picker starts hidden, and this test expects it
    // to be hit after that click.
    test::click(fixture->control(QStringLiteral("选择框EX_缩略图式")));
    QWidget* hit = fixture->window()->childAt(point);
    // childAt returns the deepest widget at the point, which may be an unnamed inner part such as
    // an editable combo's line edit. The loop climbs to the first named ancestor.
    while (hit != nullptr && hit->objectName().isEmpty()) {
        hit = hit->parentWidget();
    }
    QVERIFY(hit != nullptr);
    QCOMPARE(hit->objectName(), control);
}

void WindowLayoutTest::draggingTheTitleBarMovesTheWindow()
{
    MainWindow* window = fixture->window();
    auto* titleBar = fixture->control<TitleBar>(QStringLiteral("窗口EX1"));
    const QPoint before = window->pos();
    // The press at (100, 12) and the release at (160, 52) differ by (60, 40), so the window must
    // move by exactly that offset. QTRY_COMPARE polls because the move may apply asynchronously.
    QTest::mousePress(titleBar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 12));
    QTest::mouseMove(titleBar, QPoint(160, 52));
    QTest::mouseRelease(titleBar, Qt::LeftButton, Qt::NoModifier, QPoint(160, 52));
    QTRY_COMPARE(window->pos(), before + QPoint(60, 40));
}

void WindowLayoutTest::quietTextsReadClearlyAndAccentsShareOneBlue()
{
    QWidget* window = fixture->window();
    // The window is rendered into an image once, and all colour samples below read from that one
    // image.
    const QImage shot = window->grab().toImage();
    const auto areaOf = [window](const QString& name, int height) {
        QWidget* control = window->findChild<QWidget*>(name);
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        // A positive height selects a band 120 px wide at the control's top-left, covering a group
        // box's title. A height of 0 takes the whole control.
        return height > 0 ? QRect(place.left(), place.top(), 120, height) : place;
    };

    // The usage hint, and each group box's title in the band above its frame line.
    for (const auto& [name, height] :
         {std::pair{QStringLiteral("标签EX_提示"), 0}, std::pair{QStringLiteral("分组框EX1"), 22},
          std::pair{QStringLiteral("分组框EX2"), 22}}) {
        const auto [ground, ink] = groundAndInk(shot, areaOf(name, height));
        // The 4.5:1 threshold applies to ordinary text. The message reports ink, ground and the
        // ratio to two decimals.
        QVERIFY2(contrast(ink, ground) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                .arg(name, ink.name(), ground.name())
                                .arg(contrast(ink, ground), 0, 'f', 2)));
    }

    // y 3 lies inside the 25 px title bar, at a column away from its icon and buttons.
    const QColor titleBar = shot.pixelColor(300, 3);
    auto* generate = fixture->control(QStringLiteral("按钮EX_生成代码"));
    // The button's parent is the window, so its geometry is already in window coordinates. The (8,
    // 4) offset moves past its edge.
    const QColor mainButton = shot.pixelColor(generate->geometry().topLeft() + QPoint(8, 4));
    const QColor groupTitle = groundAndInk(shot, areaOf(QStringLiteral("分组框EX1"), 22)).second;
    // A title's strokes are antialiased: their fullest pixel may stray by a level or two.
    const auto sameBlue = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    // name() compares #rrggbb exactly, so the main button and the title bar must share one colour.
    QCOMPARE(mainButton.name(), titleBar.name());
    QVERIFY2(sameBlue(groupTitle, titleBar),
             qPrintable(groupTitle.name() + QStringLiteral(" against ") + titleBar.name()));
    // White text on the title bar must meet the same 4.5:1 contrast.
    QVERIFY2(contrast(Qt::white, titleBar) >= 4.5, qPrintable(titleBar.name()));
}

void WindowLayoutTest::bothListsShowRowsOfOneHeight()
{
    QList<int> heights;
    for (const QString& name :
         {QStringLiteral("组合框EX_店铺版本"), QStringLiteral("组合框EX_轮播张数")}) {
        auto* box = fixture->control<QComboBox>(name);
        // Row rectangles are measured only while the popup's view is visible, hence the wait
        // before reading them.
        box->showPopup();
        QTRY_VERIFY(box->view()->isVisible());
        for (int row = 0; row < box->count(); ++row) {
            heights << box->view()->visualRect(box->model()->index(row, 0)).height();
        }
        box->hidePopup();
    }
    // Three entries from the first list and six from the second.
    QCOMPARE(heights.size(), 3 + 6);
    // Every row must match the first. The failure message reports that height.
    QVERIFY2(heights.count(heights.first()) == heights.size(),
             qPrintable(QString::number(heights.first())));
    QVERIFY(heights.first() >= 20);
}

void WindowLayoutTest::clickOnStyleThreeTicksItOnceThePageTurned_data()
{
    QTest::addColumn<QStringList>("clicks"); // turn the pages to the handles page

    QTest::newRow("清除数据 on the thumbnails page") << QStringList{kThumbnails, kClear};
    QTest::newRow("控制柄式 on the thumbnails page") << QStringList{kThumbnails, kHandles};
    QTest::newRow("控制柄式 from the arrows page") << QStringList{kHandles};
}

void WindowLayoutTest::clickOnStyleThreeTicksItOnceThePageTurned()
{
    QFETCH(QStringList, clicks);

    MainWindow* window = fixture->window();
    for (const QString& name : clicks) {
        // Clicks run in the row's order. The first row shows the thumbnails page and then clears
        // the data.
        test::click(fixture->control(name));
    }
    auto* styleThree = fixture->control<QRadioButton>(QStringLiteral("单选框EX_样式3"));
    // After the clicks the style 3 radio must be showing and unchecked, since style 1 is the
    // default.
    QVERIFY(styleThree->isVisible());
    QVERIFY(!styleThree->isChecked());

    // A dialog the click opens is recorded and closed, so that the click returns.
    QStringList dialogs;
    // A zero-delay single-shot timer fires from the next event loop turn. If the click opens a
    // modal dialog, it fires inside that dialog's loop, records its class and closes it. If no
    // modal widget is active at that moment, nothing is recorded.
    QTimer watch;
    watch.setSingleShot(true);
    watch.callOnTimeout([&dialogs] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogs << QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
    watch.start(0);
    // Seven pixels from the radio's left at half its height lands on the indicator. The point is
    // mapped to window coordinates because the click is sent to the window.
    const QPoint indicator = styleThree->mapTo(window, QPoint(7, styleThree->height() / 2));
    // Clicking through the window handle routes the event by hit testing, as a real click would.
    // It therefore reaches whatever widget lies on top at that point.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, indicator);

    // No dialog may open, and the radio must end up checked.
    QCOMPARE(dialogs, QStringList());
    QVERIFY(styleThree->isChecked());
}

void WindowLayoutTest::numberBoxesShowTypedValuesWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");

    QTest::newRow("gap") << "编辑框EX_间隙"
                         << "120";
    QTest::newRow("interval") << "编辑框EX_轮播时间"
                              << "3.5";
    QTest::newRow("slide width") << "编辑框EX_轮播图宽度"
                                 << "19200";
    QTest::newRow("slide height") << "编辑框EX_轮播图高度"
                                  << "10800";
    QTest::newRow("slide height, the widest digits") << "编辑框EX_轮播图高度"
                                                     << "99999";
    QTest::newRow("arrow spacing") << "编辑框EX_箭头间距"
                                   << "12000";
    QTest::newRow("thumbnail height") << "编辑框EX_缩略图高"
                                      << "120";
    QTest::newRow("thumbnail border") << "编辑框EX_缩略图边宽"
                                      << "120";
}

void WindowLayoutTest::numberBoxesShowTypedValuesWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, value);

    // The thumbnail boxes live on the page shown after clicking the thumbnail style box.
    if (box.startsWith(QLatin1String("编辑框EX_缩略图"))) {
        test::click(fixture->control(kThumbnails));
    }
    auto* edit = fixture->control<QLineEdit>(box);
    test::click(edit);
    QTRY_VERIFY(edit->hasFocus());
    // Ctrl+A selects the default text, so the typed value replaces it instead of being added.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, value);
    // The box must accept every typed character, so the value reads back unchanged.
    QCOMPARE(edit->text(), value);
    // Leaving the box hides the caret and keeps the text where typing left it.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());

    // The value in a box wide enough for it, drawn as the window draws its boxes, and the value
    // as the box shows it inside its border.
    QLineEdit wide;
    // The reference box copies the window's style sheet, the font and the alignment. At 300 px
    // wide the value fits with room to spare, so its ink width is the value's full width.
    wide.setStyleSheet(fixture->window()->styleSheet());
    wide.setFont(edit->font());
    wide.setAlignment(edit->alignment());
    wide.resize(300, edit->height());
    wide.setText(value);
    // The inner area trims 1 px on each side, 4 px at the top and 5 px at the bottom to exclude
    // the border. A 36 by 24 box leaves a 34 by 15 area at (1, 4).
    const auto inside = [](const QWidget* shown) { return shown->rect().adjusted(1, 4, -1, -5); };
    const int wholeInk = inkWidth(wide.grab().toImage(), inside(&wide));
    const int shownInk = inkWidth(edit->grab().toImage(), inside(edit));
    // Equal ink widths mean no digit of the value was clipped or scrolled out of the real box.
    QVERIFY2(shownInk == wholeInk,
             qPrintable(QStringLiteral("%1 px of %2 px of ink show").arg(shownInk).arg(wholeInk)));
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
