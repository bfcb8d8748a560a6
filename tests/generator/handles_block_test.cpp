// The handle strips: one marker per slide in a back strip and a navigation strip, drawn from
// the sprite of the ticked style, in place of the navigation placeholder.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "generator/blocks.h"
#include "generator/builtin_images.h"
#include "generator/detail.h"
#include "generator/templates.h"
#include "generator_test_support.h"

namespace carousel {
namespace {

using generator_test::empty_form;
using generator_test::filled_form;
using generator_test::gbk;
using generator_test::lines_of;

// Every marker item of both strips begins with these bytes; the sprite address and the item's
// background offset follow.
const char* const kItemStyle = "  <li style=\"display:inline-block;width:14px;cursor:pointer;"
                               "padding:0px 0px 5px 10px;background:url(";

// The two strips as they must read for `slides` markers of `sprite`: the container's own
// lines around a run of back markers and a run of navigation markers.
Text expected_strips(const Text& sprite, int slides)
{
    const std::vector<Text> model = lines_of(templates::handles());
    Text back_run;
    Text nav_run;
    for (int i = 0; i < slides; ++i) {
        // Back markers show sprite row 20 ("0 -20px", two blanks before it) and navigation markers
        // show row 0; the items of a run follow one another with no separator.
        back_run += kItemStyle + sprite + ") no-repeat  0 -20px\" /></li>";
        nav_run += kItemStyle + sprite + ") no-repeat 0px 0px\" /></li>";
    }
    return model[0] + "\r\n" + model[1] + "\r\n" + back_run + "\r\n</ul>\r\n  </div> \r\n" +
           model[5] + "\r\n" + model[6] + "\r\n" + nav_run + "\r\n</ul></div> ";
}

Text inserted_strips(const CarouselForm& form)
{
    return generator_test::inserted_navigation_block(form, insert_handles_block);
}

// Each parameter pair is a style number from 1 to 6 and a slide count from 2 to 6.
class HandleStrips : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(HandleStrips, HoldOneMarkerPerSlideFromTheTickedStylesSprite)
{
    const auto [style, slides] = GetParam();
    CarouselForm form = filled_form(slides);
    form.handle_styles.fill(false);
    // Styles are numbered from 1 and handle_styles is indexed from 0.
    form.handle_styles[static_cast<std::size_t>(style - 1)] = true;
    const Text& sprite = handle_sprite(style);

    const Text strips = inserted_strips(form);

    // 529 bytes are fixed; each slide adds two items of 257 fixed bytes between them plus one
    // sprite each: with 2 slides and a 1000-byte sprite, 529 + 2 * (257 + 2000) = 5043.
    EXPECT_EQ(text_length(strips), 529 + slides * (257 + 2 * text_length(sprite)));
    EXPECT_EQ(strips, expected_strips(sprite, slides));
}

INSTANTIATE_TEST_SUITE_P(StylesAndCounts, HandleStrips,
                         ::testing::Combine(::testing::Range(1, 7), ::testing::Range(2, 7)),
                         [](const auto& row) {
                             return "Style" + std::to_string(std::get<0>(row.param)) + "Slides" +
                                    std::to_string(std::get<1>(row.param));
                         });

TEST(HandleSprite, IsTheFirstTickedStyles)
{
    // The two sprites must differ, or the check below could not tell which ticked style was
    // chosen.
    ASSERT_NE(handle_sprite(3), handle_sprite(5)) << "the styles must be told apart";
    CarouselForm form = filled_form(2);
    form.handle_styles = {false, false, true, false, true, false};
    EXPECT_EQ(inserted_strips(form), expected_strips(handle_sprite(3), 2));
}

TEST(HandleSprite, IsTheFirstStylesWhenNoneIsTicked)
{
    CarouselForm form = filled_form(2);
    form.handle_styles.fill(false);
    EXPECT_EQ(inserted_strips(form), expected_strips(handle_sprite(1), 2));
}

// The empty form keeps its default style choice, and style 1's sprite is expected for every count.
TEST(HandleSlot, IsFoundWithEveryBoxEmpty)
{
    for (int slides = 2; slides <= 6; ++slides) {
        EXPECT_EQ(inserted_strips(empty_form(slides)), expected_strips(handle_sprite(1), slides))
            << slides << " slides";
    }
}

TEST(HandleSlot, KeepsTheNavigationLinesBlanksAroundTheStrips)
{
    const CarouselForm form = filled_form(2);
    const Text carousel = insert_handles_block(detail::fill_main_template(form), form);
    // The blanks and blank lines that surrounded the placeholder on its navigation line must still
    // stand around the inserted strips.
    EXPECT_NE(carousel.find("</ul>     \r\n\r\n  " + expected_strips(handle_sprite(1), 2) +
                            " \r\n\r\n        </div>"),
              Text::npos);
    // The GBK placeholder word must be gone once the strips are in.
    EXPECT_EQ(find_text(carousel, gbk("控制柄"), 1), -1);
}

} // namespace
} // namespace carousel
