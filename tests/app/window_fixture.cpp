/*
 * Starts each window test's MainWindow in a temporary program folder of its own, with a fetcher
 * and a notice presenter that record into the public lists instead of fetching or showing boxes.
 * The window is held by a QPointer, so a window that deleted itself on close reads as null. The
 * free functions drive controls the way a user does and read and write the folder's files.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "app/gbk_strings.h"

namespace carousel::test {

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture()
{
    // Runs before m_dir is destroyed, so the window goes before its folder.
    discard();
}

std::filesystem::path WindowFixture::programDir() const
{
    return std::filesystem::path(QFile::encodeName(m_dir.path()).toStdString());
}

QString WindowFixture::path(const QString& relative) const
{
    return m_dir.filePath(relative);
}

MainWindow* WindowFixture::start(Fetcher fetch, bool realNotices)
{
    discard();
    if (!fetch) {
        // Records each address as window text and answers with an empty string.
        fetch = [this](std::string_view address) {
            fetched.append(qstring_from_gbk(address));
            return std::string();
        };
    }
    m_window = new MainWindow(programDir(), std::move(fetch));
    if (!realNotices) {
        m_window->setNoticePresenter(
            [this](QWidget*, const QString& notice) { notices.append(notice); });
    }
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window)) {
        qWarning("the window was not exposed");
    }
    return m_window;
}

void WindowFixture::discard()
{
    // Deleting through a null QPointer does nothing, which covers a window that already closed
    // itself.
    delete m_window.data();
}

void click(QWidget* control)
{
    QPoint where = control->rect().center();
    // Check boxes and radio buttons are hit 7 pixels from the left, on the indicator rather than
    // the label.
    if (qobject_cast<QCheckBox*>(control) != nullptr ||
        qobject_cast<QRadioButton*>(control) != nullptr) {
        where = QPoint(7, control->height() / 2);
    }
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, where);
}

void pasteOver(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QString text(const std::string& gbk)
{
    return qstring_from_gbk(gbk);
}

int jpegSideOverAllocationLimit()
{
    constexpr qint64 kBytesPerPixel = 4;
    constexpr int kSmallestScale = 8;
    constexpr int kWidestJpeg = 65500;
    // allocationLimit is in megabytes; at 128 that is 134217728 bytes, 33554432 pixels, a root of
    // about 5792.6, rounded up to 5793 plus 1 gives 5794, times 8 is 46352, within 65500.
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    const auto eighth = static_cast<int>(std::ceil(std::sqrt(double(limit / kBytesPerPixel)))) + 1;
    const int side = eighth * kSmallestScale;
    return side <= kWidestJpeg ? side : 0;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace carousel::test
