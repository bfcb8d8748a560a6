#include "app/single_line.h"

#include <algorithm>

namespace carousel {

SingleLineValidator::SingleLineValidator(QObject* parent) : QValidator(parent) {}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
    const auto breaksBeforeCaret = std::count_if(input.cbegin(), input.cbegin() + caret, isBreak);
    input.removeIf(isBreak);
    pos = static_cast<int>(caret - breaksBeforeCaret);
    return Acceptable;
}

} // namespace carousel
