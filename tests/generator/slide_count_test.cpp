// The slide-count rules decide how many slides a module gets and which row closes the list;
// the generator, its blocks and the save/restore button all follow them.
#include "generator/slide_count.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "generator_test_support.h"

namespace carousel {
namespace {

using generator_test::gbk;

// One text and what each rule must make of it; whole is empty when no whole slide count in range
// lies within tolerance.
struct CountCase {
    const char* name;
    Text count_text;
    bool passes_gate;
    int rows;
    std::optional<int> whole;
    int rows_in_use; // what generation, saving and restoring go by
};

class SlideCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SlideCount, ReadsGatesAndCoversRowsByTheCountText)
{
    const CountCase& c = GetParam();
    // All four rules read the same parsed number, so they must agree on how a text was read.
    const double count = read_slide_count(c.count_text);
    EXPECT_EQ(passes_count_gate(count), c.passes_gate);
    EXPECT_EQ(slide_rows(count), c.rows);
    EXPECT_EQ(whole_slide_count(count), c.whole);
    EXPECT_EQ(rows_in_use(count), c.rows_in_use);
}

// The table shows the rules: 1.99999995 reads as 2 but 1.9999998 does not; slide_rows truncates,
// so 1.99999995 gives 1 row yet a whole count of 2; rows_in_use takes the whole count when there
// is one and otherwise clamps slide_rows to 0 to 6, as with -3, 2.5 and 7. A leading blank, a
// trailing word and a full-width digit are all read, and reading past the range of doubles still
// gives INT_MAX rows.
INSTANTIATE_TEST_SUITE_P(
    CountTexts, SlideCount,
    ::testing::Values(
        CountCase{"Empty", "", false, 0, std::nullopt, 0},
        CountCase{"NoNumber", gbk("两张"), false, 0, std::nullopt, 0},
        CountCase{"Zero", "0", false, 0, std::nullopt, 0},
        CountCase{"One", "1", false, 1, std::nullopt, 1},
        CountCase{"Negative", "-3", false, -3, std::nullopt, 0},
        CountCase{"JustBeyondToleranceBelowTwo", "1.9999998", false, 1, std::nullopt, 1},
        CountCase{"WithinToleranceBelowTwo", "1.99999995", true, 1, 2, 2},
        CountCase{"Two", "2", true, 2, 2, 2}, CountCase{"LeadingBlank", " 2", true, 2, 2, 2},
        CountCase{"TrailingWord", gbk("2张"), true, 2, 2, 2},
        CountCase{"FullWidthDigit", gbk("３"), true, 3, 3, 3},
        CountCase{"WithinToleranceBelowSix", "5.99999995", true, 5, 6, 6},
        CountCase{"Six", "6", true, 6, 6, 6},
        CountCase{"WithinToleranceAboveSix", "6.00000005", true, 6, 6, 6},
        CountCase{"Fraction", "2.5", true, 2, std::nullopt, 2},
        CountCase{"JustBeyondToleranceAboveTwo", "2.0000002", true, 2, std::nullopt, 2},
        CountCase{"Seven", "7", true, 7, std::nullopt, 6},
        CountCase{"BeyondTheRangeOfRows", "1e12", true, INT_MAX, std::nullopt, 6},
        CountCase{"BeyondTheRangeOfReals", "1e400", true, INT_MAX, std::nullopt, 6}),
    CaseName{});

struct LastSlideCase {
    const char* name;
    int row;
    double count;
    bool last;
};

class LastSlide : public ::testing::TestWithParam<LastSlideCase> {};

// A fractional count such as 2.5 makes neither row 2 nor row 3 the last, while 1.99999995 makes
// row 2 the last.
TEST_P(LastSlide, IsTheRowWithinTheToleranceOfTheCount)
{
    EXPECT_EQ(is_last_slide(GetParam().row, GetParam().count), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Rows, LastSlide,
                         ::testing::Values(LastSlideCase{"RowOfAWholeCount", 3, 3.0, true},
                                           LastSlideCase{"RowBeforeIt", 2, 3.0, false},
                                           LastSlideCase{"CountJustBelow", 2, 1.99999995, true},
                                           LastSlideCase{"CountJustAbove", 6, 6.00000005, true},
                                           LastSlideCase{"CountBeyondTolerance", 2, 2.0000002,
                                                         false},
                                           LastSlideCase{"NoRowOfAFraction", 2, 2.5, false},
                                           LastSlideCase{"NoRowOfTheNextFraction", 3, 2.5, false}),
                         CaseName{});

} // namespace
} // namespace carousel
