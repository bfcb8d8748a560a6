#include "generator/slide_count.h"

#include <algorithm>
#include <cmath>

#include "text/text.h"

namespace carousel {
namespace {

// A count typed or computed a hair off a whole number still means that number.
constexpr double kTolerance = 0.0000001;

constexpr int kFewestSlides = 2;
constexpr int kMostSlides = 6; // the window has six slide rows

} // namespace

double read_slide_count(std::string_view count_text)
{
    return to_number(count_text);
}

bool passes_count_gate(double count)
{
    return count - kFewestSlides >= -kTolerance;
}

int slide_rows(double count)
{
    return truncate_to_whole(count);
}

int rows_in_use(double count)
{
    const std::optional<int> whole = whole_slide_count(count);
    return whole ? *whole : std::clamp(slide_rows(count), 0, kMostSlides);
}

bool is_last_slide(int row, double count)
{
    return std::abs(row - count) <= kTolerance;
}

std::optional<int> whole_slide_count(double count)
{
    if (!std::isfinite(count)) {
        return std::nullopt;
    }
    const double nearest = std::round(count);
    if (nearest < kFewestSlides || nearest > kMostSlides) {
        return std::nullopt;
    }
    const int whole = static_cast<int>(nearest);
    if (!is_last_slide(whole, count)) {
        return std::nullopt;
    }
    return whole;
}

} // namespace carousel
