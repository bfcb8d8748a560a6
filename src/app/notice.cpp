/*
 * Shows notices in a modal information box with a fixed title and one relabelled Ok button.
 */
#include "app/notice.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace carousel {

QString notice_title()
{
    return QStringLiteral("温馨提示 :");
}

void present_notice(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Information, notice_title(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("noticeBox"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    // exec blocks until the box is closed.
    box.exec();
}

} // namespace carousel
