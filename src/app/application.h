// What the program sets up for the whole application before its window opens.
#pragma once

#include <QFont>

class QApplication;

namespace carousel {

// The font of the window and of everything it opens.
QFont window_font();

// Qt's own texts (dialogs, context menus) in Chinese, whatever the system's language, and the
// window's font for the dialogs, menus and tool tips that Qt opens on its own. When Qt's
// Chinese translations are not installed its texts stay in English.
void prepare_application(QApplication& app);

} // namespace carousel
