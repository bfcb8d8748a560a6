// A small button that shows a colour and lets the user pick another in QColorDialog.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <cstdint>

namespace carousel {

class ColourPicker : public QAbstractButton {
    Q_OBJECT

public:
    explicit ColourPicker(QColor colour, QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(QColor colour);

    // The colour laid out as 0x00BBGGRR, red in the low byte.
    std::uint32_t colourValue() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pick();

    QColor m_colour;
};

} // namespace carousel
