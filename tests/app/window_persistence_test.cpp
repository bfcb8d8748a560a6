// The save/restore button and the restore at start-up, against config.ini in the window's
// program folder.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/gbk_strings.h"
#include "app/picture_box.h"
#include "generator/carousel.h"
#include "settings/slides.h"
#include "text/gbk.h"
#include "window_fixture.h"

using namespace carousel;
using carousel::test::WindowFixture;

namespace {

// Caption shown while the next click saves; after a save that succeeds the button shows
// kRestoreCaption, and a click in that state restores and brings this caption back.
const QString kSaveCaption = QStringLiteral("保存数据");
const QString kRestoreCaption = QStringLiteral("提取记录");

// Image address for a row in a named round, so that a row written by one save can be told apart
// from the same row written by another; image(2, "first") ends in "/first/slide2.jpg".
QString image(int row, const QString& round)
{
    return QStringLiteral("https://img.example.com/%1/slide%2.jpg").arg(round).arg(row);
}

// Link for a row in a round; link(4, "second") ends in "?id=4&from=second".
QString link(int row, const QString& round)
{
    return QStringLiteral("https://shop.example.com/item.htm?id=%1&from=%2").arg(row).arg(round);
}

} // namespace

class WindowPersistenceTest : public QObject {
    Q_OBJECT

private:
    // Built in init and destroyed in cleanup, so each test function starts from a new fixture
    // rather than the window state of the test before.
    std::unique_ptr<WindowFixture> fixture;

    // Row boxes follow one numbering: row r keeps its image in tag 3r-2, its thumbnail in 3r-1 and
    // its link in 3r, so row 2 uses 4, 5 and 6 and the six rows cover tags 1 to 18.
    QLineEdit* box(int tag) const { return fixture->window()->boxByTag(tag); }
    QComboBox* countBox() const
    {
        return fixture->control<QComboBox>(QStringLiteral("组合框EX_轮播张数"));
    }
    QPushButton* saveButton() const
    {
        return fixture->control<QPushButton>(QStringLiteral("按钮EX_保存数据"));
    }
    // config.ini in the fixture's program folder, read back through the settings functions, not as
    // raw text.
    std::filesystem::path settings() const { return settings_file(fixture->programDir()); }
    // Clears the editor first so that the keys typed replace the current count instead of being
    // added to it.
    void typeCount(const QString& count)
    {
        countBox()->lineEdit()->clear();
        QTest::keyClicks(countBox(), count);
    }
    // Fills all six rows whatever the count says, so a test can see which rows a save wrote and
    // which boxes a restore overwrote; thumbnails do not depend on the round.
    void fillRows(const QString& round)
    {
        for (int row = 1; row <= 6; ++row) {
            box(3 * row - 2)->setText(image(row, round));
            box(3 * row - 1)->setText(QStringLiteral("thumbnail %1").arg(row));
            box(3 * row)->setText(link(row, round));
        }
    }
    // Decodes the whole file from GBK so tests can search for key names as text, which proves a
    // key is absent, something read_saved_row alone cannot show.
    QString savedKeys() const
    {
        return QString::fromUtf8(
            from_gbk(test::readFile(fixture->path("config.ini")).toStdString()));
    }

private slots:
    void init()
    {
        fixture = std::make_unique<WindowFixture>();
        fixture->start();
    }
    void cleanup() { fixture.reset(); }

    void firstStartRestoresNothingAndCreatesNoFile();
    void savingFewerRowsKeepsTheOlderRowsAndRestoreLeavesTheirBoxes();
    void countTextsSaveAndRestoreTheirWholeRows_data();
    void countTextsSaveAndRestoreTheirWholeRows();
    void saveBelowTwoSlidesIsRefused_data();
    void saveBelowTwoSlidesIsRefused();
    void failedSaveShowsTheNoticeAndKeepsTheCaption();
    void startUpRestoresTheSavedSlidesWithoutDownloading();
    void restoreEmptiesTheBoxOfAMissingKey();
    void restoreLeavesEverythingElse();
};

// Before any save the count, the 20 boxes and the notices are empty, and start-up writes no file.
void WindowPersistenceTest::firstStartRestoresNothingAndCreatesNoFile()
{
    QCOMPARE(countBox()->currentText(), QString());
    QCOMPARE(saveButton()->text(), kSaveCaption);
    for (int tag = 1; tag <= 20; ++tag) {
        QCOMPARE(box(tag)->text(), QString());
    }
    QVERIFY(!QFileInfo::exists(fixture->path(QStringLiteral("config.ini"))));
    QVERIFY(fixture->notices.isEmpty());
}

void WindowPersistenceTest::savingFewerRowsKeepsTheOlderRowsAndRestoreLeavesTheirBoxes()
{
    typeCount(QStringLiteral("5"));
    fillRows(QStringLiteral("first"));
    test::click(saveButton());
    QCOMPARE(saveButton()->text(), kRestoreCaption);
    test::click(saveButton()); // restores, and the next click saves again
    QCOMPARE(saveButton()->text(), kSaveCaption);

    // Second round saves only three rows over a file that already holds five.
    typeCount(QStringLiteral("3"));
    fillRows(QStringLiteral("second"));
    test::click(saveButton());
    QCOMPARE(saveButton()->text(), kRestoreCaption);
    QVERIFY(fixture->notices.isEmpty());

    // The count becomes 3, yet rows 4 and 5 of the first round stay in the file: a save writes
    // only the rows its count covers and removes none.
    QCOMPARE(read_saved_count(settings()), Text("3"));
    for (int row = 1; row <= 5; ++row) {
        const QString round = row <= 3 ? QStringLiteral("second") : QStringLiteral("first");
        const SavedRow saved = read_saved_row(settings(), row);
        QCOMPARE(test::text(saved.image), image(row, round));
        QCOMPARE(test::text(saved.link), link(row, round));
    }
    // Row 6 was never covered, as both counts stayed below six.
    QVERIFY(!savedKeys().contains(QStringLiteral("图片地址6")));

    // Every row box gets text of its own, so the check below shows exactly which ones the restore
    // replaced.
    for (int tag = 1; tag <= 18; ++tag) {
        box(tag)->setText(QStringLiteral("typed %1").arg(tag));
    }
    // The last save left the restore caption, so this click restores.
    test::click(saveButton());
    QCOMPARE(saveButton()->text(), kSaveCaption);
    QCOMPARE(countBox()->currentText(), QStringLiteral("3"));
    // Restore writes image and link of rows 1 to 3 only, the saved count; thumbnails are never
    // restored, and rows 4 and 5 keep the typed text although the file still holds them.
    for (int row = 1; row <= 6; ++row) {
        const bool restored = row <= 3;
        QCOMPARE(box(3 * row - 2)->text(), restored ? image(row, QStringLiteral("second"))
                                                    : QStringLiteral("typed %1").arg(3 * row - 2));
        QCOMPARE(box(3 * row - 1)->text(), QStringLiteral("typed %1").arg(3 * row - 1));
        QCOMPARE(box(3 * row)->text(), restored ? link(row, QStringLiteral("second"))
                                                : QStringLiteral("typed %1").arg(3 * row));
    }
}

// Each row pairs a typed count with the number of rows a save must write and a restore must read
// back.
void WindowPersistenceTest::countTextsSaveAndRestoreTheirWholeRows_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("rows");
    // A fraction drops to the whole number below: 3.7 covers rows 1 to 3.
    QTest::newRow("3.7 covers three rows") << "3.7" << 3;
    QTest::newRow("1.99999995 is two, as generation takes it") << "1.99999995" << 2;
    QTest::newRow("5.99999995 is six, as generation takes it") << "5.99999995" << 6;
    QTest::newRow("6") << "6" << 6;
    // No more than six rows are written, however high the count.
    QTest::newRow("9 covers the six rows there are") << "9" << 6;
}

void WindowPersistenceTest::countTextsSaveAndRestoreTheirWholeRows()
{
    QFETCH(QString, count);
    QFETCH(int, rows);
    typeCount(count);
    fillRows(QStringLiteral("saved"));
    test::click(saveButton());
    QVERIFY(fixture->notices.isEmpty());
    QCOMPARE(saveButton()->text(), kRestoreCaption);

    // The count is stored exactly as typed, "3.7" and not 3.
    QCOMPARE(test::text(read_saved_count(settings())), count);
    const QString keys = savedKeys();
    for (int row = 1; row <= 6; ++row) {
        // The '=' ends the key name, so the test checks a whole key rather than a prefix of a
        // longer one.
        QCOMPARE(keys.contains(QStringLiteral("图片地址%1=").arg(row)), row <= rows);
        QCOMPARE(keys.contains(QStringLiteral("链接地址%1=").arg(row)), row <= rows);
    }

    for (int tag = 1; tag <= 18; ++tag) {
        box(tag)->setText(QStringLiteral("untouched"));
    }
    // Emptied, so that the restore has to put the saved count text back itself.
    countBox()->setEditText(QString());
    test::click(saveButton());
    QCOMPARE(countBox()->currentText(), count);
    for (int row = 1; row <= 6; ++row) {
        const bool restored = row <= rows;
        QCOMPARE(box(3 * row - 2)->text(),
                 restored ? image(row, QStringLiteral("saved")) : QStringLiteral("untouched"));
        QCOMPARE(box(3 * row)->text(),
                 restored ? link(row, QStringLiteral("saved")) : QStringLiteral("untouched"));
    }
}

// Counts below two, each of which must be refused before anything is written.
void WindowPersistenceTest::saveBelowTwoSlidesIsRefused_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("empty") << "";
    QTest::newRow("0") << "0";
    QTest::newRow("1") << "1";
    // 1.9 is refused even though 1.99999995 saves as two in the table above.
    QTest::newRow("1.9") << "1.9";
}

void WindowPersistenceTest::saveBelowTwoSlidesIsRefused()
{
    QFETCH(QString, count);
    typeCount(count);
    fillRows(QStringLiteral("refused"));
    test::click(saveButton());
    // Exactly one notice, the count notice, and the caption and missing file show nothing was
    // saved.
    QCOMPARE(fixture->notices, QStringList{test::text(count_notice())});
    QCOMPARE(saveButton()->text(), kSaveCaption);
    QVERIFY(!QFileInfo::exists(fixture->path(QStringLiteral("config.ini"))));
}

void WindowPersistenceTest::failedSaveShowsTheNoticeAndKeepsTheCaption()
{
    // A folder where the file should be: no write can replace it.
    QVERIFY(QDir().mkdir(fixture->path(QStringLiteral("config.ini"))));
    // Two is the smallest count that passes the check, so only the write can fail here.
    typeCount(QStringLiteral("2"));
    fillRows(QStringLiteral("lost"));
    test::click(saveButton());
    // A failed write shows its own notice and keeps the save caption, so the next click tries to
    // save again.
    QCOMPARE(fixture->notices, QStringList{test::text(save_failed_notice())});
    QCOMPARE(saveButton()->text(), kSaveCaption);
    // The folder in the file's place survives the attempt.
    QVERIFY(QFileInfo(fixture->path(QStringLiteral("config.ini"))).isDir());
}

void WindowPersistenceTest::startUpRestoresTheSavedSlidesWithoutDownloading()
{
    typeCount(QStringLiteral("2"));
    fillRows(QStringLiteral("kept"));
    test::click(saveButton());
    // Saving itself fetches no image.
    QVERIFY(fixture->fetched.isEmpty());

    // A second start reads the config.ini the save left in the program folder.
    fixture->start();
    QCOMPARE(countBox()->currentText(), QStringLiteral("2"));
    // A restore at start-up leaves the save caption.
    QCOMPARE(saveButton()->text(), kSaveCaption);
    for (int row = 1; row <= 2; ++row) {
        QCOMPARE(box(3 * row - 2)->text(), image(row, QStringLiteral("kept")));
        // Thumbnails are not part of the saved rows, so they come back empty.
        QCOMPARE(box(3 * row - 1)->text(), QString());
        QCOMPARE(box(3 * row)->text(), link(row, QStringLiteral("kept")));
    }
    // Tag 7 is row 3's image, beyond the saved count of 2; tags 19 and 20 stay empty because
    // restored addresses are not previewed.
    QCOMPARE(box(7)->text(), QString());
    QCOMPARE(box(19)->text(), QString());
    QCOMPARE(box(20)->text(), QString());
    // The picture box stays animated and no fetch happens although image addresses were restored.
    QVERIFY(fixture->control<PictureBox>(QStringLiteral("图片框EX1"))->isAnimated());
    QVERIFY(fixture->fetched.isEmpty());
    QVERIFY(fixture->notices.isEmpty());
}

void WindowPersistenceTest::restoreEmptiesTheBoxOfAMissingKey()
{
    // The file is written by hand between a discard and a new start, so the next start reads
    // exactly these bytes.
    fixture->discard();
    // Count 4 but only image 4 and link 1 are present; the values show that blanks around a value
    // are trimmed and surrounding quotes dropped.
    const std::string content = to_gbk("[全屏轮播]\r\n轮播张数=4\r\n"
                                       "图片地址4=  /img/4.jpg  \r\n"
                                       "链接地址1=\"/item.htm?a=1&b=2\"\r\n");
    QVERIFY(test::writeFile(fixture->path(QStringLiteral("config.ini")),
                            QByteArray::fromStdString(content)));
    fixture->start();
    QCOMPARE(countBox()->currentText(), QStringLiteral("4"));
    // Image 1 and link 4 have no key, so their boxes end empty instead of keeping text.
    QCOMPARE(box(1)->text(), QString());
    QCOMPARE(box(3)->text(), QStringLiteral("/item.htm?a=1&b=2"));
    QCOMPARE(box(10)->text(), QStringLiteral("/img/4.jpg"));
    QCOMPARE(box(12)->text(), QString());
}

void WindowPersistenceTest::restoreLeavesEverythingElse()
{
    typeCount(QStringLiteral("2"));
    fillRows(QStringLiteral("saved"));
    test::click(saveButton());
    // Size boxes, interval box and a thumbnail hold values the restore must not touch.
    box(19)->setText(QStringLiteral("950"));
    box(20)->setText(QStringLiteral("500"));
    auto* interval = fixture->control<QLineEdit>(QStringLiteral("编辑框EX_轮播时间"));
    interval->setText(QStringLiteral("8"));
    // Bytes kept to prove a restore writes nothing to the file.
    const QByteArray file = test::readFile(fixture->path(QStringLiteral("config.ini")));

    // The earlier save left the restore caption, so this click restores.
    test::click(saveButton());

    QCOMPARE(box(19)->text(), QStringLiteral("950"));
    QCOMPARE(box(20)->text(), QStringLiteral("500"));
    QCOMPARE(interval->text(), QStringLiteral("8"));
    QCOMPARE(box(2)->text(), QStringLiteral("thumbnail 1"));
    QCOMPARE(test::readFile(fixture->path(QStringLiteral("config.ini"))), file);
    QVERIFY(fixture->fetched.isEmpty());
}

QTEST_MAIN(WindowPersistenceTest)
#include "window_persistence_test.moc"
