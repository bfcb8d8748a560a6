// What every window test needs: a program folder of its own, a window started in it, the
// notices it showed and the addresses it fetched, and the controls by their names.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "preview/preview_files.h"

namespace carousel::test {

class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // The program folder: config.ini and images/ live here.
    std::filesystem::path programDir() const;
    QString path(const QString& relative) const;

    // Starts a window in the program folder and shows it; a window started before is closed
    // first. Notices are recorded instead of shown, unless `realNotices`. With no `fetch`,
    // addresses are recorded and fetch nothing.
    MainWindow* start(Fetcher fetch = {}, bool realNotices = false);
    MainWindow* window() const { return m_window.data(); }

    // Deletes the window if it still lives.
    void discard();

    template <typename T = QWidget>
    T* control(const QString& objectName) const
    {
        return m_window ? m_window->findChild<T*>(objectName) : nullptr;
    }

    QStringList notices;
    QStringList fetched;

private:
    QTemporaryDir m_dir;
    QPointer<MainWindow> m_window;
};

// A left click where a user clicks the control: on the indicator of a check box or radio
// button, in the middle of anything else.
void click(QWidget* control);

// Pastes `text` over the whole of `box` by the keyboard, as one edit of the user.
void pasteOver(QLineEdit* box, const QString& text);

// The window text of a GBK text.
QString text(const std::string& gbk);

// The side of a square JPEG that Qt refuses to decode even at libjpeg's smallest scale, an
// eighth, under its allocation limit; 0 when no JPEG can be that large.
int jpegSideOverAllocationLimit();

// Writes `bytes` to `path`, replacing the file.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

} // namespace carousel::test
