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

// How far `word` keeps clear of `cover`; negative by the width they share.
qreal clearance(const Span& word, const Span& cover)
{
    const qreal shared = std::min(word.right, cover.right) - std::max(word.left, cover.left);
    if (shared > 0) {
        return -shared;
    }
    return std::max(cover.left - word.right, word.left - cover.right);
}

// The words of `text` with where each begins, in characters.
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

qreal blank_width_or_own(const QFont& font, qreal blankWidth)
{
    return blankWidth >= 0 ? blankWidth : QFontMetricsF(font).horizontalAdvance(kBlank);
}

// Draws the words of `text` in `area`, vertically centred, from its left edge.
void draw_spaced(QPainter& painter, const QFont& font, const QString& text, const QRectF& area,
                 qreal blankWidth, const QColor& colour)
{
    const QFontMetricsF metrics(font);
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter.setFont(font);
    painter.setPen(colour);
    const QList<Span> spans = word_spans(font, text, area.left(), blankWidth);
    const QList<Word> words = split_words(text);
    for (qsizetype i = 0; i < words.size(); ++i) {
        painter.drawText(QPointF(spans.at(i).left, baseline), words.at(i).text);
    }
}

} // namespace

QList<Span> word_spans(const QFont& font, const QString& text, qreal start, qreal blankWidth)
{
    const QFontMetricsF metrics(font);
    QList<Span> spans;
    qreal x = start;
    for (const Word& word : split_words(text)) {
        x += qreal(word.blanksBefore) * blankWidth;
        const qreal width = metrics.horizontalAdvance(word.text);
        spans.append({x, x + width});
        x += width;
    }
    return spans;
}

qreal fitting_blank_width(const QFont& font, const QString& text, qreal start, qreal end,
                          const QList<Span>& covers)
{
    constexpr qreal kWidest = 12.0;
    constexpr qreal kStep = 0.125;
    constexpr qreal kFar = 1e6;
    const qreal own = QFontMetricsF(font).horizontalAdvance(kBlank);
    // A first word without blanks before it stands at the start whatever the blanks, so the
    // start is no margin to widen for it.
    const bool firstWordFixed = !text.startsWith(kBlank);

    qreal best = own;
    qreal bestScore = -std::numeric_limits<qreal>::infinity();
    for (qreal width = 0; width <= kWidest; width += kStep) {
        qreal score = std::numeric_limits<qreal>::infinity();
        const QList<Span> words = word_spans(font, text, start, width);
        for (qsizetype i = 0; i < words.size(); ++i) {
            const Span& word = words.at(i);
            for (const Span& cover : covers) {
                score = std::min(score, clearance(word, cover));
            }
            if (i > 0 || !firstWordFixed) {
                score = std::min(score, clearance(word, {-kFar, start}));
            }
            score = std::min(score, clearance(word, {end, kFar}));
        }
        const bool better =
            score > bestScore + 1e-9 ||
            (std::abs(score - bestScore) <= 1e-9 && std::abs(width - own) < std::abs(best - own));
        if (better) {
            bestScore = score;
            best = width;
        }
    }
    return best;
}

SpacedLabel::SpacedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

qreal SpacedLabel::textStart() const
{
    return contentsRect().left() + std::max(margin(), 0);
}

void SpacedLabel::fitAround(const QList<const QWidget*>& covers)
{
    ensurePolished();
    m_blankWidth =
        fitting_blank_width(font(), text(), textStart(), width(), cover_spans(this, covers));
    update();
}

void SpacedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QRectF area = contentsRect();
    area.setLeft(textStart());
    draw_spaced(painter, font(), text(), area, blank_width_or_own(font(), m_blankWidth),
                palette().color(foregroundRole()));
}

SpacedCheckBox::SpacedCheckBox(const QString& text, QWidget* parent) : CheckBox(text, parent) {}

qreal SpacedCheckBox::textStart() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).left();
}

void SpacedCheckBox::fitAround(const QList<const QWidget*>& covers)
{
    ensurePolished();
    m_blankWidth =
        fitting_blank_width(font(), text(), textStart(), width(), cover_spans(this, covers));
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
    draw_spaced(painter, font(), text(), contents, blank_width_or_own(font(), m_blankWidth),
                colour);
}

} // namespace carousel
