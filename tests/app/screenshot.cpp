// Draws the window as it opens on a first start (fresh program folder) into a PNG file.
// usage: carousel_screenshot OUTPUT.png [PAGE]   PAGE 1, 2 or 3 clicks that navigation style
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "app/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    carousel::prepare_application(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: carousel_screenshot OUTPUT.png [PAGE]\n");
        return 2;
    }
    QTemporaryDir programDir;
    auto* window = new carousel::MainWindow(
        std::filesystem::path(QFile::encodeName(programDir.path()).toStdString()),
        [](std::string_view) { return std::string(); });
    window->show();
    if (argc > 2) {
        const QString page = QString::fromLocal8Bit(argv[2]);
        const char* boxes[] = {"选择框EX_控制柄式", "选择框EX_左右箭头式", "选择框EX_缩略图式"};
        const int index = page.toInt() - 1;
        if (index >= 0 && index < 3) {
            auto* box = window->findChild<QCheckBox*>(QString::fromUtf8(boxes[index]));
            box->click();
        }
    }
    // Lets the window settle: polish, layout and the first frame of the placeholder.
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    const bool saved = window->grab().save(QString::fromLocal8Bit(argv[1]), "PNG");
    delete window;
    return saved ? 0 : 1;
}
