// The thumbnail strips: one bordered thumbnail per slide in a back strip and a navigation
// strip, in place of the navigation placeholder.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "generator/blocks.h"
#include "generator/detail.h"
#include "generator/templates.h"
#include "generator_test_support.h"

namespace carousel {
namespace {

using generator_test::empty_form;
using generator_test::filled_form;
using generator_test::gbk;

struct ColourCase {
    const char* name;
    std::uint32_t colour;
    const char* text;
};

class ColourText : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourText, IsRedGreenBlueInSixUpperCaseDigits)
{
    EXPECT_EQ(colour_text(GetParam().colour), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourText,
                         ::testing::Values(ColourCase{"Cyan", 0x00FFFF00u, "#00FFFF"},
                                           ColourCase{"Red", 0x000000FFu, "#FF0000"},
                                           ColourCase{"Blue", 0x00FF0000u, "#0000FF"},
                                           ColourCase{"Black", 0x00000000u, "#000000"},
                                           ColourCase{"White", 0x00FFFFFFu, "#FFFFFF"},
                                           ColourCase{"FourthByteIgnored", 0xFF0000FFu, "#FF0000"},
                                           ColourCase{"Mixed", 0x12345678u, "#785634"},
                                           ColourCase{"SmallGreen", 0x00000100u, "#000100"}),
                         CaseName{});

// One thumbnail as the strips show it, written out from its HTML.
Text thumbnail(const Text& height, const Text& colour, const Text& border, const Text& address)
{
    const Text side = colour + " " + border + "px solid;";
    return "  <img style=\"height:" + height + "px;display:inline-block;border-bottom:" + side +
           "border-left:" + side + "border-top:" + side + "border-right:" + side +
           "cursor:pointer;margin:0 5px 0 5px;\" \r\r\nsrc=\"" + address + "\" >";
}

// The strips as they must read: the container with both of its placeholders replaced by
// the run of thumbnails.
Text expected_strips(const std::vector<Text>& items)
{
    Text run;
    for (const Text& item : items) {
        run += item;
    }
    Text strips = templates::thumbs();
    const Text slot = gbk("缩略图单元");
    for (int k = 0; k < 2; ++k) {
        strips.replace(strips.find(slot), slot.size(), run);
    }
    return strips;
}

Text inserted_strips(const CarouselForm& form)
{
    return generator_test::inserted_navigation_block(form, insert_thumbnail_block);
}

class ThumbnailStrips : public ::testing::TestWithParam<int> {};

TEST_P(ThumbnailStrips, HoldEveryRowsThumbnailInRowOrderWithTheDefaultBorder)
{
    const int slides = GetParam();
    const CarouselForm form = filled_form(slides);
    std::vector<Text> items;
    int items_length = 0;
    for (int i = 0; i < slides; ++i) {
        const Text& address = form.rows[static_cast<std::size_t>(i)].thumbnail;
        items.push_back(thumbnail("60", "#00FFFF", "2", address));
        EXPECT_EQ(text_length(items.back()), 216 + text_length(address));
        items_length += text_length(items.back());
    }

    const Text strips = inserted_strips(form);

    EXPECT_EQ(text_length(strips), 582 + 2 * items_length);
    EXPECT_EQ(strips, expected_strips(items));
}

INSTANTIATE_TEST_SUITE_P(Counts, ThumbnailStrips, ::testing::Range(2, 7));

TEST(ThumbnailSlot, IsFoundWithEveryBoxEmpty)
{
    for (int slides = 2; slides <= 6; ++slides) {
        const std::vector<Text> items(static_cast<std::size_t>(slides),
                                      thumbnail("0", "#000000", "0", ""));
        CarouselForm form = empty_form(slides);
        form.border_colour = 0;
        EXPECT_EQ(inserted_strips(form), expected_strips(items)) << slides << " slides";
    }
}

// Which address each row's thumbnail shows, by what the thumbnail boxes hold.
struct AddressCase {
    const char* name;
    std::vector<Text> thumbnails; // rows 1 to 3
    std::vector<Text> shown;
};

class ThumbnailAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ThumbnailAddress, ComesFromTheBoxesThatRowOnesThumbnailBoxChooses)
{
    CarouselForm form = filled_form(3);
    for (std::size_t i = 0; i < 3; ++i) {
        form.rows[i].image = "http://img/" + std::to_string(i + 1);
        form.rows[i].thumbnail = GetParam().thumbnails[i];
    }
    std::vector<Text> items;
    for (const Text& address : GetParam().shown) {
        items.push_back(thumbnail("60", "#00FFFF", "2", address));
    }
    EXPECT_EQ(inserted_strips(form), expected_strips(items));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ThumbnailAddress,
    ::testing::Values(
        AddressCase{"AllThumbnails", {"t1", "t2", "t3"}, {"t1", "t2", "t3"}},
        AddressCase{
            "RowOneEmpty", {"", "t2", "t3"}, {"http://img/1", "http://img/2", "http://img/3"}},
        // A row without a thumbnail of its own shows its slide image rather than
        // an empty picture.
        AddressCase{"RowThreeEmpty", {"t1", "t2", ""}, {"t1", "t2", "http://img/3"}},
        AddressCase{"RowTwoOnlyBlanks", {"t1", gbk(" 　"), "t3"}, {"t1", "http://img/2", "t3"}},
        AddressCase{"RowOneBlank", {" ", "", "t3"}, {"http://img/1", "http://img/2", "t3"}},
        AddressCase{"Untrimmed", {" t1 ", "t2 ", " t3"}, {" t1 ", "t2 ", " t3"}}),
    CaseName{});

struct BorderCase {
    const char* name;
    Text height;
    Text border;
    std::uint32_t colour;
    Text shown_height;
    Text shown_border;
    Text shown_colour;
};

class ThumbnailBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(ThumbnailBorder, PutsTheBoxesNumbersInAndDrawsAllFourSidesAlike)
{
    const BorderCase& c = GetParam();
    CarouselForm form = filled_form(2);
    form.thumbnail_height = c.height;
    form.thumbnail_border = c.border;
    form.border_colour = c.colour;
    EXPECT_EQ(
        inserted_strips(form),
        expected_strips(
            {thumbnail(c.shown_height, c.shown_colour, c.shown_border, form.rows[0].thumbnail),
             thumbnail(c.shown_height, c.shown_colour, c.shown_border, form.rows[1].thumbnail)}));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ThumbnailBorder,
    ::testing::Values(
        BorderCase{"Defaults", "60", "2", 0x00FFFF00u, "60", "2", "#00FFFF"},
        BorderCase{"Blanks", " 80 ", " 3 ", 0x000000FFu, "80", "3", "#FF0000"},
        BorderCase{"FullWidthBlanks", gbk("　80　"), gbk("　3"), 0x00FF0000u, "80", "3", "#0000FF"},
        BorderCase{"Plain", "60.5", "0", 0x00FFFF00u, "60.5", "0", "#00FFFF"},
        BorderCase{"Empty", "", "", 0x00FFFF00u, "0", "0", "#00FFFF"},
        // Only the arrow spacing keeps a minus sign as typed.
        BorderCase{"NegativeZero", "60", "-0.0", 0x00FFFF00u, "60", "-0", "#00FFFF"},
        BorderCase{"Units", "60px", "2px", 0x00FFFF00u, "60", "2", "#00FFFF"},
        BorderCase{"FullWidthDigits", gbk("６０"), gbk("２"), 0x00FFFF00u, "60", "2", "#00FFFF"},
        BorderCase{"InnerBlankEndsTheNumber", "6 0", "2", 0x00FFFF00u, "6", "2", "#00FFFF"}),
    CaseName{});

} // namespace
} // namespace carousel
