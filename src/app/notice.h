// The program's one message box.
#pragma once

class QString;
class QWidget;

namespace carousel {

// The title every notice box carries.
QString notice_title();

// Shows `text` in a modal box over `parent`, titled notice_title(), with one confirming
// button, and returns when the user has confirmed it.
void present_notice(QWidget* parent, const QString& text);

} // namespace carousel
