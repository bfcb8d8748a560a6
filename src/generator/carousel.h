// The carousel generator: the values read from the window at a click in, either a refusal
// notice or the finished module HTML out. Nothing here touches a widget.
#pragma once

#include <array>
#include <cstdint>

#include "text/text.h"

namespace carousel {

// One slide row of the window: its image, thumbnail and link address boxes, untrimmed.
struct SlideRow {
    Text image;
    Text thumbnail;
    Text link;
};

// Every value the generator and its blocks read, as the window shows it at the click.
// Texts are GBK and untrimmed; ticked states are listed in the window's reading order.
struct CarouselForm {
    Text slide_count;              // 组合框EX_轮播张数, its edit text
    bool thumbnails_style = false; // 选择框EX_缩略图式
    bool handles_style = true;     // 选择框EX_控制柄式
    bool arrows_style = false;     // 选择框EX_左右箭头式
    Text slide_width;              // 编辑框EX_轮播图宽度
    Text slide_height;             // 编辑框EX_轮播图高度
    Text gap = "10";               // 编辑框EX_间隙
    Text interval = "5";           // 编辑框EX_轮播时间
    // 单选框EX_左右轮播, 单选框EX_上下轮播, 单选框EX_抖动进出, 单选框EX_渐变切换, 单选框EX_无特效
    std::array<bool, 5> effects{true, false, false, false, false};
    int shop_edition = 2;         // 组合框EX_店铺版本, current item from 1
    std::array<SlideRow, 6> rows; // 编辑框EX01_1 .. 编辑框EX06_3
    int navigation_page = 2;      // 选择夹EX1, current page from 1
    // Page 1: 单选框EX_样式1 .. 单选框EX_样式6
    std::array<bool, 6> handle_styles{true, false, false, false, false, false};
    // Page 2
    bool show_arrows = true;     // 选择框EX_显示箭头
    Text arrow_spacing = "1000"; // 编辑框EX_箭头间距
    Text left_arrow;             // 编辑框EX_左箭头
    Text right_arrow;            // 编辑框EX_右箭头
    // Page 3
    Text thumbnail_height = "60";             // 编辑框EX_缩略图高
    Text thumbnail_border = "2";              // 编辑框EX_缩略图边宽
    std::uint32_t border_colour = 0x00FFFF00; // 颜色选择器1, laid out as 0x00BBGGRR
};

// What a click on the generate button comes to. When `notice` is set the generation was
// refused, the notice naming what to fix, and nothing else changes; otherwise `html` is the
// module and `show_arrows` the state the show-arrows box must end in.
struct CarouselOutcome {
    Text notice;
    Text html;
    bool show_arrows = false;

    bool refused() const { return !notice.empty(); }
};

// Builds the carousel module from `form`, or the notice that refuses it.
CarouselOutcome generate_carousel(const CarouselForm& form);

// The generator's notices, in GBK.
const Text& count_notice();         // fewer than two slides
const Text& whole_count_notice();   // a count that is not a whole number from 2 to 6
const Text& style_notice();         // no navigation style ticked
const Text& size_notice();          // a slide width or height that is no finite number above 0
const Text& interval_notice();      // an interval that is no finite number above 0
const Text& gap_notice();           // a gap that leaves no finite module height above 0
const Text& thumbnail_notice();     // thumbnail height no finite number above 0, or border no
                                    // finite number of 0 or more
const Text& spacing_notice();       // an arrow spacing that is no finite number of 0 or more
Text image_address_notice(int row); // a counted row without an image address
const Text& arrow_address_notice(); // an arrow without an image address
const Text& success_notice();       // the code is on the clipboard
const Text& copy_failed_notice();   // the clipboard did not take the code

} // namespace carousel
