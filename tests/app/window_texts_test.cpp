// What the window says beyond its own captions: Qt's dialogs and menus in Chinese and in the
// window's font once the application is prepared as the program prepares it, and a name for
// every control that a screen reader can tell apart.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/application.h"
#include "app/picture_box.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;

namespace {

// Returns the name a screen reader would speak, or an empty string when Qt has no accessibility
// interface for the widget, so a missing interface fails the emptiness check instead of
// dereferencing null.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// The controls a user can reach or that show something of their own: what a screen reader
// must be able to name. A combo box's own line edit speaks for the box.
QList<QWidget*> namedControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A widget whose parent is a combo box, such as the box's own line edit, is skipped
        // because the box itself is checked.
        const bool comboPart = qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr;
        // Buttons, line edits, combo boxes and picture boxes count as controls; labels and
        // containers do not.
        const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                             qobject_cast<QLineEdit*>(widget) != nullptr ||
                             qobject_cast<QComboBox*>(widget) != nullptr ||
                             qobject_cast<PictureBox*>(widget) != nullptr;
        // findChildren also returns child top-level widgets such as popups; isWindow keeps them
        // out of the list.
        if (control && !comboPart && !widget->isWindow()) {
            controls << widget;
        }
    }
    return controls;
}

// Everything a dialog or menu shows as text: its actions, buttons and labels.
QStringList shownTexts(QWidget* window)
{
    QStringList texts;
    // Actions give a menu's entries, buttons give a dialog's buttons and labels give its captions.
    for (QAction* action : window->findChildren<QAction*>()) {
        texts << action->text();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        texts << label->text();
    }
    // Separators and icon-only items give empty texts; dropping them means an empty result shows
    // that nothing readable was found.
    texts.removeAll(QString());
    return texts;
}

} // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> fixture;

private slots:
    void initTestCase()
    {
        // Whatever the machine's language, the program's start makes Qt speak Chinese.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The default locale is set to English first, so Chinese texts can only come from this
        // call. It changes the whole application, so it runs once for all tests.
        prepare_application(*qApp);
    }
    void init()
    {
        // Every test gets a fresh window. Clicks sent to the window handle and the active popup
        // both need it shown, hence the wait for exposure.
        fixture = std::make_unique<WindowFixture>();
        fixture->start();
        fixture->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(fixture->window()));
    }
    void cleanup() { fixture.reset(); }

    void editBoxMenuIsChineseInTheWindowFont();
    void colourDialogIsChineseInTheWindowFont();
    void everyControlHasAnAccessibleNameOfItsOwn();
    void accessibleNamesComeFromLabelAndRow_data();
    void accessibleNamesComeFromLabelAndRow();
};

void WindowTextsTest::editBoxMenuIsChineseInTheWindowFont()
{
    QLineEdit* link = fixture->window()->boxByTag(3);
    link->setText(QStringLiteral("https://shop.example.com/"));
    QStringList texts;
    QString family;
    // The right click opens the context menu in its own event loop. This zero-delay timer runs
    // inside that loop, reads the open popup and closes it, so the click can return.
    QTimer::singleShot(0, this, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            texts = shownTexts(menu);
            family = menu->fontInfo().family();
            menu->close();
        }
    });
    // The click goes to the window's handle rather than to the line edit, so the edit's centre is
    // mapped into window coordinates.
    const QPoint where = link->mapTo(fixture->window(), link->rect().center());
    QTest::mouseClick(fixture->window()->windowHandle(), Qt::RightButton, Qt::NoModifier, where);
    // The texts are filled by the timer, so this polls until the menu has been read.
    QTRY_VERIFY(!texts.isEmpty());

    // Exactly one match means the entry appears once, in Chinese.
    QVERIFY2(texts.filter(QStringLiteral("全选")).size() == 1, qPrintable(texts.join('|')));
    QVERIFY2(texts.filter(QStringLiteral("粘贴")).size() == 1, qPrintable(texts.join('|')));
    QVERIFY2(texts.filter(QStringLiteral("Select All")).isEmpty(), qPrintable(texts.join('|')));
    QCOMPARE(family, QStringLiteral("WenQuanYi Micro Hei"));
}

void WindowTextsTest::colourDialogIsChineseInTheWindowFont()
{
    // The colour picker only appears on the thumbnails page, so that page is chosen first.
    test::click(fixture->control(QStringLiteral("选择框EX_缩略图式")));
    QWidget* picker = fixture->control(QStringLiteral("颜色选择器1"));
    QVERIFY(picker->isVisible());

    QStringList texts;
    QString family;
    // The colour dialog is modal. The timer reads it from inside its loop and rejects it, which
    // lets the click below return.
    QTimer::singleShot(0, this, [&] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            texts = shownTexts(dialog);
            family = dialog->fontInfo().family();
            dialog->reject();
        }
    });
    test::click(picker);
    // This is checked without waiting, because the dialog must already have been opened and closed
    // before the click returned.
    QVERIFY(!texts.isEmpty());

    const QString all = texts.join('|');
    for (const char* chinese : {"基本颜色", "确定", "取消"}) {
        QVERIFY2(all.contains(QString::fromUtf8(chinese)), qPrintable(all));
    }
    for (const char* english : {"Basic colors", "Pick Screen Color", "Cancel"}) {
        QVERIFY2(!all.contains(QString::fromUtf8(english)), qPrintable(all));
    }
    QCOMPARE(family, QStringLiteral("WenQuanYi Micro Hei"));
}

void WindowTextsTest::everyControlHasAnAccessibleNameOfItsOwn()
{
    QHash<QString, QString> owners; // name -> objectName of the control that has it
    const QList<QWidget*> controls = namedControls(fixture->window());
    // Requiring more controls than the tagged boxes keeps an empty or partial search from passing
    // with nothing checked.
    QVERIFY(controls.size() > MainWindow::kTaggedBoxes);
    for (QWidget* control : controls) {
        // The object name and class together identify even a control with no object name in a
        // failure message.
        const QString id = control->objectName() + QLatin1Char(' ') +
                           QString::fromLatin1(control->metaObject()->className());
        // A name of blanks alone counts as empty.
        const QString name = accessibleName(control).trimmed();
        QVERIFY2(!name.isEmpty(), qPrintable(id + QStringLiteral(" has no accessible name")));
        // If two controls share a name, a screen reader user cannot tell them apart. The message
        // names both owners.
        QVERIFY2(
            !owners.contains(name),
            qPrintable(
                QStringLiteral("%1 and %2 are both \"%3\"").arg(owners.value(name), id, name)));
        owners.insert(name, id);
    }
}

void WindowTextsTest::accessibleNamesComeFromLabelAndRow_data()
{
    // Each row pairs a control's object name with the full name it must report, built from its row
    // and its label's text.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    QTest::newRow("row 1 image") << "编辑框EX01_1"
                                 << "第1行 轮播图片地址";
    QTest::newRow("row 3 thumbnail") << "编辑框EX03_2"
                                     << "第3行 缩略图地址（可不填）";
    QTest::newRow("row 6 link") << "编辑框EX06_3"
                                << "第6行 点击图片链接地址";
    QTest::newRow("slide width") << "编辑框EX_轮播图宽度"
                                 << "轮播图宽度（PX）";
    QTest::newRow("effect") << "单选框EX_无特效"
                            << "轮播特效：无特效";
    QTest::newRow("handle style") << "单选框EX_样式2"
                                  << "控制柄样式二";
    QTest::newRow("arrow spacing") << "编辑框EX_箭头间距"
                                   << "箭头间距（PX）";
    QTest::newRow("colour picker") << "颜色选择器1"
                                   << "缩略图边框色";
    QTest::newRow("border width") << "编辑框EX_缩略图边宽"
                                  << "缩略图边框大小（PX）";
    QTest::newRow("title bar menu button") << "menuButton"
                                           << "菜单";
    QTest::newRow("generate button") << "按钮EX_生成代码"
                                     << "生成并复制代码";
}

void WindowTextsTest::accessibleNamesComeFromLabelAndRow()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* widget = fixture->control(control);
    // The control is checked before use, since an unknown object name would otherwise be
    // dereferenced.
    QVERIFY(widget != nullptr);
    QCOMPARE(accessibleName(widget), name);
}

QTEST_MAIN(WindowTextsTest)
#include "window_texts_test.moc"
