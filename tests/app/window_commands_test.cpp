// The navigation style boxes, the clear button, the keys on the command buttons, the title
// bar's buttons and menu, and every way of closing the window, driven by real clicks and keys.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "app/colour_picker.h"
#include "app/picture_box.h"
#include "app/title_bar.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;

namespace {

// These are object names set on the window's controls; every lookup through fixture->control goes
// by exact name, so each must match the window's own naming character for character.
const QString kHandles = QStringLiteral("选择框EX_控制柄式");
const QString kArrows = QStringLiteral("选择框EX_左右箭头式");
const QString kThumbnails = QStringLiteral("选择框EX_缩略图式");
const QString kShowArrows = QStringLiteral("选择框EX_显示箭头");
const QString kClear = QStringLiteral("按钮EX_清空数据");
const QString kSave = QStringLiteral("按钮EX_保存数据");
const QString kGenerate = QStringLiteral("按钮EX_生成代码");

// Everything a clear writes or must leave alone, as the window shows it.
QStringList formState(const WindowFixture& fixture)
{
    // One string per control, in findChildren order; two snapshots of the same window compare
    // equal only when every recorded value matches, and that order does not change while no
    // control is added or removed.
    QStringList state;
    for (QWidget* control : fixture.window()->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Line edits without an object name are left out, so only boxes the window named are
        // compared.
        if (auto* box = qobject_cast<QLineEdit*>(control); box && !name.isEmpty()) {
            state << name + QLatin1Char('=') + box->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // The index is kept next to the text because a combo can show typed text over a
            // different chosen item, as the clear leaves "0" over item 3.
            state << name + QLatin1Char('=') + combo->currentText() + QLatin1Char('#') +
                         QString::number(combo->currentIndex());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control);
                   button && button->isCheckable()) {
            // Checkable buttons are tested before plain push buttons, so a checkable push button
            // is recorded by its tick, not by its caption.
            state << name + (button->isChecked() ? QStringLiteral(" ticked")
                                                 : QStringLiteral(" unticked"));
        } else if (auto* push = qobject_cast<QPushButton*>(control)) {
            // Push buttons are recorded by caption, which catches a clear that changes the save
            // button's text.
            state << name + QLatin1Char('=') + push->text();
        }
    }
    // The page is recorded 1-based, the same numbering as page().
    auto* pages = fixture.control<QStackedWidget>(QStringLiteral("选择夹EX1"));
    state << QStringLiteral("page %1").arg(pages->currentIndex() + 1);
    auto* picker = fixture.control<ColourPicker>(QStringLiteral("颜色选择器1"));
    // Visibility and colour name together catch a clear that hides the picker but has to keep its
    // colour.
    state << QStringLiteral("picker %1 %2")
                 .arg(picker->isVisible() ? "shown" : "hidden", picker->colour().name());
    return state;
}

} // namespace

// Each test function and each data row runs against a window started fresh in its own program
// folder by init(), so no state carries over between them.
class WindowCommandsTest : public QObject {
    Q_OBJECT

private:
    // Owned per run; resetting it deletes the window if it is still alive and then lets the
    // temporary folder go.
    std::unique_ptr<WindowFixture> fixture;

    // Works for check boxes and radio buttons alike through QAbstractButton.
    bool ticked(const QString& name) const
    {
        return fixture->control<QAbstractButton>(name)->isChecked();
    }
    // 1-based, so page 1 is stack index 0; the data tables use this numbering.
    int page() const
    {
        return fixture->control<QStackedWidget>(QStringLiteral("选择夹EX1"))->currentIndex() + 1;
    }
    void fillEveryBox();
    void makePreviewFiles();
    void checkClosedAndPreviewFilesGone();

private slots:
    // QtTest calls this before every test function and before every row of a data table.
    void init()
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->start();
    }
    // Destroying the fixture deletes any window that has not already closed itself.
    void cleanup() { fixture.reset(); }

    // A _data slot fills a table; QtTest runs the slot of the same name once per row, with QFETCH
    // reading that row.
    void navigationStateFollowsEachClick_data();
    void navigationStateFollowsEachClick();
    void clearPutsTheFormIntoItsStartingState();
    void clearingTwiceLeavesTheStateOfOneClear();
    void ticksFromCodeKeepRadioGroupsExclusive();
    void keysOnAFocusedCommandButtonClickIt_data();
    void keysOnAFocusedCommandButtonClickIt();
    void enterInAnEditBoxDoesNothing_data();
    void enterInAnEditBoxDoesNothing();
    void closingDeletesThePreviewFilesOnly_data();
    void closingDeletesThePreviewFilesOnly();
    void escapeWithAModifierDoesNotClose_data();
    void escapeWithAModifierDoesNotClose();
    void menuButtonPopsUpTheMenuAtTheCursor();
    void menuClosedWithoutAChoiceChangesNothing();
    void minimiseAndCloseButtonsOpenNoMenu();
    void closingWithoutPreviewFilesIsSilent();
};

// Each row lists clicks made from the opening state and the state expected after them; the window
// opens with kHandles and kShowArrows ticked on page 2.
void WindowCommandsTest::navigationStateFollowsEachClick_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("handles");
    QTest::addColumn<bool>("arrows");
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<bool>("showArrows");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("pickerShown");

    QTest::newRow("start") << QStringList{} << true << false << false << true << 2 << false;
    // One click on kHandles from the opening state unticks it yet moves to page 1, and a second
    // click ticks it back while staying on page 1.
    QTest::newRow("handles: the first click unticks it")
        << QStringList{kHandles} << false << false << false << true << 1 << false;
    QTest::newRow("handles twice")
        << QStringList{kHandles, kHandles} << true << false << false << true << 1 << false;
    QTest::newRow("arrows ticks it and shows the arrows")
        << QStringList{kArrows} << true << true << false << true << 2 << false;
    QTest::newRow("arrows twice unticks show arrows")
        << QStringList{kArrows, kArrows} << true << false << false << false << 2 << false;
    // kThumbnails unticks kHandles, switches to page 3 and shows the colour picker; a second click
    // unticks it but keeps page 3 and the picker.
    QTest::newRow("thumbnails unticks handles and shows the picker")
        << QStringList{kThumbnails} << false << false << true << true << 3 << true;
    QTest::newRow("thumbnails twice keeps page 3 and the picker")
        << QStringList{kThumbnails, kThumbnails} << false << false << false << true << 3 << true;
    QTest::newRow("handles after thumbnails unticks thumbnails")
        << QStringList{kThumbnails, kHandles} << true << false << false << true << 1 << false;
    QTest::newRow("arrows leaves handles and thumbnails")
        << QStringList{kThumbnails, kArrows} << false << true << true << true << 2 << false;
    // Two kArrows clicks untick kShowArrows; a later kThumbnails click leaves that untick in
    // place.
    QTest::newRow("thumbnails leaves arrows and show arrows")
        << QStringList{kArrows, kArrows, kThumbnails} << false << false << true << false << 3
        << true;
    // The clear ticks kHandles and kArrows, returns to page 1 and hides the picker, whatever page
    // it started from.
    QTest::newRow("clear after thumbnails hides the picker with page 3")
        << QStringList{kThumbnails, kClear} << true << true << false << true << 1 << false;
    QTest::newRow("thumbnails after clear shows the picker again")
        << QStringList{kClear, kThumbnails} << false << true << true << true << 3 << true;
    QTest::newRow("clear leaves show arrows unticked")
        << QStringList{kArrows, kArrows, kClear} << true << true << false << false << 1 << false;
    // After a clear kArrows is ticked, so one click unticks it together with kShowArrows while
    // moving to page 2.
    QTest::newRow("arrows after clear unticks arrows and show arrows")
        << QStringList{kClear, kArrows} << true << false << false << false << 2 << false;
}

void WindowCommandsTest::navigationStateFollowsEachClick()
{
    // Clicks are made in table order, since each click's effect depends on the ticks the earlier
    // ones left.
    QFETCH(QStringList, clicks);
    for (const QString& name : clicks) {
        test::click(fixture->control(name));
    }
    QTEST(ticked(kHandles), "handles");
    QTEST(ticked(kArrows), "arrows");
    QTEST(ticked(kThumbnails), "thumbnails");
    QTEST(ticked(kShowArrows), "showArrows");
    QTEST(page(), "page");
    // In every row the picker is shown exactly when the page is 3.
    QTEST(fixture->control(QStringLiteral("颜色选择器1"))->isVisible(), "pickerShown");
}

// Moves every control a clear touches or must leave alone away from its starting value, so each
// later check can tell a reset from an untouched value.
void WindowCommandsTest::fillEveryBox()
{
    // Tags 1 to 20 are the boxes reached through boxByTag; the clear test expects each of them
    // empty afterwards.
    for (int tag = 1; tag <= 20; ++tag) {
        fixture->window()->boxByTag(tag)->setText(QStringLiteral("value %1").arg(tag));
    }
    // The clear puts the first two back to "5" and "10"; the other five must keep "typed".
    for (const char* name :
         {"编辑框EX_轮播时间", "编辑框EX_间隙", "编辑框EX_箭头间距", "编辑框EX_左箭头",
          "编辑框EX_右箭头", "编辑框EX_缩略图高", "编辑框EX_缩略图边宽"}) {
        fixture->control<QLineEdit>(QString::fromUtf8(name))->setText(QStringLiteral("typed"));
    }
    // Chosen from the list, so that the clear must leave the chosen item behind its "0".
    fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"))->setCurrentIndex(3);
    // Item 2 of this combo is a value the clear must keep.
    fixture->control<QComboBox>(QStringLiteral("组合框EX_店铺版本"))->setCurrentIndex(2);
    // Moves the effect group off its first radio, which the clear must tick again.
    test::click(fixture->control(QStringLiteral("单选框EX_渐变切换")));
    // Leaves page 3 with the picker shown and kHandles unticked.
    test::click(fixture->control(kThumbnails));
    fixture->control<ColourPicker>(QStringLiteral("颜色选择器1"))->setColour(Qt::red);
    // Ticked from code rather than clicked, so the clear meets a style ticked without a user
    // click.
    fixture->control<QRadioButton>(QStringLiteral("单选框EX_样式4"))->setChecked(true);
    // kShowArrows is ticked when the window opens and kThumbnails leaves it so, therefore this
    // click unticks it; the clear must keep it unticked.
    test::click(fixture->control(kShowArrows));
    // Bytes that are no picture, so the clear's placeholder can be told from what was there
    // before.
    fixture->control<PictureBox>(QStringLiteral("图片框EX1"))->setPicture("not a picture");
}

void WindowCommandsTest::clearPutsTheFormIntoItsStartingState()
{
    fillEveryBox();
    // A known clipboard text, proof afterwards that the clear copied nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard before"));
    // The clear must touch neither the settings file nor a preview image on disk.
    QVERIFY(test::writeFile(fixture->path(QStringLiteral("config.ini")), "[x]\r\n"));
    QVERIFY(test::writeFile(fixture->path(QStringLiteral("images/temp_image1.jpg")), "kept"));

    test::click(fixture->control(kClear));

    for (int tag = 1; tag <= 20; ++tag) {
        QCOMPARE(fixture->window()->boxByTag(tag)->text(), QString());
    }
    auto* picture = fixture->control<PictureBox>(QStringLiteral("图片框EX1"));
    // The picture box shows an animated placeholder of 750 by 200 in place of the bad picture.
    QVERIFY(picture->isAnimated());
    QCOMPARE(picture->currentImage().size(), QSize(750, 200));
    auto* count = fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"));
    // The count text is reset to "0" while the chosen item stays at 3 from fillEveryBox.
    QCOMPARE(count->currentText(), QStringLiteral("0"));
    QCOMPARE(count->currentIndex(), 3);
    QCOMPARE(fixture->control<QLineEdit>(QStringLiteral("编辑框EX_轮播时间"))->text(), "5");
    QCOMPARE(fixture->control<QLineEdit>(QStringLiteral("编辑框EX_间隙"))->text(), "10");
    QVERIFY(ticked(QStringLiteral("单选框EX_左右轮播")));
    QVERIFY(ticked(kHandles));
    QCOMPARE(page(), 1);
    QVERIFY(ticked(QStringLiteral("单选框EX_样式1")));
    QVERIFY(!ticked(kThumbnails));
    QVERIFY(ticked(kArrows));
    // The save button's caption is put back as well.
    QCOMPARE(fixture->control<QPushButton>(QStringLiteral("按钮EX_保存数据"))->text(),
             QStringLiteral("提取记录"));
    auto* picker = fixture->control<ColourPicker>(QStringLiteral("颜色选择器1"));
    QVERIFY(!picker->isVisible());

    // What the clear leaves as it was.
    QCOMPARE(fixture->control<QComboBox>(QStringLiteral("组合框EX_店铺版本"))->currentIndex(), 2);
    // kShowArrows stays unticked from fillEveryBox's click, although the clear ticks kArrows.
    QVERIFY(!ticked(kShowArrows));
    for (const char* name : {"编辑框EX_箭头间距", "编辑框EX_左箭头", "编辑框EX_右箭头",
                             "编辑框EX_缩略图高", "编辑框EX_缩略图边宽"}) {
        QCOMPARE(fixture->control<QLineEdit>(QString::fromUtf8(name))->text(), "typed");
    }
    // The picker keeps red even though the clear hides it.
    QCOMPARE(picker->colour(), QColor(Qt::red));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clipboard before"));
    QCOMPARE(test::readFile(fixture->path(QStringLiteral("config.ini"))), QByteArray("[x]\r\n"));
    QCOMPARE(test::readFile(fixture->path(QStringLiteral("images/temp_image1.jpg"))), "kept");
    // A clear shows no notice and fetches no address.
    QVERIFY(fixture->notices.isEmpty());
    QVERIFY(fixture->fetched.isEmpty());
}

void WindowCommandsTest::clearingTwiceLeavesTheStateOfOneClear()
{
    fillEveryBox();
    test::click(fixture->control(kClear));
    // Snapshot after one clear; a second clear must change nothing in it, including the page, the
    // picker and the combo indexes.
    const QStringList once = formState(*fixture);
    test::click(fixture->control(kClear));
    QCOMPARE(formState(*fixture), once);
}

void WindowCommandsTest::ticksFromCodeKeepRadioGroupsExclusive()
{
    // Ticks the last effect radio and the sixth style radio and unticks kHandles, so the clear has
    // to move the tick in both groups and set kHandles again.
    test::click(fixture->control(QStringLiteral("单选框EX_无特效")));
    test::click(fixture->control(kHandles));
    test::click(fixture->control(QStringLiteral("单选框EX_样式6")));
    test::click(fixture->control(kClear));
    const QStringList effects{"单选框EX_左右轮播", "单选框EX_上下轮播", "单选框EX_抖动进出",
                              "单选框EX_渐变切换", "单选框EX_无特效"};
    for (const QString& name : effects) {
        // Exactly one radio is ticked in each group, the first effect here and style 1 below; a
        // second tick in either group fails these comparisons.
        QCOMPARE(ticked(name), name == effects.first());
    }
    for (int style = 1; style <= 6; ++style) {
        QCOMPARE(ticked(QStringLiteral("单选框EX_样式%1").arg(style)), style == 1);
    }
}

// Nine rows: each of the three command buttons with Space, Return and keypad Enter.
void WindowCommandsTest::keysOnAFocusedCommandButtonClickIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Keypad Enter carries KeypadModifier, as a key event from a real keypad does.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const QString& button : {kClear, kSave, kGenerate}) {
        for (const auto& key : keys) {
            // Row names join the key name and the button's object name, so a failing row shows
            // both.
            QTest::addRow("%s on %s", key.name, qPrintable(button))
                << button << key.key << key.modifiers;
        }
    }
}

// Each button's click shows: the clear empties the slide boxes, the save writes config.ini,
// and generating a form without addresses refuses with a notice.
void WindowCommandsTest::keysOnAFocusedCommandButtonClickIt()
{
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Slide box 1 gets text, so a clear shows as its emptying.
    QLineEdit* image = fixture->window()->boxByTag(1);
    image->setText(QStringLiteral("typed"));
    // A count is typed, so generate passes the count check and is refused for the missing
    // addresses instead.
    fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"))->setEditText("2");
    auto* target = fixture->control<QPushButton>(button);
    // TabFocusReason gives the focus as the keyboard would.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());

    // The key goes straight to the focused button.
    QTest::keyClick(target, key, modifiers);

    QCOMPARE(image->text(), button == kClear ? QString() : QStringLiteral("typed"));
    // Only the save writes config.ini into the program folder.
    QCOMPARE(QFileInfo::exists(fixture->path(QStringLiteral("config.ini"))), button == kSave);
    QCOMPARE(fixture->notices.size(), button == kGenerate ? 1 : 0);
    // Pressing the key must leave the focus on the button.
    QVERIFY(target->hasFocus());
}

// Four boxes, each with Return and keypad Enter, plus one row where the generate button had the
// focus first: nine rows.
void WindowCommandsTest::enterInAnEditBoxDoesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("buttonFocusedBefore");
    for (const char* box :
         {"编辑框EX01_1", "编辑框EX01_3", "编辑框EX_轮播图宽度", "编辑框EX_轮播时间"}) {
        QTest::addRow("Return in %s", box)
            << QString::fromUtf8(box) << Qt::Key_Return << Qt::KeyboardModifiers() << false;
        QTest::addRow("keypad Enter in %s", box)
            << QString::fromUtf8(box) << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
            << false;
    }
    // A button that had the focus could have stayed the window's default.
    QTest::newRow("Return in an image box after the generate button had the focus")
        << QStringLiteral("编辑框EX01_1") << Qt::Key_Return << Qt::KeyboardModifiers() << true;
}

void WindowCommandsTest::enterInAnEditBoxDoesNothing()
{
    QFETCH(QString, box);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, buttonFocusedBefore);
    // Fills the form so that a default-button press, for instance a clear, would show in the
    // snapshot.
    fillEveryBox();
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard before"));
    if (buttonFocusedBefore) {
        // The focus passes through the generate button first and then moves to the box below.
        fixture->control(kGenerate)->setFocus(Qt::TabFocusReason);
    }
    auto* target = fixture->control<QLineEdit>(box);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    // Taken after focusing, so only the key press can change it.
    const QStringList before = formState(*fixture);

    QTest::keyClick(target, key, modifiers);

    // No form change, no notice, no fetch and no clipboard write: the key reached no button.
    QCOMPARE(formState(*fixture), before);
    QVERIFY(fixture->notices.isEmpty());
    QVERIFY(fixture->fetched.isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clipboard before"));
    QVERIFY(target->hasFocus());
}

void WindowCommandsTest::makePreviewFiles()
{
    // Six preview images, one per slide row, which closing must delete.
    for (int row = 1; row <= 6; ++row) {
        QVERIFY(test::writeFile(fixture->path(QStringLiteral("images/temp_image%1.jpg").arg(row)),
                                "preview"));
    }
    // A file of the user's own, which closing must keep.
    QVERIFY(test::writeFile(fixture->path(QStringLiteral("images/mine.jpg")), "mine"));
}

void WindowCommandsTest::checkClosedAndPreviewFilesGone()
{
    // Polls until the fixture's QPointer reads null, so the close has to delete the window, not
    // merely hide it.
    QTRY_VERIFY(fixture->window() == nullptr);
    for (int row = 1; row <= 6; ++row) {
        QVERIFY(
            !QFileInfo::exists(fixture->path(QStringLiteral("images/temp_image%1.jpg").arg(row))));
    }
    // The user's file keeps its content and the images folder itself stays.
    QCOMPARE(test::readFile(fixture->path(QStringLiteral("images/mine.jpg"))), "mine");
    QVERIFY(QFileInfo(fixture->path(QStringLiteral("images"))).isDir());
}

void WindowCommandsTest::closingDeletesThePreviewFilesOnly_data()
{
    QTest::addColumn<QString>("how");
    // Five ways to close: Esc on the window, Esc in a slide box, Esc in the count combo's edit
    // line, the menu's item and the title bar's close button.
    QTest::newRow("Esc") << QStringLiteral("esc");
    QTest::newRow("Esc in an edit box") << QStringLiteral("esc in box");
    QTest::newRow("Esc in the count box") << QStringLiteral("esc in combo");
    QTest::newRow("menu item 关闭程序") << QStringLiteral("menu");
    QTest::newRow("close button") << QStringLiteral("close button");
}

void WindowCommandsTest::closingDeletesThePreviewFilesOnly()
{
    QFETCH(QString, how);
    makePreviewFiles();
    MainWindow* window = fixture->window();
    if (how == QLatin1String("esc")) {
        QTest::keyClick(window, Qt::Key_Escape);
    } else if (how == QLatin1String("esc in box")) {
        auto* box = fixture->control<QLineEdit>(QStringLiteral("编辑框EX02_3"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
    } else if (how == QLatin1String("esc in combo")) {
        auto* count = fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"));
        count->setFocus();
        // The key goes to the combo's line edit, where the user's typing lands.
        QTest::keyClick(count->lineEdit(), Qt::Key_Escape);
    } else if (how == QLatin1String("menu")) {
        // The timer fires once events run again, while the menu is up; the lambda triggers the
        // menu's first action, its close item, then closes the popup.
        QTimer::singleShot(0, this, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failure here returns from the lambda only; the close that then never happens fails
            // the check that follows.
            QVERIFY(menu != nullptr);
            menu->actions().first()->trigger();
            menu->close();
        });
        // Opening the menu is what lets the queued lambda find a popup.
        test::click(fixture->control(QStringLiteral("menuButton")));
    } else {
        // Any other value in the column clicks the title bar's close button.
        test::click(fixture->control(QStringLiteral("closeButton")));
    }
    // Every way must end the same: the window deleted, the previews gone, the user's file kept.
    checkClosedAndPreviewFilesGone();
}

void WindowCommandsTest::escapeWithAModifierDoesNotClose_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Esc with Shift, Ctrl or Alt must not close the window.
    QTest::newRow("Shift+Esc") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Esc") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+Esc") << Qt::KeyboardModifiers(Qt::AltModifier);
}

void WindowCommandsTest::escapeWithAModifierDoesNotClose()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto* box = fixture->control<QLineEdit>(QStringLiteral("编辑框EX01_1"));
    box->setFocus();
    // The key is tried both in a focused edit box and on the window itself.
    QTest::keyClick(box, Qt::Key_Escape, modifiers);
    QTest::keyClick(fixture->window(), Qt::Key_Escape, modifiers);
    // Lets a queued close or deletion run before the window is checked.
    QCoreApplication::processEvents();
    QVERIFY(fixture->window() != nullptr);
    QVERIFY(fixture->window()->isVisible());
}

void WindowCommandsTest::menuButtonPopsUpTheMenuAtTheCursor()
{
    // The window's own menu object, which must be hidden again once the popup has closed.
    auto* menu = fixture->control<QMenu>(QStringLiteral("菜单"));
    // Away from the screen edges, where the menu would have to move to stay visible.
    QCursor::setPos(fixture->window()->mapToGlobal(QPoint(60, 12)));
    // Read back after setting, since the platform may put the cursor elsewhere; the popup is
    // compared with where the cursor really is.
    const QPoint cursor = QCursor::pos();
    QPoint shownAt;
    QStringList items;
    // Runs while the popup is up: records where it appeared and its items, then closes it.
    QTimer::singleShot(0, this, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shownAt = popup->pos();
            for (QAction* action : popup->actions()) {
                items << action->text();
            }
            popup->close();
        }
    });
    test::click(fixture->control(QStringLiteral("menuButton")));
    // The menu holds one item only.
    QCOMPARE(items, QStringList{QStringLiteral("关闭程序")});
    // The popup's top-left corner sits at the cursor.
    QCOMPARE(shownAt, cursor);
    QVERIFY(!menu->isVisible());
}

void WindowCommandsTest::menuClosedWithoutAChoiceChangesNothing()
{
    makePreviewFiles();
    // Closes whatever popup is open without triggering any item.
    QTimer::singleShot(0, this, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    test::click(fixture->control(QStringLiteral("menuButton")));
    // Gives any close that might follow the menu a chance to run before the checks.
    QCoreApplication::processEvents();
    QVERIFY(fixture->window() != nullptr);
    // A dismissed menu deletes no preview file.
    QVERIFY(QFileInfo::exists(fixture->path(QStringLiteral("images/temp_image1.jpg"))));
}

void WindowCommandsTest::minimiseAndCloseButtonsOpenNoMenu()
{
    auto* menu = fixture->control<QMenu>(QStringLiteral("菜单"));
    // Counts every time the menu is about to show; neither title bar button may open it.
    QSignalSpy shown(menu, &QMenu::aboutToShow);
    auto* titleBar = fixture->control<TitleBar>(QStringLiteral("窗口EX1"));
    // Records the id each title bar button reports.
    QSignalSpy clicked(titleBar, &TitleBar::buttonClicked);

    test::click(fixture->control(QStringLiteral("minimiseButton")));
    // The minimise may finish after the click returns, so the check polls.
    QTRY_VERIFY(fixture->window()->isMinimized());
    QVERIFY(shown.isEmpty());

    // Preview files are written after the minimise, so the close button's deletion can be checked.
    makePreviewFiles();
    test::click(fixture->control(QStringLiteral("closeButton")));
    checkClosedAndPreviewFilesGone();
    QVERIFY(shown.isEmpty());
    // Minimise reported id 2 and close id 3; the spy keeps its records after the title bar was
    // deleted with the window.
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), 3);
}

void WindowCommandsTest::closingWithoutPreviewFilesIsSilent()
{
    // Esc on the window with no preview files written.
    QTest::keyClick(fixture->window(), Qt::Key_Escape);
    QTRY_VERIFY(fixture->window() == nullptr);
    // No notice when there was nothing to delete.
    QVERIFY(fixture->notices.isEmpty());
    // The images folder exists though this test never creates it, and closing leaves it in place.
    QVERIFY(QFileInfo(fixture->path(QStringLiteral("images"))).isDir());
}

// Creates the QApplication and runs each private slot of the test object as a test function.
QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
