// Starts the carousel code generator: one window, living until the user closes it.
#include <QApplication>
#include <QFile>
#include <filesystem>

#include "app/application.h"
#include "app/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    carousel::prepare_application(app);
    // config.ini and the preview folder live beside the program.
    const std::filesystem::path programDir(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    auto* window = new carousel::MainWindow(programDir);
    window->show();
    return QApplication::exec();
}
