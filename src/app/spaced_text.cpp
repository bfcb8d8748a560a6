#include "app/spaced_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace carousel {

namespace {

constexpr QChar kBlank = QLatin1Char(' ');

// The clearance a word keeps from a cover beside it is the widest that fits, but no wider:
// a unit after a box must still read as the box's.
constexpr qreal kMostClearance = 6.0;
constexpr qreal kClearanceStep = 0.25;
// How far a blank run that no control lies over may be narrowed, as a share of the font's
// own blank width.
constexpr qreal kNarrowestBlank = 0.5;

// A word of a text and the number of blanks in front of it.
struct Word {
    qsizetype blanksBefore = 0;
    QString text;
};

QList<Word> split_words(const QString& text)
{
    QList<Word> words;
    qsizetype blanks = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == kBlank) {
            ++blanks;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end) != kBlank) {
            ++end;
        }
        words.append({blanks, text.mid(i, end - i)});
        blanks = 0;
        i = end;
    }
    return words;
}

qreal own_blank(const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(kBlank);
}

// Words that keep together between two covers, from `first` up to `last`, both included.
struct Group {
    qsizetype first = 0;
    qsizetype last = 0;
};

// The words between the covers: the k covers lie over the k longest blank runs between words
// (the earlier run of two equally long ones), so the text splits into k + 1 groups.
QList<Group> groups_between(const QList<Word>& words, qsizetype covers)
{
    QList<qsizetype> runs; // index of the word after each run between words
    for (qsizetype i = 1; i < words.size(); ++i) {
        runs.append(i);
    }
    std::stable_sort(runs.begin(), runs.end(), [&](qsizetype a, qsizetype b) {
        return words.at(a).blanksBefore > words.at(b).blanksBefore;
    });
    runs.resize(std::min(covers, runs.size()));
    std::sort(runs.begin(), runs.end());

    QList<Group> groups;
    qsizetype first = 0;
    for (const qsizetype next : runs) {
        groups.append({first, next - 1});
        first = next;
    }
    groups.append({first, words.size() - 1});
    return groups;
}

qreal words_width(const QFontMetricsF& metrics, const QList<Word>& words, const Group& group)
{
    qreal width = 0;
    for (qsizetype i = group.first; i <= group.last; ++i) {
        width += metrics.horizontalAdvance(words.at(i).text);
    }
    return width;
}

// The blanks between the words of `group`, not those in front of it.
qreal blanks_within(const QList<Word>& words, const Group& group)
{
    qreal blanks = 0;
    for (qsizetype i = group.first + 1; i <= group.last; ++i) {
        blanks += qreal(words.at(i).blanksBefore);
    }
    return blanks;
}

// Appends the spans of `group`'s words laid out from `left` with blanks `blank` wide.
void lay_out(const QFontMetricsF& metrics, const QList<Word>& words, const Group& group, qreal left,
             qreal blank, QList<Span>& spans)
{
    qreal x = left;
    for (qsizetype i = group.first; i <= group.last; ++i) {
        if (i > group.first) {
            x += qreal(words.at(i).blanksBefore) * blank;
        }
        const qreal width = metrics.horizontalAdvance(words.at(i).text);
        spans.append({x, x + width});
        x += width;
    }
}

QList<Span> cover_spans(const QWidget* widget, const QList<const QWidget*>& covers)
{
    QList<Span> spans;
    const QWidget* top = widget->window();
    for (const QWidget* cover : covers) {
        const QPoint corner = widget->mapFrom(top, cover->mapTo(top, QPoint(0, 0)));
        spans.append({qreal(corner.x()), qreal(corner.x() + cover->width())});
    }
    return spans;
}

// Draws `text`'s words at `spans`, vertically centred in `area`.
void draw_spaced(QPainter& painter, const QFont& font, const QString& text,
                 const QList<Span>& spans, const QRectF& area, const QColor& colour)
{
    const QFontMetricsF metrics(font);
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter.setFont(font);
    painter.setPen(colour);
    const QList<Word> words = split_words(text);
    for (qsizetype i = 0; i < words.size() && i < spans.size(); ++i) {
        painter.drawText(QPointF(spans.at(i).left, baseline), words.at(i).text);
    }
}

// The spans of the visible words (runs of characters other than blanks) of `text` drawn in
// `font` from x = `start` with the font's own blank width.
QList<Span> word_spans(const QFont& font, const QString& text, qreal start)
{
    const QFontMetricsF metrics(font);
    const qreal blank = own_blank(font);
    QList<Span> spans;
    qreal x = start;
    for (const Word& word : split_words(text)) {
        x += qreal(word.blanksBefore) * blank;
        const qreal width = metrics.horizontalAdvance(word.text);
        spans.append({x, x + width});
        x += width;
    }
    return spans;
}

// The spans of the words of `text` drawn in `font` from `start`, clear of `covers` (the
// controls lying over the text's longest blank runs, one run each, left to right) and ending
// by `end`. Every word keeps one clearance from the covers beside it, the widest that fits up
// to a few pixels, and the words after a cover stand just that far after it, so that a unit
// such as "PX" reads with its box. A blank run that no control lies over keeps the font's
// blank width, narrowed down to half of it where the clearance needs the room.
QList<Span> fitted_word_spans(const QFont& font, const QString& text, qreal start, qreal end,
                              QList<Span> covers)
{
    const QList<Word> words = split_words(text);
    if (covers.isEmpty() || words.size() <= covers.size()) {
        return word_spans(font, text, start);
    }
    std::sort(covers.begin(), covers.end(),
              [](const Span& a, const Span& b) { return a.left < b.left; });
    const QList<Group> groups = groups_between(words, covers.size());
    const QFontMetricsF metrics(font);
    const qreal own = own_blank(font);

    // The widest clearance at which every group fits between its covers, each with the
    // widest blanks that leave it room.
    for (qreal clearance = kMostClearance; clearance >= 0; clearance -= kClearanceStep) {
        QList<Span> spans;
        bool fits = true;
        for (qsizetype g = 0; g < groups.size() && fits; ++g) {
            const Group& group = groups.at(g);
            const qreal left = g == 0 ? start + qreal(words.first().blanksBefore) * own
                                      : covers.at(g - 1).right + clearance;
            const qreal right = g < covers.size() ? covers.at(g).left - clearance : end;
            const qreal tight = words_width(metrics, words, group);
            const qreal blanks = blanks_within(words, group);
            const qreal blank = blanks > 0 ? std::min(own, (right - left - tight) / blanks) : own;
            fits = blank >= kNarrowestBlank * own && left + tight + blanks * blank <= right;
            lay_out(metrics, words, group, left, blank, spans);
        }
        if (fits) {
            return spans;
        }
    }
    return word_spans(font, text, start);
}

} // namespace

SpacedLabel::SpacedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

qreal SpacedLabel::textStart() const
{
    return contentsRect().left() + std::max(margin(), 0);
}

QList<Span> SpacedLabel::wordSpans() const
{
    return m_fitted.isEmpty() ? word_spans(font(), text(), textStart()) : m_fitted;
}

void SpacedLabel::fitAround(const QList<const QWidget*>& covers)
{
    ensurePolished();
    m_fitted = fitted_word_spans(font(), text(), textStart(), width(), cover_spans(this, covers));
    update();
}

void SpacedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    draw_spaced(painter, font(), text(), wordSpans(), contentsRect(),
                palette().color(foregroundRole()));
}

SpacedCheckBox::SpacedCheckBox(const QString& text, QWidget* parent) : CheckBox(text, parent) {}

qreal SpacedCheckBox::textStart() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).left();
}

QList<Span> SpacedCheckBox::wordSpans() const
{
    return m_fitted.isEmpty() ? word_spans(font(), text(), textStart()) : m_fitted;
}

void SpacedCheckBox::fitAround(const QList<const QWidget*>& covers)
{
    ensurePolished();
    m_fitted = fitted_word_spans(font(), text(), textStart(), width(), cover_spans(this, covers));
    update();
}

void SpacedCheckBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    const QColor colour =
        hasFocus() ? palette().color(QPalette::Highlight) : palette().color(foregroundRole());
    draw_spaced(painter, font(), text(), wordSpans(), contents, colour);
}

} // namespace carousel
