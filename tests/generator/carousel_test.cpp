// The generator from the window's values to the module HTML: its refusals, the fills of the
// main template, the slide items, the choice of navigation block and the finished module.
#include "generator/carousel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "generator/builtin_images.h"
#include "generator/detail.h"
#include "generator/templates.h"
#include "generator_test_support.h"
#include "support/files.h"
#include "text/gbk.h"

namespace carousel {
namespace {

using generator_test::divs_balance;
using generator_test::empty_form;
using generator_test::filled_form;
using generator_test::gbk;
using generator_test::lines_of;
using generator_test::positions_of;

bool contains(const Text& t, const Text& part)
{
    return t.find(part) != Text::npos;
}

// A slide item as the slide list shows it, written out from the item's HTML.
Text slide_item(const Text& width, const Text& height, const Text& link, const Text& image)
{
    // Each expected item uses the same width and height for every slide. Items carry no line break
    // of their own, so a slide list is these strings joined on one line, as the tests below build
    // it.
    return "  <li style=\"width:" + width + "px;height:" + height +
           "px;display:block;\"><a href=\"" + link + "\" target=\"_blank\"><img src=\"" + image +
           "\" /></a></li>";
}

// ---- refusals -------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    // The count box exactly as typed. The count is the first thing generation reads, so it decides
    // the notice even when the style boxes are empty.
    Text count_text;
    // One value written to all three style boxes, so false means that no style is ticked at all.
    bool any_style;
    // Returns the expected notice by reference. A plain function pointer lets each row name
    // count_notice and the other notice functions directly.
    const Text& (*notice)();
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ShowsItsNoticeAndGivesNoModule)
{
    // Two filled rows, so that only the count and the style boxes vary from row to row.
    CarouselForm form = filled_form(2);
    form.slide_count = GetParam().count_text;
    form.thumbnails_style = form.handles_style = form.arrows_style = GetParam().any_style;
    // Page 2 is the arrows page, where a module that passes the gates reports show_arrows true
    // even with the box unticked (see ArrowsState). Starting from false makes the last check fail
    // if generation got past a gate.
    form.navigation_page = 2;
    form.show_arrows = false;

    const CarouselOutcome outcome = generate_carousel(form);

    // A refusal must hold all three together: the notice, no HTML and the untouched arrows box.
    EXPECT_TRUE(outcome.refused());
    EXPECT_EQ(outcome.notice, GetParam().notice());
    EXPECT_TRUE(outcome.html.empty());
    EXPECT_FALSE(outcome.show_arrows) << "a refusal must leave the show-arrows box alone";
}

// A count below 2, an empty count or an unreadable count gives count_notice. A readable count that
// is fractional or above six gives whole_count_notice, and 1e12 falls there too. Both notices win
// over an unticked style, as the BeforeStyle rows show. Only a sound count with no style ticked
// gives style_notice.
INSTANTIATE_TEST_SUITE_P(
    Counts, Refusal,
    ::testing::Values(RefusalCase{"EmptyCount", "", true, count_notice},
                      RefusalCase{"ZeroSlides", "0", true, count_notice},
                      RefusalCase{"OneSlide", "1", true, count_notice},
                      RefusalCase{"CountBeforeStyle", "1", false, count_notice},
                      RefusalCase{"NoNumber", gbk("两"), true, count_notice},
                      RefusalCase{"NoStyleTicked", "2", false, style_notice},
                      RefusalCase{"Fraction", "2.5", true, whole_count_notice},
                      RefusalCase{"SevenSlides", "7", true, whole_count_notice},
                      RefusalCase{"HugeCount", "1e12", true, whole_count_notice},
                      RefusalCase{"WholeCountBeforeStyle", "2.5", false, whole_count_notice}),
    CaseName{});

// Restored slides come back without their sizes; a module without them would be broken in
// every dimension, so generation stops with a notice that says how to get them. The count
// and style gates come first.
struct SizeGateCase {
    const char* name;
    Text count_text;
    bool any_style;
    // Width and height texts written into the slide boxes; an empty pair is how a restored form
    // arrives.
    Text width;
    Text height;
    const Text* notice; // nullptr: the module is generated
};

class SizeGate : public ::testing::TestWithParam<SizeGateCase> {};

TEST_P(SizeGate, RefusesAWidthOrHeightThatIsNoNumberAboveZero)
{
    // Taken by reference; GetParam keeps the row alive for the whole test.
    const SizeGateCase& c = GetParam();
    CarouselForm form = filled_form(2);
    form.slide_count = c.count_text;
    form.thumbnails_style = form.handles_style = form.arrows_style = c.any_style;
    form.slide_width = c.width;
    form.slide_height = c.height;
    form.gap = "0"; // so that the smallest height the module takes is the size gate's
    // Page 2 with the box unticked, for the same reason as in Refusal: any generation past the
    // gates would turn show_arrows true.
    form.navigation_page = 2;
    form.show_arrows = false;

    const CarouselOutcome outcome = generate_carousel(form);

    // A null notice marks a row that must pass every gate and produce HTML.
    if (c.notice == nullptr) {
        EXPECT_FALSE(outcome.refused()) << outcome.notice;
        EXPECT_FALSE(outcome.html.empty());
        return;
    }
    // The pointer targets the reference each notice function returns, so the comparison is by
    // text, not by address.
    EXPECT_EQ(outcome.notice, *c.notice);
    EXPECT_TRUE(outcome.html.empty());
    EXPECT_FALSE(outcome.show_arrows) << "a refusal must leave the show-arrows box alone";
}

// Empty, blank-only, wordy, zero, negative and overflowing sizes are all refused. 1e400 is beyond
// the largest double, so it reads as infinite, while 1.7e308 is finite and passes. Tiny positive
// sizes such as 1e-300 pass because gap 0 leaves the module height equal to the slide height.
// Units and blanks around the number are tolerated. The three First rows show the count,
// whole-count and style notices coming before the size notice.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeGate,
    ::testing::Values(
        SizeGateCase{"BothEmptyAsAfterARestore", "2", true, "", "", &size_notice()},
        SizeGateCase{"EmptyWidth", "2", true, "", "500", &size_notice()},
        SizeGateCase{"EmptyHeight", "2", true, "1920", "", &size_notice()},
        SizeGateCase{"ZeroWidth", "2", true, "0", "500", &size_notice()},
        SizeGateCase{"ZeroHeightWithAFraction", "2", true, "1920", "0.0", &size_notice()},
        SizeGateCase{"NegativeWidth", "2", true, "-5", "500", &size_notice()},
        SizeGateCase{"WordsOnly", "2", true, gbk("宽"), gbk("高"), &size_notice()},
        SizeGateCase{"BlanksOnly", "2", true, "  ", " ", &size_notice()},
        SizeGateCase{"InfiniteWidth", "2", true, "1e400", "500", &size_notice()},
        SizeGateCase{"InfiniteHeight", "2", true, "1920", "1e400", &size_notice()},
        SizeGateCase{"CountGateFirst", "1", true, "", "", &count_notice()},
        SizeGateCase{"WholeCountGateFirst", "2.5", true, "", "", &whole_count_notice()},
        SizeGateCase{"StyleGateFirst", "2", false, "", "", &style_notice()},
        SizeGateCase{"SmallestSizes", "2", true, "0.5", "1e-300", nullptr},
        SizeGateCase{"LargestSizes", "2", true, "1.7e308", "1.7e308", nullptr},
        SizeGateCase{"SizesWithUnitsAndBlanks", "2", true, " 1920px", "500 ", nullptr}),
    CaseName{});

// After the count, style and size gates, generation refuses a module the shop could not use,
// with a notice that names what to fix. Each row changes a form that passes every gate: six
// slides on the thumbnails page with the arrows shown, so that every gate is in play.
struct GateCase {
    const char* name;
    // A captureless lambda that converts to this pointer and edits the base form. It may change
    // show_arrows, so the test reads that box only after calling it.
    void (*change)(CarouselForm&);
    // The expected notice in GBK; from_gbk turns it to UTF-8 only so that failures print readably.
    Text notice; // empty: the module is generated
};

class Gate : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gate, RefusesWhatTheShopCouldNotUseAndNamesIt)
{
    CarouselForm form = filled_form(6);
    form.navigation_page = 3;
    form.show_arrows = true;
    GetParam().change(form);
    // Read after change because some rows untick the box. A refusal must hand back exactly the
    // state it was given.
    const bool show_arrows_before = form.show_arrows;

    const CarouselOutcome outcome = generate_carousel(form);

    if (GetParam().notice.empty()) {
        EXPECT_FALSE(outcome.refused()) << from_gbk(outcome.notice);
        EXPECT_FALSE(outcome.html.empty());
        return;
    }
    EXPECT_EQ(from_gbk(outcome.notice), from_gbk(GetParam().notice));
    EXPECT_TRUE(outcome.html.empty());
    EXPECT_EQ(outcome.show_arrows, show_arrows_before)
        << "a refusal must leave the show-arrows box alone";
}

// The order rows fix the gate order as style, size, interval, gap, thumbnails, spacing, image
// addresses, then arrow addresses. The interval passes as any positive finite number. The gap
// passes as any finite value below the slide height, negatives included. Thumbnails need a
// positive finite height and a finite border that is not negative. The spacing must be finite and
// not below zero, with -0 and empty allowed.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Gate,
    ::testing::Values(
        GateCase{"EveryGatePassed", [](CarouselForm&) {}, {}},
        // The interval
        GateCase{"EmptyInterval", [](CarouselForm& f) { f.interval = ""; }, interval_notice()},
        GateCase{"WordInterval", [](CarouselForm& f) { f.interval = "abc"; }, interval_notice()},
        GateCase{"ZeroInterval", [](CarouselForm& f) { f.interval = "0"; }, interval_notice()},
        GateCase{"NegativeInterval", [](CarouselForm& f) { f.interval = "-5"; },
                 interval_notice()},
        GateCase{"InfiniteInterval", [](CarouselForm& f) { f.interval = "1e400"; },
                 interval_notice()},
        GateCase{"SmallestInterval", [](CarouselForm& f) { f.interval = "1e-300"; }, {}},
        // The module height: the slide height less the gap
        GateCase{"GapAsHighAsTheSlide", [](CarouselForm& f) { f.gap = "500"; }, gap_notice()},
        GateCase{"GapAboveTheSlide",
                 [](CarouselForm& f) {
                     // A gap of 1000 under a 400 slide would make the module height -600.
                     f.gap = "1000";
                     f.slide_height = "400";
                 },
                 gap_notice()},
        GateCase{"InfiniteGap", [](CarouselForm& f) { f.gap = "1e400"; }, gap_notice()},
        GateCase{"NegativeInfiniteGap", [](CarouselForm& f) { f.gap = "-1e400"; }, gap_notice()},
        GateCase{"GapJustBelowTheSlide", [](CarouselForm& f) { f.gap = "499.999"; }, {}},
        GateCase{"NegativeGap", [](CarouselForm& f) { f.gap = "-10"; }, {}},
        // The thumbnails, on their page only
        GateCase{"EmptyThumbnailHeight", [](CarouselForm& f) { f.thumbnail_height = ""; },
                 thumbnail_notice()},
        GateCase{"ZeroThumbnailHeight", [](CarouselForm& f) { f.thumbnail_height = "0"; },
                 thumbnail_notice()},
        GateCase{"InfiniteThumbnailHeight",
                 [](CarouselForm& f) { f.thumbnail_height = "1e400"; }, thumbnail_notice()},
        GateCase{"NegativeBorder", [](CarouselForm& f) { f.thumbnail_border = "-2"; },
                 thumbnail_notice()},
        GateCase{"InfiniteBorder", [](CarouselForm& f) { f.thumbnail_border = "1e400"; },
                 thumbnail_notice()},
        GateCase{"SmallestThumbnail",
                 [](CarouselForm& f) {
                     // Passes: the height is above zero, and a zero border is not negative.
                     f.thumbnail_height = "1e-300";
                     f.thumbnail_border = "0";
                 },
                 {}},
        GateCase{"EmptyBorder", [](CarouselForm& f) { f.thumbnail_border = ""; }, {}},
        GateCase{"NegativeZeroBorder", [](CarouselForm& f) { f.thumbnail_border = "-0"; }, {}},
        GateCase{"ThumbnailBoxesOffTheirPage",
                 [](CarouselForm& f) {
                     // On the handles page the thumbnail boxes are never checked, so both bad
                     // values here pass.
                     f.navigation_page = 1;
                     f.thumbnail_height = "";
                     f.thumbnail_border = "-2";
                 },
                 {}},
        // The arrow spacing, where the arrows go in
        GateCase{"NegativeSpacing", [](CarouselForm& f) { f.arrow_spacing = "-100"; },
                 spacing_notice()},
        GateCase{"TinyNegativeSpacing", [](CarouselForm& f) { f.arrow_spacing = "-1e-20"; },
                 spacing_notice()},
        GateCase{"InfiniteSpacing", [](CarouselForm& f) { f.arrow_spacing = "1e400"; },
                 spacing_notice()},
        GateCase{"NegativeSpacingOnTheArrowsPage",
                 [](CarouselForm& f) {
                     // On the arrows page the arrows go in even with the box unticked, so the
                     // spacing is still checked.
                     f.navigation_page = 2;
                     f.show_arrows = false;
                     f.arrow_spacing = "-100";
                 },
                 spacing_notice()},
        GateCase{"ZeroSpacing", [](CarouselForm& f) { f.arrow_spacing = "0"; }, {}},
        GateCase{"NegativeZeroSpacing", [](CarouselForm& f) { f.arrow_spacing = "-0"; }, {}},
        GateCase{"EmptySpacing", [](CarouselForm& f) { f.arrow_spacing = ""; }, {}},
        GateCase{"NegativeSpacingWithoutArrows",
                 [](CarouselForm& f) {
                     // Without arrows, the spacing is not checked and any value passes.
                     f.show_arrows = false;
                     f.arrow_spacing = "-100";
                 },
                 {}},
        // The image address of every counted row
        GateCase{"RowTwoWithoutImage", [](CarouselForm& f) { f.rows[1].image = ""; },
                 image_address_notice(2)},
        GateCase{"RowOneOnlyBlanks", [](CarouselForm& f) { f.rows[0].image = "  "; },
                 image_address_notice(1)},
        GateCase{"RowSixFullWidthBlank", [](CarouselForm& f) { f.rows[5].image = gbk("　"); },
                 image_address_notice(6)},
        GateCase{"FirstEmptyRowNamed",
                 [](CarouselForm& f) {
                     // Rows 3 and 5 are both empty. The notice names only the first in row order,
                     // row 3, counted from one.
                     f.rows[4].image = "";
                     f.rows[2].image = "";
                 },
                 image_address_notice(3)},
        GateCase{"RowBeyondTheCountMayBeEmpty",
                 [](CarouselForm& f) {
                     // A count of 3 checks rows 1 to 3 only, so the empty fourth row passes.
                     f.slide_count = "3";
                     f.rows[3].image = "";
                 },
                 {}},
        GateCase{"ImageWithBlanksAround", [](CarouselForm& f) { f.rows[0].image = " x "; }, {}},
        // The arrow addresses, where the arrows go in
        GateCase{"NoLeftArrow", [](CarouselForm& f) { f.left_arrow = ""; },
                 arrow_address_notice()},
        GateCase{"RightArrowOnlyBlanks", [](CarouselForm& f) { f.right_arrow = " "; },
                 arrow_address_notice()},
        GateCase{"NoArrowAddressOnTheArrowsPage",
                 [](CarouselForm& f) {
                     // As with the spacing, the arrows page always needs both arrow addresses.
                     f.navigation_page = 2;
                     f.show_arrows = false;
                     f.left_arrow = "";
                 },
                 arrow_address_notice()},
        GateCase{"NoArrowsWithoutArrowAddresses",
                 [](CarouselForm& f) {
                     f.show_arrows = false;
                     // Without arrows, neither address is checked.
                     f.left_arrow = f.right_arrow = "";
                 },
                 {}},
        // The order of the gates
        GateCase{"StyleBeforeInterval",
                 [](CarouselForm& f) {
                     f.thumbnails_style = f.handles_style = f.arrows_style = false;
                     f.interval = "";
                 },
                 style_notice()},
        GateCase{"SizeBeforeInterval",
                 [](CarouselForm& f) {
                     f.slide_width = "";
                     f.interval = "";
                 },
                 size_notice()},
        GateCase{"IntervalBeforeGap",
                 [](CarouselForm& f) {
                     f.interval = "";
                     f.gap = "500";
                 },
                 interval_notice()},
        GateCase{"GapBeforeThumbnails",
                 [](CarouselForm& f) {
                     f.gap = "500";
                     f.thumbnail_height = "";
                 },
                 gap_notice()},
        GateCase{"ThumbnailsBeforeSpacing",
                 [](CarouselForm& f) {
                     f.thumbnail_border = "-1";
                     f.arrow_spacing = "-1";
                 },
                 thumbnail_notice()},
        GateCase{"SpacingBeforeImages",
                 [](CarouselForm& f) {
                     f.arrow_spacing = "-1";
                     f.rows[0].image = "";
                 },
                 spacing_notice()},
        GateCase{"ImagesBeforeArrows",
                 [](CarouselForm& f) {
                     f.rows[3].image = "";
                     f.left_arrow = "";
                 },
                 image_address_notice(4)}),
    CaseName{});

// A number box whose text is no plain number goes into the module as the number it reads, in
// every place it goes in: the module is the one that number typed plainly gives, the values
// computed from the box included. Six slides on the thumbnails page with the arrows shown
// put every number box into the module.
struct NumberBoxCase {
    const char* name;
    // A pointer to member that picks the one CarouselForm box this row rewrites, so a single test
    // body covers every number box.
    Text CarouselForm::*box;
    Text typed;
    Text plain;
};

class NumberBox : public ::testing::TestWithParam<NumberBoxCase> {};

TEST_P(NumberBox, GoesInAsTheNumberItReads)
{
    const NumberBoxCase& c = GetParam();
    CarouselForm form = filled_form(6);
    form.navigation_page = 3;
    form.show_arrows = true;
    // The same form is generated twice with only this box differing, so any difference in the HTML
    // comes from how the box was read.
    form.*(c.box) = c.typed;
    const CarouselOutcome typed = generate_carousel(form);
    form.*(c.box) = c.plain;
    const CarouselOutcome plain = generate_carousel(form);

    // Both runs must pass the gates; otherwise two empty outputs would compare equal and hide a
    // fault.
    ASSERT_FALSE(typed.refused()) << from_gbk(typed.notice);
    ASSERT_FALSE(plain.refused()) << from_gbk(plain.notice);
    EXPECT_EQ(typed.html, plain.html);
}

// Reading keeps the leading number. Units, trailing words and anything after an inner blank are
// dropped, so "2 3" reads as 2. ASCII and full-width blanks around the number are skipped,
// full-width digits read as digits, and exponents, a plus sign and a trailing point are accepted.
// An empty spacing or border reads as 0. "-0 " gives the same module as "-0", so the spacing keeps
// its minus sign once the blank is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberBox,
    ::testing::Values(
        NumberBoxCase{"WidthWithUnit", &CarouselForm::slide_width, "990px", "990"},
        NumberBoxCase{"WidthWithBlanks", &CarouselForm::slide_width, " 500 ", "500"},
        NumberBoxCase{"WidthInFullWidthDigits", &CarouselForm::slide_width, gbk("７５０"), "750"},
        NumberBoxCase{"WidthWithExponent", &CarouselForm::slide_width, "1e3", "1000"},
        NumberBoxCase{"WidthWithPlusSign", &CarouselForm::slide_width, "+990", "990"},
        NumberBoxCase{"WidthWithTrailingPoint", &CarouselForm::slide_width, "990.", "990"},
        NumberBoxCase{"HeightWithUnit", &CarouselForm::slide_height, "500px", "500"},
        NumberBoxCase{"HeightWithFullWidthBlank", &CarouselForm::slide_height, gbk("　４００"),
                      "400"},
        NumberBoxCase{"IntervalInSeconds", &CarouselForm::interval, gbk("3秒"), "3"},
        NumberBoxCase{"IntervalWithBlanks", &CarouselForm::interval, " 2.5 ", "2.5"},
        NumberBoxCase{"SpacingWithUnit", &CarouselForm::arrow_spacing, "1000px", "1000"},
        NumberBoxCase{"SpacingInFullWidthDigits", &CarouselForm::arrow_spacing, gbk("１０００"),
                      "1000"},
        NumberBoxCase{"EmptySpacing", &CarouselForm::arrow_spacing, "", "0"},
        NumberBoxCase{"NegativeZeroSpacingWithBlank", &CarouselForm::arrow_spacing, "-0 ", "-0"},
        NumberBoxCase{"ThumbnailHeightWithUnit", &CarouselForm::thumbnail_height, "60px", "60"},
        NumberBoxCase{"ThumbnailHeightWithExponent", &CarouselForm::thumbnail_height, "6e1", "60"},
        NumberBoxCase{"EmptyBorder", &CarouselForm::thumbnail_border, "", "0"},
        NumberBoxCase{"BorderWithUnit", &CarouselForm::thumbnail_border, "2px", "2"},
        NumberBoxCase{"BorderWithInnerBlank", &CarouselForm::thumbnail_border, "2 3", "2"}),
    CaseName{});

// A box whose whole text is a plain number keeps its bytes in every place, however it is
// written: leading zeros, a fraction of zeros and the spacing's minus sign stay.
TEST(NumberBoxes, PlainNumbersGoInByteForByte)
{
    // Three slides on the thumbnails page with the arrows shown, so that every number box lands
    // somewhere in the module.
    CarouselForm form = filled_form(3);
    form.navigation_page = 3;
    form.show_arrows = true;
    form.slide_width = "0950";
    form.slide_height = "500.0";
    form.interval = "05";
    form.arrow_spacing = "-0.0";
    form.thumbnail_height = "060";
    form.thumbnail_border = "2.0";

    const CarouselOutcome outcome = generate_carousel(form);

    ASSERT_FALSE(outcome.refused()) << from_gbk(outcome.notice);
    const Text& html = outcome.html;
    // Counts occurrences, so each value is checked to appear exactly as often as expected and
    // never in a rewritten form.
    const auto count = [&html](const Text& part) { return positions_of(html, part).size(); };
    EXPECT_EQ(count("'interval':05,"), 1u);
    // The widget takes the layout column's width (550 for this form) together with the slide
    // height exactly as typed.
    EXPECT_EQ(count("width:550px;height:500.0px;\">"), 1u) << "the widget";
    EXPECT_EQ(count("width:0950px;height:500.0px;margin:0;"), 1u) << "the slide frame";
    // One item per slide, three in all, each keeping the typed width and height.
    EXPECT_EQ(count("<li style=\"width:0950px;height:500.0px;display:block;\">"), 3u);
    EXPECT_EQ(count("display: block;width:-0.0px;height:1px;"), 1u) << "the arrow overlay";
    EXPECT_EQ(count("height:500.0px;width:0950px;overflow:hidden;"), 1u) << "the lorvek div";
    // Three slides give three thumbnails per strip, so the height appears six times.
    EXPECT_EQ(count("<img style=\"height:060px;display:inline-block;"), 6u) << "two strips";
    // 24 occurrences, four for each of the six thumbnail images; the border keeps "2.0" untouched.
    EXPECT_EQ(count("#00FFFF 2.0px solid;"), 4u * 6u);
}

// Six slides with every box filled and every setting at the window's defaults give, on each
// page with the arrows shown, the module that the program has always made of them, byte for
// byte: the gates and the reading of the number boxes change nothing of a sound form.
class SoundForm : public ::testing::TestWithParam<int> {};

TEST_P(SoundForm, GivesTheModuleItAlwaysGave)
{
    const int page = GetParam();
    CarouselForm form = filled_form(6);
    // The expected files hold the module that these default arrow images give, so the form must
    // use them.
    form.left_arrow = default_left_arrow();
    form.right_arrow = default_right_arrow();
    form.navigation_page = page;
    form.show_arrows = true;
    // One stored module per page; page 2, for example, reads six_slides_page2.html under the test
    // data directory.
    const std::string made =
        test_support::file_bytes(std::string(CAROUSEL_TEST_DATA) + "/generator/six_slides_page" +
                                 std::to_string(page) + ".html");
    // Stops on empty bytes, so that an unread file is reported as that and not as a mismatch with
    // the module.
    ASSERT_FALSE(made.empty());

    const CarouselOutcome outcome = generate_carousel(form);

    ASSERT_FALSE(outcome.refused()) << from_gbk(outcome.notice);
    // A byte-for-byte comparison, including line ends and trailing blanks.
    EXPECT_EQ(outcome.html, made);
}

INSTANTIATE_TEST_SUITE_P(Pages, SoundForm, ::testing::Values(1, 2, 3));

TEST(StyleGate, PassesWithAnyOneStyleBoxTicked)
{
    // Each pass ticks exactly one box: 0 is thumbnails, 1 is handles and 2 is arrows.
    for (int ticked = 0; ticked < 3; ++ticked) {
        CarouselForm form = filled_form(2);
        form.thumbnails_style = ticked == 0;
        form.handles_style = ticked == 1;
        form.arrows_style = ticked == 2;
        const CarouselOutcome outcome = generate_carousel(form);
        EXPECT_FALSE(outcome.refused()) << "style box " << ticked;
        EXPECT_FALSE(outcome.html.empty()) << "style box " << ticked;
    }
}

struct NoticeCase {
    const char* name;
    // Same use as in RefusalCase: a function that returns the notice, with the text in GBK.
    const Text& (*notice)();
    // The expected text in UTF-8, compared after from_gbk converts the notice.
    const char* utf8;
};

class Notice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Notice, IsItsTextInGbkWithFullWidthPunctuation)
{
    const Text& notice = GetParam().notice();
    EXPECT_EQ(from_gbk(notice), GetParam().utf8);
    EXPECT_FALSE(contains(notice, "?")) << "every character must exist in GBK";
    // positions_of lists every position of the bytes; a non-empty list means at least one.
    EXPECT_NE(positions_of(notice, "\xA3\xAC"), std::vector<int>{}) << "full-width comma";
    // The last two bytes are one GBK character, so a notice ends on it with no newline or blank
    // after it.
    EXPECT_EQ(notice.substr(notice.size() - 2), "\xA3\xA1") << "full-width exclamation mark";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Notice,
    ::testing::Values(
        NoticeCase{"Count", count_notice, "轮播图至少需2张以上，请设置参数再试！"},
        NoticeCase{"WholeCount", whole_count_notice, "轮播张数须为2至6的整数，请设置参数再试！"},
        NoticeCase{"Style", style_notice, "轮播样式未选择，请重新设置参数再试！"},
        NoticeCase{"Size", size_notice,
                   "轮播图尺寸为空，请粘贴或单击图片地址量出尺寸，或手动填写后再试！"},
        NoticeCase{"Interval", interval_notice, "间隔时间须为大于0的数字，请设置参数再试！"},
        NoticeCase{"Gap", gap_notice, "模板间隙须小于轮播图高度，请设置参数再试！"},
        NoticeCase{"Thumbnail", thumbnail_notice, "缩略图高度或边框宽度有误，请设置参数再试！"},
        NoticeCase{"Spacing", spacing_notice, "箭头间距有误，请设置参数再试！"},
        NoticeCase{"ImageAddressOfRowFive",
                   []() -> const Text& {
                       // A function that returns a reference needs storage that outlives the call,
                       // so the static holds the built row-5 notice. The lambda has no capture, so
                       // it converts to the pointer the field needs.
                       static const Text notice = image_address_notice(5);
                       return notice;
                   },
                   "第5张轮播图的图片地址为空，请填写后再试！"},
        NoticeCase{"ArrowAddress", arrow_address_notice, "箭头图片地址为空，请填写后再试！"},
        NoticeCase{"Success", success_notice,
                   "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！"},
        NoticeCase{"CopyFailed", copy_failed_notice,
                   "代码复制失败，请关闭占用剪切板的程序后重试！"}),
    CaseName{});

// ---- the main template up to the slide items -------------------------------------------

class MainFill : public ::testing::Test {
protected:
    // The worked example: two slides of 1920 x 500 on the basic edition, gap 10, interval
    // 5, addresses of 10 and links of 11 bytes.
    MainFill()
    {
        // Only the boxes this fill reads are set; everything else keeps CarouselForm's own
        // defaults.
        form.slide_count = "2";
        form.slide_width = "1920";
        form.slide_height = "500";
        form.gap = "10";
        form.interval = "5";
        // Edition 2 selects the 550 layout column, which gives the widget width 550 and the frame
        // offset -(1920 - 550) / 2 = -685.
        form.shop_edition = 2;
        // The first field is the image address and the third the link, as the expected items show:
        // 10 and 11 bytes.
        form.rows[0] = {"http://a/1", "", "http://l/01"};
        form.rows[1] = {"http://a/2", "", "http://l/02"};
    }

    // Calls fill_main_template directly, bypassing the gates of generate_carousel, so even values
    // the gates would refuse still fill.
    std::vector<Text> filled_lines() const { return lines_of(detail::fill_main_template(form)); }

    CarouselForm form;
};

TEST_F(MainFill, GivesTheWorkedExampleByteForByte)
{
    const Text t = detail::fill_main_template(form);
    // Length of the whole filled template, line ends included.
    EXPECT_EQ(text_length(t), 1177);

    const std::vector<Text> lines = lines_of(t);
    const std::vector<Text> model = lines_of(templates::main_template());
    ASSERT_EQ(lines.size(), 13u);
    // 490 is the slide height less the gap, 500 - 10.
    EXPECT_EQ(lines[0], "<div style=\"height:490px;border: none;\">");
    EXPECT_TRUE(contains(lines[1], "'effect':'scrollx','easing':'easeOutStrong','interval':5,"));
    EXPECT_TRUE(contains(lines[1], "right:auto;width:550px;height:500px;\">"));
    EXPECT_EQ(lines[2],
              "       <div class=\"tavrin_kuang clearfix footer-more-trigger sn-simple-logo\" "
              "style=\"z-index:99;width:1920px;height:500px;margin:0;padding:0;border:0;"
              "left:-685px;top:0px;right:auto;overflow:hidden;\">");
    // The list line is four blanks, two items of 126 bytes each and two blanks: 4 + 252 + 2 = 258.
    const Text list = "    " + slide_item("1920", "500", "http://l/01", "http://a/1") +
                      slide_item("1920", "500", "http://l/02", "http://a/2") + "  ";
    EXPECT_EQ(text_length(list), 258);
    EXPECT_EQ(lines[5], list);
    for (std::size_t i : {3u, 4u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        EXPECT_EQ(lines[i], model[i]) << "line " << i + 1 << " has no value of the form";
    }
}

struct ModuleHeightCase {
    const char* name;
    Text height;
    Text gap;
    Text module_height;
};

class ModuleHeight : public ::testing::TestWithParam<ModuleHeightCase> {};

TEST_P(ModuleHeight, IsTheSlideHeightLessTheGap)
{
    CarouselForm form = filled_form(2);
    // Goes straight to the fill, so no gate stops an empty height or a gap above it.
    form.slide_height = GetParam().height;
    form.gap = GetParam().gap;
    EXPECT_EQ(lines_of(detail::fill_main_template(form))[0],
              "<div style=\"height:" + GetParam().module_height + "px;border: none;\">");
}

// Values are read as numbers before subtracting. An empty gap counts as 0, and an empty height
// gives 0 - 10 = -10, which only the gate in generate_carousel refuses. Units are dropped, so
// 500px less 10px is 490, and fractions keep their point: 450.5 - 10 = 440.5.
INSTANTIATE_TEST_SUITE_P(Boxes, ModuleHeight,
                         ::testing::Values(ModuleHeightCase{"Whole", "500", "10", "490"},
                                           ModuleHeightCase{"EmptyGap", "500", "", "500"},
                                           ModuleHeightCase{"EmptyHeight", "", "10", "-10"},
                                           ModuleHeightCase{"HalfHeight", "450.5", "10", "440.5"},
                                           ModuleHeightCase{"HalfGap", "500", "10.5", "489.5"},
                                           ModuleHeightCase{"Units", "500px", "10px", "490"}),
                         CaseName{});

TEST_F(MainFill, PutsAHeightWithBlanksInAsItsNumberEverywhere)
{
    // Blanks around the height must not reach any of the three lines that use it, nor the items.
    form.slide_height = " 500 ";
    const std::vector<Text> lines = filled_lines();
    EXPECT_EQ(lines[0], "<div style=\"height:490px;border: none;\">");
    EXPECT_TRUE(contains(lines[1], "width:550px;height:500px;\">"));
    EXPECT_TRUE(contains(lines[2], "width:1920px;height:500px;margin:0"));
    EXPECT_EQ(lines[5], "    " + slide_item("1920", "500", "http://l/01", "http://a/1") +
                            slide_item("1920", "500", "http://l/02", "http://a/2") + "  ");
}

struct OffsetCase {
    const char* name;
    Text width;
    int shop_edition;
    Text layout_width;
    Text frame_style;
};

class Offset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(Offset, CentresTheSlideOnTheLayoutColumn)
{
    CarouselForm form = filled_form(2);
    form.slide_width = GetParam().width;
    form.shop_edition = GetParam().shop_edition;
    const std::vector<Text> lines = lines_of(detail::fill_main_template(form));
    EXPECT_TRUE(contains(lines[1], "width:" + GetParam().layout_width + "px;height:500px;\">"))
        << lines[1];
    EXPECT_TRUE(contains(lines[2], GetParam().frame_style)) << lines[2];
}

// The offset is -(slide width - column) / 2. 1920 on edition 2 (column 550) gives -685, and 1921
// on edition 1 (950) gives -485.5. Editions 1, 2 and 3 pick 950, 550 and 990. Editions below the
// list fall to 950 and editions above it to 990, so 1950 at 0 and 1990 at 4 both give -500. Equal
// widths keep the template's minus before a 0 offset, giving -0. An empty width reads 0, so 550 /
// 2 = 275.
INSTANTIATE_TEST_SUITE_P(
    Widths, Offset,
    ::testing::Values(OffsetCase{"Wider", "1920", 2, "550",
                                 "width:1920px;height:500px;"
                                 "margin:0;padding:0;border:0;left:-685px;"},
                      OffsetCase{"OddDifference", "1921", 1, "950", "border:0;left:-485.5px;"},
                      // A slide narrower than the column moves right: its offset's own minus
                      // sign and the template's cancel, so the declaration stays valid CSS.
                      OffsetCase{"Narrower", "500", 2, "550", "border:0;left:25px;"},
                      OffsetCase{"NarrowerOnProfessional", "500", 1, "950", "border:0;left:225px;"},
                      OffsetCase{"MobileWidthOnProfessional", "750", 1, "950",
                                 "border:0;left:100px;"},
                      OffsetCase{"NarrowerByAnOddWidth", "749", 1, "950", "border:0;left:100.5px;"},
                      OffsetCase{"AsWideAsTheColumn", "950", 1, "950", "border:0;left:-0px;"},
                      OffsetCase{"Tmall", "1990", 3, "990", "border:0;left:-500px;"},
                      OffsetCase{"EmptyWidth", "", 2, "550",
                                 "width:0px;height:500px;"
                                 "margin:0;padding:0;border:0;left:275px;"},
                      OffsetCase{"EditionBelowTheList", "1950", 0, "950", "border:0;left:-500px;"},
                      OffsetCase{"EditionAboveTheList", "1990", 4, "990", "border:0;left:-500px;"}),
    CaseName{});

struct EffectCase {
    const char* name;
    // The five radios in the window's order: left-right, up-down, shake, fade and none.
    std::array<bool, 5> effects;
    const char* effect;
    const char* easing;
};

class Effect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effect, IsTheFirstTickedRadioInTheWindowsOrder)
{
    CarouselForm form = filled_form(2);
    form.effects = GetParam().effects;
    const Text line = lines_of(detail::fill_main_template(form))[1];
    EXPECT_TRUE(contains(line, std::string("'effect':'") + GetParam().effect + "','easing':'" +
                                   GetParam().easing + "','interval':5,"))
        << line;
}

// The first ticked radio in that order wins, and with none ticked the first radio's pair is used.
// Shake is a horizontal scroll with elasticBoth easing; every other radio keeps easeOutStrong.
INSTANTIATE_TEST_SUITE_P(
    Radios, Effect,
    ::testing::Values(
        EffectCase{"LeftRight", {true, false, false, false, false}, "scrollx", "easeOutStrong"},
        EffectCase{"UpDown", {false, true, false, false, false}, "scrolly", "easeOutStrong"},
        EffectCase{"Shake", {false, false, true, false, false}, "scrollx", "elasticBoth"},
        EffectCase{"Fade", {false, false, false, true, false}, "fade", "easeOutStrong"},
        EffectCase{"NoEffect", {false, false, false, false, true}, "none", "easeOutStrong"},
        EffectCase{"FadeBeforeNone", {false, false, false, true, true}, "fade", "easeOutStrong"},
        EffectCase{
            "UpDownBeforeShake", {false, true, true, false, false}, "scrolly", "easeOutStrong"},
        EffectCase{"ShakeBeforeFade", {false, false, true, true, false}, "scrollx", "elasticBoth"},
        EffectCase{"NoneTicked", {false, false, false, false, false}, "scrollx", "easeOutStrong"}),
    CaseName{});

struct IntervalCase {
    const char* name;
    Text interval;
    Text goes_in;
};

class Interval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(Interval, GoesInAsANumberTheWidgetConfigurationReads)
{
    CarouselForm form = filled_form(2);
    form.interval = GetParam().interval;
    EXPECT_TRUE(contains(lines_of(detail::fill_main_template(form))[1],
                         "'interval':" + GetParam().goes_in + ",'circular': true,"));
}

// The fill keeps the leading number and drops blanks and a trailing word. A word with no number
// goes in as 0, which generate_carousel would have refused at the interval gate.
INSTANTIATE_TEST_SUITE_P(Texts, Interval,
                         ::testing::Values(IntervalCase{"Whole", "5", "5"},
                                           IntervalCase{"Fraction", "3.5", "3.5"},
                                           IntervalCase{"Blanks", " 5 ", "5"},
                                           IntervalCase{"Seconds", gbk("3秒"), "3"},
                                           IntervalCase{"Word", "abc", "0"}),
                         CaseName{});

TEST_F(MainFill, PutsSixSlidesInRowOrder)
{
    // Six filled rows in place of the worked example's two.
    form = filled_form(6);
    Text list = "    ";
    // Every row of the form is counted here, so each one must appear as an item in this order.
    for (const SlideRow& row : form.rows) {
        list += slide_item("1920", "500", row.link, row.image);
    }
    EXPECT_EQ(filled_lines()[5], list + "  ");
}

TEST_F(MainFill, FillsAnImageWordTypedIntoTheLinkInsteadOfTheItemsOwn)
{
    // The link contains the image-address placeholder word. The expected item shows that word in
    // the link replaced by the row's image, while the item's own image slot keeps the word. That
    // means only the first occurrence is filled, and once the link has gone in, the first
    // occurrence is the typed one.
    form.rows[0].link = "http://l/" + gbk("图片地址");
    const Text item = slide_item("1920", "500", "http://l/http://a/1", gbk("图片地址"));
    // substr(4, ...) skips the four leading blanks and compares only the first item.
    EXPECT_EQ(filled_lines()[5].substr(4, item.size()), item);
}

TEST_F(MainFill, TakesACountWithinTheToleranceAsItsWholeNumber)
{
    // A count this close to 2 gives exactly two items, the same as a plain "2".
    form.slide_count = "1.99999995";
    const std::vector<Text> lines = filled_lines();
    EXPECT_EQ(lines[5], "    " + slide_item("1920", "500", "http://l/01", "http://a/1") +
                            slide_item("1920", "500", "http://l/02", "http://a/2") + "  ");
}

// ---- the finished module -------------------------------------------------------------

struct AcceptedCountCase {
    const char* name;
    Text count_text;
    int slides;
};

class AcceptedCount : public ::testing::TestWithParam<AcceptedCountCase> {};

TEST_P(AcceptedCount, GivesThatManySlides)
{
    // Six filled rows, so that any count up to six has rows to draw from.
    CarouselForm form = filled_form(6);
    form.slide_count = GetParam().count_text;
    const CarouselOutcome outcome = generate_carousel(form);
    ASSERT_FALSE(outcome.refused());
    Text list = "    ";
    for (int i = 0; i < GetParam().slides; ++i) {
        const SlideRow& row = form.rows[static_cast<std::size_t>(i)];
        list += slide_item("1920", "500", row.link, row.image);
    }
    // Line ends are CRLF. The list line ends with two blanks and is followed by the </ul> line
    // with its five trailing blanks, so the match takes exactly the expected items and no extra
    // one.
    EXPECT_TRUE(contains(outcome.html, "\r\n" + list + "  \r\n</ul>     \r\n"));
}

// A blank, a trailing word, a full-width digit and counts within the tolerance of 2 or 6 are all
// accepted and rounded to the whole count.
INSTANTIATE_TEST_SUITE_P(Texts, AcceptedCount,
                         ::testing::Values(AcceptedCountCase{"LeadingBlank", " 2", 2},
                                           AcceptedCountCase{"TrailingWord", gbk("2张"), 2},
                                           AcceptedCountCase{"JustBelowTwo", "1.99999995", 2},
                                           AcceptedCountCase{"JustAboveSix", "6.00000005", 6},
                                           AcceptedCountCase{"FullWidth", gbk("４"), 4}),
                         CaseName{});

// The navigation page and style boxes as the window may show them at a click.
struct PageCase {
    const char* name;
    int page;
    bool thumbnails_style;
    bool handles_style;
    bool arrows_style;
};

class NavigationPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(NavigationPage, AloneDecidesTheNavigationBlock)
{
    CarouselForm form = filled_form(3);
    form.navigation_page = GetParam().page;
    form.thumbnails_style = GetParam().thumbnails_style;
    form.handles_style = GetParam().handles_style;
    form.arrows_style = GetParam().arrows_style;
    // Off, so that pages 1 and 3 carry no arrow overlay; page 2 adds its overlay regardless.
    form.show_arrows = false;

    const Text html = generate_carousel(form).html;

    // handle_sprite(1) marks the handles strip, a 60px thumbnail image marks the thumbnails page,
    // and on page 2 the navigation line holds only its three blanks.
    EXPECT_EQ(contains(html, handle_sprite(1)), GetParam().page == 1);
    EXPECT_EQ(contains(html, "<img style=\"height:60px;"), GetParam().page == 3);
    EXPECT_EQ(contains(html, "</ul>     \r\n\r\n   \r\n\r\n"), GetParam().page == 2)
        << "on the arrows page the navigation line keeps only its three blanks";
}

// The style boxes are chosen to disagree with the page in most rows, so a block that followed a
// style box would fail.
INSTANTIATE_TEST_SUITE_P(
    Pages, NavigationPage,
    ::testing::Values(PageCase{"HandlesWithThumbnailsStyle", 1, true, false, false},
                      PageCase{"HandlesWithHandlesStyle", 1, false, true, false},
                      PageCase{"ArrowsWithHandlesStyle", 2, false, true, false},
                      PageCase{"ArrowsWithAllStyles", 2, true, true, true},
                      PageCase{"ThumbnailsWithArrowsStyle", 3, false, false, true},
                      PageCase{"ThumbnailsWithThumbnailsStyle", 3, true, false, false}),
    CaseName{});

struct ArrowsStateCase {
    const char* name;
    int page;
    bool box_ticked;
    bool overlay;
};

class ArrowsState : public ::testing::TestWithParam<ArrowsStateCase> {};

TEST_P(ArrowsState, FollowsTheBoxExceptOnTheArrowsPageWhichTicksIt)
{
    CarouselForm form = filled_form(2);
    form.navigation_page = GetParam().page;
    form.show_arrows = GetParam().box_ticked;

    const CarouselOutcome outcome = generate_carousel(form);

    // The state handed back is what the window's box should show after generating.
    EXPECT_EQ(outcome.show_arrows, GetParam().overlay);
    EXPECT_EQ(contains(outcome.html, "class=\"lorvek\">"), GetParam().overlay);
    // The left arrow address appears in the module only inside the overlay.
    EXPECT_EQ(contains(outcome.html, form.left_arrow), GetParam().overlay);
}

// Pages 1 and 3 follow the box; page 2 turns the overlay on even when the box is unticked.
INSTANTIATE_TEST_SUITE_P(Pages, ArrowsState,
                         ::testing::Values(ArrowsStateCase{"HandlesUnticked", 1, false, false},
                                           ArrowsStateCase{"HandlesTicked", 1, true, true},
                                           ArrowsStateCase{"ArrowsUnticked", 2, false, true},
                                           ArrowsStateCase{"ArrowsTicked", 2, true, true},
                                           ArrowsStateCase{"ThumbnailsUnticked", 3, false, false},
                                           ArrowsStateCase{"ThumbnailsTicked", 3, true, true}),
                         CaseName{});

TEST(Module, WrapsTheHandleStripsInTheArrowOverlaysDiv)
{
    CarouselForm form = filled_form(2);
    form.navigation_page = 1;
    form.show_arrows = true;
    const Text html = generate_carousel(form).html;
    const auto overlay = html.find("class=\"lorvek\">");
    const auto strips = html.find(handle_sprite(1));
    ASSERT_NE(overlay, Text::npos);
    ASSERT_NE(strips, Text::npos);
    // The overlay div opens first, so the handle strips sit inside it.
    EXPECT_LT(overlay, strips);
}

TEST(Module, ClosesTheOuterBoxBehindTheArrowOverlay)
{
    CarouselForm form = filled_form(2);
    // Page 2 always carries the overlay, whatever the box says.
    form.navigation_page = 2;
    const Text with_overlay = generate_carousel(form).html;
    const Text end = "\r\n        </div>\r\n    </div>\r\n</div>";
    // With the overlay, one more "</div>", six bytes long, follows the common ending.
    EXPECT_EQ(with_overlay.substr(with_overlay.size() - end.size() - 6), end + "</div>");

    form.navigation_page = 1;
    form.show_arrows = false;
    const Text without = generate_carousel(form).html;
    EXPECT_EQ(without.substr(without.size() - end.size()), end);
    // Without the overlay, the module ends right after the common ending with no doubled closing
    // tag.
    EXPECT_NE(without.substr(without.size() - 12), "</div></div>");
}

// Every page, every count and both states of the show-arrows box, with the boxes filled or
// holding the shortest texts generation takes: nothing of any template may be left unfilled,
// and every div is closed.
class FinishedModule : public ::testing::TestWithParam<std::tuple<int, int, bool, bool>> {};

TEST_P(FinishedModule, HoldsNoPlaceholderWordAndClosesEveryDiv)
{
    const auto [page, slides, show_arrows, filled] = GetParam();
    // Filled rows, or rows left empty for the shortest-text run below.
    CarouselForm form = filled ? filled_form(slides) : empty_form(slides);
    if (!filled) {
        // One byte in every box a module needs; the thumbnail, link, gap, spacing and border
        // boxes stay empty.
        form.slide_width = form.slide_height = form.interval = form.thumbnail_height = "1";
        // Every row gets an image, those beyond the count included, so that no image-address gate
        // can trip.
        for (SlideRow& row : form.rows) {
            row.image = "x";
        }
        form.left_arrow = form.right_arrow = "x";
    }
    form.navigation_page = page;
    form.show_arrows = show_arrows;

    const CarouselOutcome outcome = generate_carousel(form);
    ASSERT_FALSE(outcome.refused());

    // Built once for all the instances. The words are turned to GBK so that they match the
    // module's encoding.
    static const std::vector<Text> placeholders = [] {
        std::vector<Text> words;
        for (const char* w :
             {"模块高",     "轮播特效",   "轮播时间",   "版本宽",   "图高",     "图宽",
              "扩展",       "箭头式",     "图片单元",   "控制柄式", "缩略图式", "链接地址",
              "图片地址",   "箭头间距",   "左边距",     "上边距",   "半间距",   "左箭头地址",
              "右箭头地址", "控制柄地址", "控制柄单元", "缩略图高", "颜色",     "边框",
              "缩略图地址", "缩略图单元"}) {
            words.push_back(gbk(w));
        }
        return words;
    }();
    for (const Text& word : placeholders) {
        // -1 means that the word occurs nowhere in the module.
        EXPECT_EQ(find_text(outcome.html, word, 1), -1) << from_gbk(word);
    }
    // Checks that every opened div is closed in the finished HTML.
    EXPECT_TRUE(divs_balance(outcome.html));
}

// Three pages, counts 2 to 6 (Range stops before 7), the arrows box both ways and both form kinds:
// 60 instances.
INSTANTIATE_TEST_SUITE_P(EveryCase, FinishedModule,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Range(2, 7),
                                            ::testing::Bool(), ::testing::Bool()),
                         [](const auto& row) {
                             // Names each instance from its tuple, for example
                             // Page2Slides5ArrowsShortest.
                             return "Page" + std::to_string(std::get<0>(row.param)) + "Slides" +
                                    std::to_string(std::get<1>(row.param)) +
                                    (std::get<2>(row.param) ? "Arrows" : "NoArrows") +
                                    (std::get<3>(row.param) ? "Filled" : "Shortest");
                         });

} // namespace
} // namespace carousel
