// The arrow overlay: two arrow images as the carousel's previous and next buttons, placed
// by the spacing and the slide size, in place of the arrows placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "generator/blocks.h"
#include "generator/detail.h"
#include "generator_test_support.h"

namespace carousel {
namespace {

using generator_test::divs_balance;
using generator_test::filled_form;
using generator_test::gbk;
using generator_test::lines_of;

// True when part occurs anywhere in t.
bool contains(const Text& t, const Text& part)
{
    return t.find(part) != Text::npos;
}

// The carousel text as the arrows block receives it on the handles page.
Text carousel_before_arrows(const CarouselForm& form)
{
    // The handles block is inserted first, as in generation, so the arrows placeholder is found
    // where it will actually stand.
    return insert_handles_block(detail::fill_main_template(form), form);
}

// The first six fields are form inputs; the rest are the values the overlay must show once those
// inputs are read as numbers.
struct OverlayCase {
    const char* name;
    Text spacing;
    Text width;
    Text height;
    Text left_arrow;
    Text right_arrow;
    // The values the overlay must carry.
    Text shown_width;
    Text shown_height;
    Text spacing_value;
    Text previous; // the previous arrow's offset: minus half the spacing
    // The next arrow's offset is half the spacing, for example 1000 gives 500.
    Text half;
    // The expected values match half of width minus spacing, for example (950 - 1000) / 2 = -25,
    // and (950 + 100) / 2 = 525 for spacing -100.
    Text left;
    // The cases match half the height minus 55, for example 400 / 2 - 55 = 145, 451 gives 170.5
    // and an empty height gives -55.
    Text top;
};

class ArrowOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(ArrowOverlay, PlacesTheArrowsBySpacingAndSlideSize)
{
    const OverlayCase& c = GetParam();
    CarouselForm form = filled_form(2);
    form.arrow_spacing = c.spacing;
    form.slide_width = c.width;
    form.slide_height = c.height;
    form.left_arrow = c.left_arrow;
    form.right_arrow = c.right_arrow;
    form.show_arrows = true;
    const Text before = carousel_before_arrows(form);
    // find_text gives a 1-based position, or -1 when the text is absent, so p - 1 is the
    // placeholder's byte index.
    const int p = find_text(before, gbk("箭头式"), 1);
    ASSERT_NE(p, -1);
    const auto at = static_cast<std::size_t>(p - 1);

    const Text after = insert_arrows_block(before, form);

    // The overlay takes the placeholder's six bytes; the closing tag it needs goes last.
    const std::size_t length = after.size() - before.size();
    const Text overlay = after.substr(at, length);
    EXPECT_EQ(after.substr(0, at), before.substr(0, at));
    EXPECT_EQ(after.substr(at + length), before.substr(at + 6) + "</div>");

    // The template writes a minus sign of its own in front of the previous arrow's offset.
    EXPECT_EQ(text_length(overlay), 1173 - 1 + text_length(c.spacing_value) +
                                        text_length(c.previous) + text_length(c.half) +
                                        text_length(c.left) + text_length(c.top) +
                                        text_length(c.left_arrow) + text_length(c.right_arrow) +
                                        text_length(c.shown_width) + text_length(c.shown_height));
    const std::vector<Text> lines = lines_of(overlay);
    // The overlay's 13 lines give the fixed indices checked below.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_TRUE(contains(lines[0], "display: block;width:" + c.spacing_value +
                                       "px;height:1px;text-align:center;left:" + c.left +
                                       "px;top:" + c.top + "px;margin:0;"))
        << lines[0];
    EXPECT_TRUE(contains(lines[1], "&quot;offset&quot;:[" + c.previous + ",0],")) << lines[1];
    EXPECT_EQ(lines[3], "            <img src=\"" + c.left_arrow + "\" />");
    EXPECT_TRUE(contains(lines[6], "&quot;offset&quot;:[" + c.half + ",0],")) << lines[6];
    EXPECT_EQ(lines[8], "\t\t <img src=\"" + c.right_arrow + "\" />");
    EXPECT_EQ(lines[12], "\t<div style=\"height:" + c.shown_height + "px;width:" + c.shown_width +
                             "px;overflow:hidden;padding:0px;margin:0px;\" class=\"lorvek\">");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ArrowOverlay,
    ::testing::Values(
        OverlayCase{"Default", "1000", "950", "400", "http://a/l.png", "http://a/r.png", "950",
                    "400", "1000", "-500", "500", "-25", "145"},
        OverlayCase{"OddSpacing", "999", "950", "400", "http://a/l.png", "http://a/r.png", "950",
                    "400", "999", "-499.5", "499.5", "-24.5", "145"},
        OverlayCase{"SpacingWithBlank", "1000 ", "950", "400", "http://a/l.png", "http://a/r.png",
                    "950", "400", "1000", "-500", "500", "-25", "145"},
        OverlayCase{"NegativeSpacing", "-100", "950", "400", "http://a/l.png", "http://a/r.png",
                    "950", "400", "-100", "50", "-50", "525", "145"},
        OverlayCase{"SpacingWithUnit", "1000px", "950", "400", "http://a/l.png", "http://a/r.png",
                    "950", "400", "1000", "-500", "500", "-25", "145"},
        OverlayCase{"WideSlide", "1000", "1920", "500", "http://a/l.png", "http://a/r.png", "1920",
                    "500", "1000", "-500", "500", "460", "195"},
        OverlayCase{"OddHeight", "1000", "1920", "451", "http://a/l.png", "http://a/r.png", "1920",
                    "451", "1000", "-500", "500", "460", "170.5"},
        OverlayCase{"EmptySizes", "1000", "", "", "http://a/l.png", "http://a/r.png", "0", "0",
                    "1000", "-500", "500", "-500", "-55"},
        OverlayCase{"EmptyArrows", "1000", "950", "400", "", "", "950", "400", "1000", "-500",
                    "500", "-25", "145"},
        OverlayCase{"SizeTextsWithUnits", "1000", "950px", "400px", "http://a/l.png",
                    "http://a/r.png", "950", "400", "1000", "-500", "500", "-25", "145"}),
    CaseName{});

// The previous arrow's offset stands behind a minus sign of the template's; a negative
// half spacing takes that sign away with its own instead of making "--", which would leave
// the pop-up's configuration unreadable. The next arrow's offset is never behind a sign.
struct OffsetsCase {
    const char* name;
    Text spacing;
    Text previous;
    Text next;
};

class ArrowOffsets : public ::testing::TestWithParam<OffsetsCase> {};

TEST_P(ArrowOffsets, AreValidNumbersForEverySpacing)
{
    CarouselForm form = filled_form(2);
    form.arrow_spacing = GetParam().spacing;
    const std::vector<Text> lines =
        lines_of(insert_arrows_block(carousel_before_arrows(form), form));
    const auto offset = [](const Text& value) {
        return "&quot;offset&quot;:[" + value + ",0],&quot;points&quot;";
    };
    // The previous arrow's configuration is found by its class, and the next arrow's configuration
    // sits five lines further on.
    const auto overlay = std::find_if(lines.begin(), lines.end(), [](const Text& line) {
        return contains(line, "J_TWidget mall-prev");
    });
    ASSERT_NE(overlay, lines.end());
    EXPECT_TRUE(contains(*overlay, offset(GetParam().previous))) << *overlay;
    EXPECT_TRUE(contains(*(overlay + 5), offset(GetParam().next))) << *(overlay + 5);
}

// "0" becomes "-0" behind the template's sign, while "-0" loses its sign. The tiny case expects
// the exponent form the generator writes for such halves.
INSTANTIATE_TEST_SUITE_P(Spacings, ArrowOffsets,
                         ::testing::Values(OffsetsCase{"Positive", "1000", "-500", "500"},
                                           OffsetsCase{"Zero", "0", "-0", "0"},
                                           OffsetsCase{"Negative", "-100", "50", "-50"},
                                           OffsetsCase{"NegativeOdd", "-99", "49.5", "-49.5"},
                                           OffsetsCase{"NegativeZero", "-0", "0", "-0"},
                                           OffsetsCase{"NegativeTiny", "-1e-20", "5e-021",
                                                       "-5e-021"}),
                         CaseName{});

TEST(ArrowSlot, ClosesEveryDivTheOverlayOpens)
{
    CarouselForm form = filled_form(3);
    form.show_arrows = true;
    // With three slides and arrows shown, every div the overlay opens must be closed, counting the
    // "</div>" appended at the end.
    EXPECT_TRUE(divs_balance(insert_arrows_block(carousel_before_arrows(form), form)));
}

TEST(ArrowSlot, IsEmptiedWhenTheBoxIsUnticked)
{
    CarouselForm form = filled_form(2);
    form.show_arrows = false;
    const Text before = carousel_before_arrows(form);
    const int p = find_text(before, gbk("箭头式"), 1);
    ASSERT_NE(p, -1);

    const Text after = insert_arrows_block(before, form);

    // When unticked, the six placeholder bytes are removed with nothing added and no closing div
    // appended.
    EXPECT_EQ(after, before.substr(0, static_cast<std::size_t>(p - 1)) +
                         before.substr(static_cast<std::size_t>(p - 1) + 6));
    // Only the indentation around the placeholder remains on its line.
    EXPECT_EQ(lines_of(after)[3], "   ");
    EXPECT_TRUE(divs_balance(after));
}

} // namespace
} // namespace carousel
