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

// The spans of the visible words (runs of characters other than blanks) of `text` drawn in
// `font` from x = `start` with the font's own blank width.
QList<Span> word_spans(const QFont& font, const QString& text, qreal start);

// The spans of the words of `text` drawn in `font` from `start`, clear of `covers` (the
// controls lying over the text's longest blank runs, one run each, left to right) and ending
// by `end`. Every word keeps one clearance from the covers beside it, the widest that fits up
// to a few pixels, and the words after a cover stand just that far after it, so that a unit
// such as "PX" reads with its box. A blank run that no control lies over keeps the font's
// blank width, narrowed down to half of it where the clearance needs the room.
QList<Span> fitted_word_spans(const QFont& font, const QString& text, qreal start, qreal end,
                              QList<Span> covers);

// A label whose words stand clear of the controls lying over its blank runs.
class SpacedLabel : public QLabel {
    Q_OBJECT

public:
    explicit SpacedLabel(const QString& text, QWidget* parent = nullptr);

    // Where the text starts, in the label's own coordinates.
    qreal textStart() const;

    // Where the words are drawn, in the label's own coordinates.
    QList<Span> wordSpans() const;

    // Places the words clear of `covers`, controls of the same window lying over the label.
    void fitAround(const QList<const QWidget*>& covers);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Span> m_fitted; // empty until fitted
};

// A check box whose words stand clear of the controls lying over its blank runs.
class SpacedCheckBox : public CheckBox {
    Q_OBJECT

public:
    explicit SpacedCheckBox(const QString& text, QWidget* parent = nullptr);

    qreal textStart() const;
    QList<Span> wordSpans() const;
    void fitAround(const QList<const QWidget*>& covers);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Span> m_fitted; // empty until fitted
};

} // namespace carousel
