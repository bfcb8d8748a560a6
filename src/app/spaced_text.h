// Several of the window's texts hold runs of blanks over which other controls lie. The
// controls here keep such a text exactly, but draw each run of blanks as wide as needed for
// the words to stay clear of the controls lying over them. (QFont's word spacing cannot do
// this: it widens a whole run of blanks once, and not at all after Chinese characters.)
#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QString>

#include "app/check_box.h"

namespace carousel {

// A horizontal stretch in pixels, [left, right).
struct Span {
    qreal left = 0;
    qreal right = 0;
};

// A label whose words stand clear of the controls lying over its blank runs.
class SpacedLabel : public QLabel {
    Q_OBJECT

public:
    explicit SpacedLabel(const QString& text, QWidget* parent = nullptr);

    // Where the words are drawn, in the label's own coordinates.
    QList<Span> wordSpans() const;

    // Places the words clear of `covers`, controls of the same window lying over the label.
    void fitAround(const QList<const QWidget*>& covers);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal textStart() const;

    QList<Span> m_fitted; // empty until fitted
};

// A check box whose words stand clear of the controls lying over its blank runs.
class SpacedCheckBox : public CheckBox {
    Q_OBJECT

public:
    explicit SpacedCheckBox(const QString& text, QWidget* parent = nullptr);

    QList<Span> wordSpans() const;
    void fitAround(const QList<const QWidget*>& covers);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal textStart() const;

    QList<Span> m_fitted; // empty until fitted
};

} // namespace carousel
