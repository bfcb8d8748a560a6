// Several of the window's texts hold runs of blanks over which other controls lie. The
// controls here keep such a text exactly, but draw its blanks as wide as needed for the
// words to stay clear of the controls lying over them. (QFont's word spacing cannot do this:
// it widens a whole run of blanks once, and not at all after Chinese characters.)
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
// `font` from x = `start`, each blank `blankWidth` wide.
QList<Span> word_spans(const QFont& font, const QString& text, qreal start, qreal blankWidth);

// The blank width with which the words of `text` drawn in `font` from `start` stay clear of
// every span of `covers` and within [`start`, `end`) by the widest margin; of equally good
// widths, the one nearest the font's own blank.
qreal fitting_blank_width(const QFont& font, const QString& text, qreal start, qreal end,
                          const QList<Span>& covers);

// A label that draws its blanks a chosen width.
class SpacedLabel : public QLabel {
    Q_OBJECT

public:
    explicit SpacedLabel(const QString& text, QWidget* parent = nullptr);

    // Where the text starts, in the label's own coordinates.
    qreal textStart() const;
    qreal blankWidth() const { return m_blankWidth; }

    // Widens or narrows the blanks so that the words stay clear of `covers`, controls of the
    // same window lying over the label.
    void fitAround(const QList<const QWidget*>& covers);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_blankWidth = -1;
};

// A check box whose text draws its blanks a chosen width.
class SpacedCheckBox : public CheckBox {
    Q_OBJECT

public:
    explicit SpacedCheckBox(const QString& text, QWidget* parent = nullptr);

    qreal textStart() const;
    qreal blankWidth() const { return m_blankWidth; }
    void fitAround(const QList<const QWidget*>& covers);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_blankWidth = -1;
};

} // namespace carousel
