// The arrow overlay: two arrow images as the carousel's previous and next buttons, placed
// by the spacing and the slide size, in place of the arrows placeholder.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "generator/blocks.h"
#include "generator/detail.h"
#include "generator_test_support.h"

namespace carousel {
namespace {

using generator_test::divs_balance;
using generator_test::filled_form;
using generator_test::gbk;
using generator_test::lines_of;

bool contains(const Text& t, const Text& part)
{
    return t.find(part) != Text::npos;
}

// The carousel text as the arrows block receives it on the handles page.
Text carousel_before_arrows(const CarouselForm& form)
{
    return insert_handles_block(detail::fill_main_template(form), form);
}

struct OverlayCase {
    const char* name;
    Text spacing;
    Text width;
    Text height;
    Text left_arrow;
    Text right_arrow;
    // The values the overlay must carry.
    Text spacing_value;
    Text half;
    Text left;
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
    const int p = find_text(before, gbk("箭头式"), 1);
    ASSERT_NE(p, -1);
    const auto at = static_cast<std::size_t>(p - 1);

    const Text after = insert_arrows_block(before, form);

    // The overlay takes the placeholder's six bytes; the closing tag it needs goes last.
    const std::size_t length = after.size() - before.size();
    const Text overlay = after.substr(at, length);
    EXPECT_EQ(after.substr(0, at), before.substr(0, at));
    EXPECT_EQ(after.substr(at + length), before.substr(at + 6) + "</div>");

    EXPECT_EQ(text_length(overlay), 1173 + text_length(c.spacing_value) + 2 * text_length(c.half) +
                                        text_length(c.left) + text_length(c.top) +
                                        text_length(c.left_arrow) + text_length(c.right_arrow) +
                                        text_length(c.width) + text_length(c.height));
    const std::vector<Text> lines = lines_of(overlay);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_TRUE(contains(lines[0], "display: block;width:" + c.spacing_value +
                                       "px;height:1px;text-align:center;left:" + c.left +
                                       "px;top:" + c.top + "px;margin:0;"))
        << lines[0];
    EXPECT_TRUE(contains(lines[1], "&quot;offset&quot;:[-" + c.half + ",0],")) << lines[1];
    EXPECT_EQ(lines[3], "            <img src=\"" + c.left_arrow + "\" />");
    EXPECT_TRUE(contains(lines[6], "&quot;offset&quot;:[" + c.half + ",0],")) << lines[6];
    EXPECT_EQ(lines[8], "\t\t <img src=\"" + c.right_arrow + "\" />");
    EXPECT_EQ(lines[12], "\t<div style=\"height:" + c.height + "px;width:" + c.width +
                             "px;overflow:hidden;padding:0px;margin:0px;\" class=\"lorvek\">");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ArrowOverlay,
    ::testing::Values(OverlayCase{"Default", "1000", "950", "400", "http://a/l.png",
                                  "http://a/r.png", "1000", "500", "-25", "145"},
                      OverlayCase{"OddSpacing", "999", "950", "400", "http://a/l.png",
                                  "http://a/r.png", "999", "499.5", "-24.5", "145"},
                      OverlayCase{"SpacingWithBlank", "1000 ", "950", "400", "http://a/l.png",
                                  "http://a/r.png", "1000", "500", "-25", "145"},
                      OverlayCase{"NegativeSpacing", "-100", "950", "400", "http://a/l.png",
                                  "http://a/r.png", "-100", "-50", "525", "145"},
                      OverlayCase{"WideSlide", "1000", "1920", "500", "http://a/l.png",
                                  "http://a/r.png", "1000", "500", "460", "195"},
                      OverlayCase{"OddHeight", "1000", "1920", "451", "http://a/l.png",
                                  "http://a/r.png", "1000", "500", "460", "170.5"},
                      OverlayCase{"EmptySizes", "1000", "", "", "http://a/l.png", "http://a/r.png",
                                  "1000", "500", "-500", "-55"},
                      OverlayCase{"EmptyArrows", "1000", "950", "400", "", "", "1000", "500", "-25",
                                  "145"},
                      OverlayCase{"SizeTextsWithUnits", "1000", "950px", "400px", "http://a/l.png",
                                  "http://a/r.png", "1000", "500", "-25", "145"}),
    CaseName{});

TEST(ArrowOffsets, PutANegativeSpacingsOwnSignBehindTheTemplates)
{
    CarouselForm form = filled_form(2);
    form.arrow_spacing = "-100";
    const Text after = insert_arrows_block(carousel_before_arrows(form), form);
    EXPECT_TRUE(contains(after, "&quot;offset&quot;:[--50,0],"));
}

TEST(ArrowSlot, ClosesEveryDivTheOverlayOpens)
{
    CarouselForm form = filled_form(3);
    form.show_arrows = true;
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

    EXPECT_EQ(after, before.substr(0, static_cast<std::size_t>(p - 1)) +
                         before.substr(static_cast<std::size_t>(p - 1) + 6));
    EXPECT_EQ(lines_of(after)[3], "   ");
    EXPECT_TRUE(divs_balance(after));
}

} // namespace
} // namespace carousel
