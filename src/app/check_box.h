// A check box that takes a click anywhere in its rectangle, as the boxes of a Windows dialog
// do; Qt's own only takes clicks on its indicator and caption.
#pragma once

#include <QCheckBox>

namespace carousel {

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override;
};

} // namespace carousel
