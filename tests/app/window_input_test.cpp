// The window under a user's hand and keyboard: radio groups that keep one ticked button, arrow
// keys that stay within their group, check boxes that take a click over their whole
// rectangle, edit boxes that hold one line, and Tab in reading order. Every action is a real
// mouse or key event.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/application.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;

namespace {

// The five effect radios, in the order tickedOf reports them; the data rows expect 单选框EX_左右轮播 to
// be the ticked one in a fresh window.
const QStringList kEffects{"单选框EX_左右轮播", "单选框EX_上下轮播", "单选框EX_抖动进出",
                           "单选框EX_渐变切换", "单选框EX_无特效"};
// The six style radios; a fresh window is expected to have 单选框EX_样式1 ticked.
const QStringList kStyles{"单选框EX_样式1", "单选框EX_样式2", "单选框EX_样式3",
                          "单选框EX_样式4", "单选框EX_样式5", "单选框EX_样式6"};
// Judging by the pageAfter column below, a click on kHandles turns to navigation page 1, kArrows
// to page 2 and kThumbnails to page 3.
const QString kHandles = QStringLiteral("选择框EX_控制柄式");
const QString kArrows = QStringLiteral("选择框EX_左右箭头式");
const QString kThumbnails = QStringLiteral("选择框EX_缩略图式");
// A check box on page 2 that does not turn the page: its checkBox row expects page 2 after the
// click.
const QString kShowArrows = QStringLiteral("选择框EX_显示箭头");

// The slide boxes in reading order: row after row, left to right.
QStringList slideBoxes()
{
    // Builds 6 rows × 3 columns = 18 names, e.g. row 2, column 1 gives 编辑框EX02_1; the literal 0
    // before %1 holds only while rows stay below 10.
    QStringList names;
    for (int row = 1; row <= 6; ++row) {
        for (int column = 1; column <= 3; ++column) {
            names << QStringLiteral("编辑框EX0%1_%2").arg(row).arg(column);
        }
    }
    return names;
}

// What Tab must visit after the slide boxes, before the navigation page's own controls.
const QStringList kSettingsBeforePage{"组合框EX_店铺版本",
                                      "编辑框EX_轮播图宽度",
                                      "编辑框EX_轮播图高度",
                                      "编辑框EX_轮播时间",
                                      "组合框EX_轮播张数",
                                      "单选框EX_左右轮播",
                                      kHandles,
                                      kArrows,
                                      kThumbnails,
                                      "编辑框EX_间隙"};
// The three buttons Tab reaches last before focus wraps round to 编辑框EX01_1.
const QStringList kCommands{"按钮EX_清空数据", "按钮EX_保存数据", "按钮EX_生成代码"};

// The named control that holds the keyboard focus; an editable combo box counts for its
// line edit.
QString focusName()
{
    // Compared by name so that test failures print readable strings rather than pointers.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        // A placeholder name, so a lost focus shows as a mismatch in QCOMPARE instead of a null
        // dereference.
        return QStringLiteral("(none)");
    }
    // An unnamed focus widget whose parent is a combo box is taken to be that combo's line edit,
    // and 组合框EX_轮播张数 is reported instead of an empty name.
    if (focus->objectName().isEmpty() && focus->parentWidget() != nullptr) {
        if (qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr) {
            return focus->parentWidget()->objectName();
        }
    }
    return focus->objectName();
}

} // namespace

// Drives the window only through mouse and key events and then checks ticks, focus, text and
// fixture->fetched; each test function gets its own window from init.
class WindowInputTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup, so every data row starts from the window's initial
    // state, with nothing carried over from earlier rows.
    std::unique_ptr<WindowFixture> fixture;

    QAbstractButton* button(const QString& name) const
    {
        return fixture->control<QAbstractButton>(name);
    }
    // Keeps the order of names, so comparing against a one-element list checks that exactly that
    // one button is ticked, not merely that it is among the ticked.
    QStringList tickedOf(const QStringList& names) const
    {
        QStringList ticked;
        for (const QString& name : names) {
            if (button(name)->isChecked()) {
                ticked << name;
            }
        }
        return ticked;
    }
    int page() const
    {
        // currentIndex is 0-based; +1 matches the page numbers 1 to 3 used in the data rows.
        return fixture->control<QStackedWidget>(QStringLiteral("选择夹EX1"))->currentIndex() + 1;
    }
    // Shows navigation page 1 or 3 by a click on its style box, as a user turns the pages.
    void showPage(int page)
    {
        // Any other number, 2 included, clicks nothing, so rows for page 2 rely on the window
        // opening on page 2; the arrow-key rows check this through page().
        if (page == 1) {
            test::click(button(kHandles));
        } else if (page == 3) {
            test::click(button(kThumbnails));
        }
    }
    // A click at a point of the window, found by the window system as a user's click is.
    void clickWindowAt(QPoint point)
    {
        // Clicking the window handle rather than a widget lets the platform find the target at the
        // point, as for a real click; the point is in window coordinates.
        QTest::mouseClick(fixture->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    }
    void focus(const QString& name)
    {
        QWidget* control = fixture->control(name);
        // Focus may arrive only after events are processed, so QTRY_COMPARE waits for it and fails
        // if another control ends up holding focus.
        control->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(focusName(), name);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to whatever widget holds focus, so callers set focus first, through focus() or a
        // click.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The edit box of a named control: the box itself, or the line edit of a combo box.
    QLineEdit* editBox(const QString& name) const
    {
        // Returns nullptr when the control is neither a combo box nor a line edit; callers verify
        // that before using the box.
        QWidget* control = fixture->control(name);
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            return combo->lineEdit();
        }
        return qobject_cast<QLineEdit*>(control);
    }
    // Chooses 粘贴 in the menu a right click on `box` opens.
    void pasteFromTheBoxMenu(QLineEdit* box)
    {
        // Captured by reference and set from the timer, so it must outlive the lambda's run, which
        // QTRY_VERIFY below ensures by waiting.
        bool done = false;
        // A zero timer runs only when control gets back to the event loop, which QTRY_VERIFY gives
        // it, by which time the right click below has opened the popup.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                // Every item whose text starts with 粘贴 is triggered, so trailing text in the item,
                // such as a shortcut, does not matter.
                for (QAction* item : menu->actions()) {
                    if (item->text().startsWith(QStringLiteral("粘贴"))) {
                        item->trigger();
                        done = true;
                    }
                }
                // The menu is closed even when no item matched, so a missing entry shows up as the
                // wait below timing out rather than as a menu left open over later steps.
                menu->close();
            }
        });
        // The box centre is mapped into window coordinates because clickWindowAt-style clicks go
        // through the window handle.
        QTest::mouseClick(fixture->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          box->mapTo(fixture->window(), box->rect().center()));
        QTRY_VERIFY(done);
    }

private slots:
    // Runs once before any test function, ahead of the first fixture.
    void initTestCase() { prepare_application(*qApp); }
    void init()
    {
        // The window must be active before keys are sent; without the wait, focus and key events
        // could miss their targets and the failure would look like a focus bug.
        fixture = std::make_unique<WindowFixture>();
        fixture->start();
        fixture->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fixture->window()));
    }
    // Destroys the window after each test function, including failed ones.
    void cleanup() { fixture.reset(); }

    void tickedRadioStaysTicked_data();
    void tickedRadioStaysTicked();
    void chosenNoEffectReachesTheCode();
    void arrowKeysStayWithinTheirGroup_data();
    void arrowKeysStayWithinTheirGroup();
    void checkBoxTakesClickOverItsWholeRectangle_data();
    void checkBoxTakesClickOverItsWholeRectangle();
    void lineBreaksNeverEnterAnEditBox_data();
    void lineBreaksNeverEnterAnEditBox();
    void pastedWrappedAddressPreviewsJoinedUp();
    void pasteOfALineBreakIsUndoneLikeAnyPaste_data();
    void pasteOfALineBreakIsUndoneLikeAnyPaste();
    void undoAfterAPasteKeepsTheTypingBeforeIt_data();
    void undoAfterAPasteKeepsTheTypingBeforeIt();
    void pasteWithoutTextChangesNothing_data();
    void pasteWithoutTextChangesNothing();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void tabEntersARadioGroupAtItsTickedButton();
};

// Each row clicks radios, then optionally presses Space, and names the one radio expected ticked
// in its group.
void WindowInputTest::tickedRadioStaysTicked_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("spaceOn"); // then Space with the focus on this radio, if any
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QString>("ticked");

    // A second click on an already ticked radio must leave it ticked; the group must never end up
    // with none.
    QTest::newRow("无特效 clicked twice") << 2 << QStringList{"单选框EX_无特效", "单选框EX_无特效"}
                                          << QString() << kEffects << "单选框EX_无特效";
    QTest::newRow("the ticked 左右轮播 clicked")
        << 2 << QStringList{"单选框EX_左右轮播"} << QString() << kEffects << "单选框EX_左右轮播";
    // An empty clicks list: Space lands on the radio already ticked in a fresh window.
    QTest::newRow("Space on the ticked 左右轮播")
        << 2 << QStringList{} << "单选框EX_左右轮播" << kEffects << "单选框EX_左右轮播";
    QTest::newRow("渐变切换 clicked, then Space on it")
        << 2 << QStringList{"单选框EX_渐变切换"} << "单选框EX_渐变切换" << kEffects
        << "单选框EX_渐变切换";
    QTest::newRow("the ticked 样式1 clicked")
        << 1 << QStringList{"单选框EX_样式1"} << QString() << kStyles << "单选框EX_样式1";
    QTest::newRow("样式4 clicked twice, then Space on it")
        << 1 << QStringList{"单选框EX_样式4", "单选框EX_样式4"} << "单选框EX_样式4" << kStyles
        << "单选框EX_样式4";
}

// Clicks come before Space, so Space always acts on the state the clicks left.
void WindowInputTest::tickedRadioStaysTicked()
{
    QFETCH(int, page);
    QFETCH(QStringList, clicks);
    QFETCH(QString, spaceOn);
    QFETCH(QStringList, group);
    QFETCH(QString, ticked);

    showPage(page);
    for (const QString& name : clicks) {
        test::click(button(name));
    }
    // An empty spaceOn marks rows that end after the clicks.
    if (!spaceOn.isEmpty()) {
        focus(spaceOn);
        press(Qt::Key_Space);
    }
    // A one-element list, so a second ticked button or none at all both fail.
    QCOMPARE(tickedOf(group), QStringList{ticked});
}

// Checks that a twice-clicked 单选框EX_无特效 is still the choice when the code is generated, and that
// it reaches that code.
void WindowInputTest::chosenNoEffectReachesTheCode()
{
    test::click(button(QStringLiteral("单选框EX_无特效")));
    test::click(button(QStringLiteral("单选框EX_无特效")));
    auto* count = fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"));
    // The count is set as edit text of the editable combo, not picked from its list.
    count->setEditText(QStringLiteral("2"));
    // Two addresses are put into the boxes with tags 1 and 4 by setText, without key events, since
    // only the effect choice is under test here.
    fixture->window()->boxByTag(1)->setText(QStringLiteral("https://img.example.com/1.jpg"));
    fixture->window()->boxByTag(4)->setText(QStringLiteral("https://img.example.com/2.jpg"));
    // keyClicks sends the keys straight to the box, so the width and height need not hold focus.
    QTest::keyClicks(fixture->control(QStringLiteral("编辑框EX_轮播图宽度")),
                     QStringLiteral("950"));
    QTest::keyClicks(fixture->control(QStringLiteral("编辑框EX_轮播图高度")),
                     QStringLiteral("400"));
    test::click(fixture->control(QStringLiteral("按钮EX_生成代码")));

    // The generated code is read from the clipboard, so 按钮EX_生成代码 is expected to copy it there; on
    // failure the first 400 characters are printed.
    const QString code = QGuiApplication::clipboard()->text();
    QVERIFY2(code.contains(QStringLiteral("'effect':'none'")), qPrintable(code.left(400)));
}

void WindowInputTest::arrowKeysStayWithinTheirGroup_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("start"); // clicked first
    // Keys are stored as int and turned back into Qt::Key in the test.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<QStringList>("styles");

    const QList<int> right{Qt::Key_Right};
    const QList<int> manyForward{Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down};
    const QList<int> manyBack{Qt::Key_Left, Qt::Key_Up, Qt::Key_Left, Qt::Key_Up};

    // Right on the last effect must neither wrap round nor jump into the style group; focus and
    // ticks stay where the click left them.
    QTest::newRow("handles page: Right from the last effect")
        << 1 << "单选框EX_无特效" << right << "单选框EX_无特效" << QStringList{"单选框EX_无特效"}
        << QStringList{"单选框EX_样式1"};
    QTest::newRow("handles page: Right and Down from the last effect")
        << 1 << "单选框EX_无特效" << manyForward << "单选框EX_无特效"
        << QStringList{"单选框EX_无特效"} << QStringList{"单选框EX_样式1"};
    // On page 2 the style radios are hidden; focus must not move onto them, which the isVisible
    // check covers.
    QTest::newRow("arrows page: Right from the last effect, hidden styles")
        << 2 << "单选框EX_无特效" << manyForward << "单选框EX_无特效"
        << QStringList{"单选框EX_无特效"} << QStringList{"单选框EX_样式1"};
    QTest::newRow("thumbnails page: Left from the first effect")
        << 3 << "单选框EX_左右轮播" << manyBack << "单选框EX_左右轮播"
        << QStringList{"单选框EX_左右轮播"} << QStringList{"单选框EX_样式1"};
    // Moving within a group also ticks the button moved to, so the ticked effect follows the
    // focus.
    QTest::newRow("effects: Right moves to the next effect and ticks it")
        << 1 << "单选框EX_上下轮播" << right << "单选框EX_抖动进出"
        << QStringList{"单选框EX_抖动进出"} << QStringList{"单选框EX_样式1"};
    // The effects column stays at the fresh window's 单选框EX_左右轮播 in the style rows, showing the
    // keys did not act on the other group.
    QTest::newRow("handles page: Left from the first style")
        << 1 << "单选框EX_样式1" << manyBack << "单选框EX_样式1" << QStringList{"单选框EX_左右轮播"}
        << QStringList{"单选框EX_样式1"};
    QTest::newRow("handles page: Right from the last style")
        << 1 << "单选框EX_样式6" << manyForward << "单选框EX_样式6"
        << QStringList{"单选框EX_左右轮播"} << QStringList{"单选框EX_样式6"};
    QTest::newRow("styles: Left moves to the previous style and ticks it")
        << 1 << "单选框EX_样式3" << QList<int>{Qt::Key_Left} << "单选框EX_样式2"
        << QStringList{"单选框EX_左右轮播"} << QStringList{"单选框EX_样式2"};
}

void WindowInputTest::arrowKeysStayWithinTheirGroup()
{
    QFETCH(int, page);
    QFETCH(QString, start);
    QFETCH(QList<int>, keys);
    QFETCH(QString, focused);
    QFETCH(QStringList, effects);
    QFETCH(QStringList, styles);

    showPage(page);
    test::click(button(start));
    // The click gives the radio focus, perhaps only after events are processed, so the wait comes
    // before any key is pressed.
    QTRY_COMPARE(focusName(), start);
    for (const int key : keys) {
        press(Qt::Key(key));
    }
    QCOMPARE(focusName(), focused);
    // Guards against focus landing on a button of a group hidden on this page.
    QVERIFY(QApplication::focusWidget()->isVisible());
    QCOMPARE(tickedOf(kEffects), effects);
    QCOMPARE(tickedOf(kStyles), styles);
    // Arrow keys must never turn the navigation page.
    QCOMPARE(this->page(), page);
}

void WindowInputTest::checkBoxTakesClickOverItsWholeRectangle_data()
{
    QTest::addColumn<int>("page");
    // The points follow where the layout puts each box; if the layout changes they must be
    // measured again.
    QTest::addColumn<QPoint>("where"); // in the window, inside the box but off its caption
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("ticked"); // after the click
    QTest::addColumn<int>("pageAfter");

    // The expected tick and page after a single click, e.g. 控制柄式 clicked on page 2 ends unticked
    // with page 1 shown.
    QTest::newRow("控制柄式 near its right edge")
        << 2 << QPoint(199, 556) << kHandles << false << 1;
    QTest::newRow("左右箭头式 near its right edge")
        << 2 << QPoint(317, 556) << kArrows << true << 2;
    QTest::newRow("缩略图式 at its right edge")
        << 2 << QPoint(428, 556) << kThumbnails << true << 3;
    QTest::newRow("缩略图式 at its bottom edge")
        << 2 << QPoint(420, 567) << kThumbnails << true << 3;
    QTest::newRow("显示箭头 behind its last word")
        << 2 << QPoint(258, 591) << kShowArrows << false << 2;
}

void WindowInputTest::checkBoxTakesClickOverItsWholeRectangle()
{
    QFETCH(int, page);
    QFETCH(QPoint, where);
    QFETCH(QString, box);
    QFETCH(bool, ticked);
    QFETCH(int, pageAfter);

    showPage(page);
    // childAt returns the deepest child at the point, so equality with the button shows no caption
    // or other child covers the point and the click below goes to the box itself.
    QCOMPARE(fixture->window()->childAt(where), static_cast<QWidget*>(button(box)));
    clickWindowAt(where);
    QCOMPARE(button(box)->isChecked(), ticked);
    QCOMPARE(this->page(), pageAfter);
}

void WindowInputTest::lineBreaksNeverEnterAnEditBox_data()
{
    // Each row enters text holding CR and/or LF and expects it with every CR and LF removed, e.g.
    // "1\r\n5" becomes "15".
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");

    const QString wrapped = QStringLiteral("http://a.example/x\r\ny.htm");
    const QString joined = QStringLiteral("http://a.example/xy.htm");
    QTest::newRow("link box, pasted CR LF") << "编辑框EX01_3"
                                            << "paste" << wrapped << joined;
    QTest::newRow("thumbnail box, pasted LF") << "编辑框EX04_2"
                                              << "paste"
                                              << "http://a.example/\nthumb.jpg"
                                              << "http://a.example/thumb.jpg";
    // A trailing LF is dropped as well, so the rule removes characters rather than cutting the
    // text at the first break.
    QTest::newRow("arrow box, pasted CR and trailing LF") << "编辑框EX_右箭头"
                                                          << "paste"
                                                          << "http://a.example/r\r.png\n"
                                                          << "http://a.example/r.png";
    QTest::newRow("gap box, pasted number with CR LF") << "编辑框EX_间隙"
                                                       << "paste"
                                                       << "1\r\n5"
                                                       << "15";
    // The same text as the first row, committed by an input method instead of pasted, to cover the
    // path that is not a paste.
    QTest::newRow("link box, input method commits a line break")
        << "编辑框EX06_3"
        << "input method" << wrapped << joined;
    // The combo's line edit gets the same treatment as a plain edit box.
    QTest::newRow("slide count, pasted CR LF") << "组合框EX_轮播张数"
                                               << "paste"
                                               << "3\r\n"
                                               << "3";
}

void WindowInputTest::lineBreaksNeverEnterAnEditBox()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, entered);
    QFETCH(QString, kept);

    if (box == QLatin1String("编辑框EX_右箭头")) {
        showPage(2);
    }
    QWidget* control = fixture->control(box);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        edit = combo->lineEdit();
    }
    QVERIFY(edit != nullptr);
    edit->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    // Selects any text the box already holds, so the entry replaces it and kept is the whole
    // expected text.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        // No preedit, only a commit string: the line break arrives as committed text rather than
        // as a key event.
        QInputMethodEvent commit;
        commit.setCommitString(entered);
        QCoreApplication::sendEvent(edit, &commit);
    }
    QCOMPARE(edit->text(), kept);
    // The cursor must sit after the last kept character, e.g. position 1 for "3".
    QCOMPARE(edit->cursorPosition(), kept.size());
}

void WindowInputTest::pastedWrappedAddressPreviewsJoinedUp()
{
    // The box with tag 7 is expected to preview its address; fixture->fetched records the
    // addresses requested.
    QLineEdit* image = fixture->window()->boxByTag(7);
    image->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(image->hasFocus());
    QGuiApplication::clipboard()->setText(QStringLiteral("http://a.example/x\r\ny.jpg"));
    QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(image->text(), QStringLiteral("http://a.example/xy.jpg"));
    // Exactly one fetch, of the joined address; a fetch of the broken address would add a second
    // entry.
    QCOMPARE(fixture->fetched, QStringList{QStringLiteral("http://a.example/xy.jpg")});
}

void WindowInputTest::pasteOfALineBreakIsUndoneLikeAnyPaste_data()
{
    QTest::addColumn<bool>("fromMenu");   // the box's own menu, else Ctrl+V
    QTest::addColumn<bool>("clickFirst"); // a click, which selects the whole address
    QTest::addColumn<QString>("pasted");

    // Pasting after the typed text appends to it; pasting over a selection leaves only the joined
    // clipboard text.
    const QString behind = QStringLiteral("http://old.example/newpage");
    QTest::newRow("Ctrl+V behind typing") << false << false << behind;
    QTest::newRow("the box's menu behind typing") << true << false << behind;
    QTest::newRow("Ctrl+V over the address a click selected") << false << true << "newpage";
    QTest::newRow("the box's menu over the address a click selected") << true << true << "newpage";
}

// The line-break removal must fall into the same undo step as the paste: one Ctrl+Z brings back
// exactly the typed text and Ctrl+Shift+Z the pasted result.
void WindowInputTest::pasteOfALineBreakIsUndoneLikeAnyPaste()
{
    QFETCH(bool, fromMenu);
    QFETCH(bool, clickFirst);
    QFETCH(QString, pasted);

    const QString typed = QStringLiteral("http://old.example/");
    QLineEdit* link = fixture->window()->boxByTag(6);
    const QPoint middle = link->mapTo(fixture->window(), link->rect().center());
    link->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(link->hasFocus());
    QTest::keyClicks(link, typed);
    if (clickFirst) {
        // A click into this box is expected to select its whole address; checked here so the paste
        // rows really replace a selection.
        clickWindowAt(middle);
        QCOMPARE(link->selectedText(), typed);
    }
    // Joined to "newpage" by the paste, whether appended to the typing or put in its place.
    QGuiApplication::clipboard()->setText(QStringLiteral("new\r\npage"));

    if (fromMenu) {
        pasteFromTheBoxMenu(link);
    } else {
        QTest::keyClick(link, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(link->text(), pasted);

    QTest::keyClick(link, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(link->text(), typed);
    QTest::keyClick(link, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(link->text(), pasted);
}

// Pairs each box with the page it shows on; the thumbnail height box is on page 3.
void WindowInputTest::undoAfterAPasteKeepsTheTypingBeforeIt_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("page");

    QTest::newRow("image box") << "编辑框EX02_1" << 2;
    QTest::newRow("thumbnail box") << "编辑框EX05_2" << 2;
    QTest::newRow("link box") << "编辑框EX06_3" << 2;
    QTest::newRow("gap box") << "编辑框EX_间隙" << 2;
    QTest::newRow("slide count") << "组合框EX_轮播张数" << 2;
    QTest::newRow("arrow box") << "编辑框EX_左箭头" << 2;
    QTest::newRow("thumbnail height box") << "编辑框EX_缩略图高" << 3;
}

void WindowInputTest::undoAfterAPasteKeepsTheTypingBeforeIt()
{
    QFETCH(QString, box);
    QFETCH(int, page);

    showPage(page);
    QLineEdit* edit = editBox(box);
    QVERIFY(edit != nullptr);
    focus(box);
    // Ctrl+A then Delete empties the box, so the text checks below start from "".
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Typing after the paste must form its own undo step, separate from both the paste and the
    // typing before it.
    QTest::keyClicks(edit, QStringLiteral("z"));
    QCOMPARE(edit->text(), QStringLiteral("abcXYz"));

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("abcXY"));
    // For a name ending in _1 the undone text must also be the last address handed to fetched, so
    // undo previews like any other change.
    if (box.endsWith(QLatin1String("_1"))) {
        QCOMPARE(fixture->fetched.last(), QStringLiteral("abcXY"));
    }
    // The second undo removes only the paste, keeping "abc" typed before it.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("abc"));
}

void WindowInputTest::pasteWithoutTextChangesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("holds"); // what the clipboard holds: a picture, nothing, a text
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromMenu"); // the box's own menu, else Ctrl+V

    QTest::newRow("filled image box, a picture") << "编辑框EX02_1"
                                                 << "picture" << QString() << false;
    QTest::newRow("filled image box, nothing") << "编辑框EX02_1"
                                               << "nothing" << QString() << false;
    // A text made only of line breaks is treated like no text, since removing them leaves nothing.
    QTest::newRow("filled image box, only line breaks") << "编辑框EX02_1"
                                                        << "text"
                                                        << "\r\n\r\n"
                                                        << false;
    QTest::newRow("link box, a picture") << "编辑框EX03_3"
                                         << "picture" << QString() << false;
    QTest::newRow("link box, a line break, from the box's menu") << "编辑框EX03_3"
                                                                 << "text"
                                                                 << "\n"
                                                                 << true;
    QTest::newRow("gap box, a picture") << "编辑框EX_间隙"
                                        << "picture" << QString() << false;
    QTest::newRow("slide count, a picture") << "组合框EX_轮播张数"
                                            << "picture" << QString() << false;
}

void WindowInputTest::pasteWithoutTextChangesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, holds);
    QFETCH(QString, text);
    QFETCH(bool, fromMenu);

    const QString filled = QStringLiteral("http://a.example/slide.jpg");
    QLineEdit* edit = editBox(box);
    QVERIFY(edit != nullptr);
    // Set without key events, so this first fill is not part of what the paste may undo.
    edit->setText(filled);
    // A click into a filled image box selects its address and previews it; Ctrl+A selects
    // the whole text of any box.
    test::click(edit);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), filled);
    // The boxes with tags 19 and 20 are filled too, to check that a paste with no text leaves the
    // other boxes alone.
    QLineEdit* width = fixture->window()->boxByTag(19);
    QLineEdit* height = fixture->window()->boxByTag(20);
    width->setText(QStringLiteral("950"));
    height->setText(QStringLiteral("500"));
    // A copy taken after the click's preview, so any fetch the paste causes shows as a difference
    // below.
    const QStringList fetched = fixture->fetched;

    if (holds == QLatin1String("picture")) {
        // A 40×20 red image: a clipboard that holds a picture and no text.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
    } else if (holds == QLatin1String("nothing")) {
        QGuiApplication::clipboard()->clear();
    } else {
        QGuiApplication::clipboard()->setText(text);
    }
    // Checks the clipboard is in the intended state before pasting, so a platform that also puts
    // text for the image fails here, not at a later check.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    if (fromMenu) {
        pasteFromTheBoxMenu(edit);
    } else {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    // Text and selection both unchanged: the paste must not even drop the selection.
    QCOMPARE(edit->text(), filled);
    QCOMPARE(edit->selectedText(), filled);
    QCOMPARE(width->text(), QStringLiteral("950"));
    QCOMPARE(height->text(), QStringLiteral("500"));
    QCOMPARE(fixture->fetched, fetched);
}

void WindowInputTest::tabFollowsReadingOrder_data()
{
    QTest::addColumn<int>("page");
    // Each order starts at 编辑框EX01_1 and ends just before Tab wraps back to it.
    QTest::addColumn<QStringList>("order"); // from 编辑框EX01_1 round to it again

    const QStringList before = slideBoxes() + kSettingsBeforePage;
    // A radio group is a single Tab stop, so only 单选框EX_样式1 stands for the styles, as 单选框EX_左右轮播
    // does for the effects in kSettingsBeforePage.
    QTest::newRow("handles page") << 1 << before + QStringList{"单选框EX_样式1"} + kCommands;
    QTest::newRow("arrows page") << 2
                                 << before +
                                        QStringList{kShowArrows, "编辑框EX_箭头间距",
                                                    "编辑框EX_左箭头", "编辑框EX_右箭头"} +
                                        kCommands;
    QTest::newRow("thumbnails page")
        << 3
        << before + QStringList{"编辑框EX_缩略图高", "颜色选择器1", "编辑框EX_缩略图边宽"} +
               kCommands;
}

void WindowInputTest::tabFollowsReadingOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);

    showPage(page);
    focus(order.first());
    // Twice round: once focus has passed through a radio group, the next group must still
    // be reachable.
    const QStringList expected = order + order + QStringList{order.first()};
    QStringList visited{focusName()};
    for (qsizetype i = 1; i < expected.size(); ++i) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, expected);

    // Backtab is pressed order.size() times, going once round backwards to end at the starting
    // box.
    QStringList back{focusName()};
    for (qsizetype i = 1; i <= order.size(); ++i) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusName();
    }
    // From 编辑框EX01_1 the first Backtab goes to the last command, so back must be the first name
    // and then the order reversed, e.g. 33 entries for 32 names.
    QStringList reversed(order.crbegin(), order.crend());
    QCOMPARE(back, QStringList{order.first()} + reversed);
}

void WindowInputTest::tabEntersARadioGroupAtItsTickedButton()
{
    // 组合框EX_轮播张数 comes just before the effect group and 编辑框EX_间隙 just before the style group in
    // the handles page order.
    showPage(1);
    test::click(button(QStringLiteral("单选框EX_渐变切换")));
    test::click(button(QStringLiteral("单选框EX_样式5")));

    // Tab from the control before a group must land on the button ticked by the clicks above, not
    // on the group's first button.
    focus(QStringLiteral("组合框EX_轮播张数"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("单选框EX_渐变切换"));
    focus(QStringLiteral("编辑框EX_间隙"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("单选框EX_样式5"));

    // A clear ticks the first effect and style from code; Tab then enters at those.
    test::click(fixture->control(QStringLiteral("按钮EX_清空数据")));
    focus(QStringLiteral("组合框EX_轮播张数"));
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("单选框EX_左右轮播"));
    // 按钮EX_清空数据 is the first command, so Backtab from it goes back into the style group.
    focus(QStringLiteral("按钮EX_清空数据"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("单选框EX_样式1"));
}

// Creates the application object and runs every private slot, with each data row as its own run.
QTEST_MAIN(WindowInputTest)
#include "window_input_test.moc"
