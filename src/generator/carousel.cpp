#include "generator/carousel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "generator/blocks.h"
#include "generator/detail.h"
#include "generator/slide_count.h"
#include "generator/templates.h"
#include "text/gbk.h"

namespace carousel {
namespace {

// The placeholder words filled here, in GBK.
struct Words {
    Text module_height = to_gbk("模块高");
    Text effect = to_gbk("轮播特效");
    Text easing = "easeOutStrong";
    Text interval = to_gbk("轮播时间");
    Text layout_width = to_gbk("版本宽");
    Text height = to_gbk("图高");
    Text width = to_gbk("图宽");
    Text offset = to_gbk("扩展");
    Text slides = to_gbk("图片单元");
    Text link = to_gbk("链接地址");
    Text image = to_gbk("图片地址");
};

const Words& words()
{
    static const Words w;
    return w;
}

// The effect names in the order of the window's effect radios.
constexpr std::array<std::string_view, 5> kEffects{"scrollx", "scrolly", "scrollx", "fade", "none"};
constexpr std::size_t kShakeEffect = 2; // 单选框EX_抖动进出: scrollx with an elastic easing

// Layout widths of the shop editions, items 1 to 3 of 组合框EX_店铺版本.
constexpr std::array<std::string_view, 3> kLayoutWidths{"950", "550", "990"};

// The window always ticks one effect; should none be, the first one stands.
std::size_t chosen_effect(const CarouselForm& form)
{
    const auto ticked = std::find(form.effects.begin(), form.effects.end(), true);
    return ticked == form.effects.end() ? 0
                                        : static_cast<std::size_t>(ticked - form.effects.begin());
}

std::string_view layout_width(const CarouselForm& form)
{
    return kLayoutWidths[static_cast<std::size_t>(std::clamp(form.shop_edition, 1, 3) - 1)];
}

Text slide_item(const CarouselForm& form, const SlideRow& row)
{
    const Words& w = words();
    Text item =
        fill_placeholder(templates::slide_li(), w.width, detail::number_box_text(form.slide_width));
    item = fill_placeholder(item, w.height, detail::number_box_text(form.slide_height));
    // The link goes in before the image, so an image placeholder word typed into the link
    // is met there first.
    item = fill_placeholder(item, w.link, row.link);
    return fill_placeholder(item, w.image, row.image);
}

bool above_zero(double v)
{
    return std::isfinite(v) && v > 0;
}

bool zero_or_more(double v)
{
    return std::isfinite(v) && v >= 0;
}

bool is_blank(std::string_view t)
{
    return trim_blanks(t).empty();
}

// The notice of the first thing that keeps the form from making a module the shop can use, in
// the order the user is told of them; empty when there is none.
Text refusal_notice(const CarouselForm& form)
{
    const double count = read_slide_count(form.slide_count);
    if (!passes_count_gate(count)) {
        return count_notice();
    }
    // Any other count would leave placeholder words in the module.
    const std::optional<int> slides = whole_slide_count(count);
    if (!slides) {
        return whole_count_notice();
    }
    if (!form.thumbnails_style && !form.handles_style && !form.arrows_style) {
        return style_notice();
    }
    // Restored slides bring their addresses but no sizes; without them every dimension of
    // the module would be broken.
    const double height = to_number(form.slide_height);
    if (!above_zero(to_number(form.slide_width)) || !above_zero(height)) {
        return size_notice();
    }
    // The page script stops the whole carousel on an interval it cannot read.
    if (!above_zero(to_number(form.interval))) {
        return interval_notice();
    }
    if (!above_zero(height - to_number(form.gap))) {
        return gap_notice();
    }
    if (form.navigation_page == 3 && (!above_zero(to_number(form.thumbnail_height)) ||
                                      !zero_or_more(to_number(form.thumbnail_border)))) {
        return thumbnail_notice();
    }
    const bool arrows = detail::arrows_go_in(form);
    // The spacing is the distance between the arrows' centres; the overlay is that wide.
    if (arrows && !zero_or_more(to_number(form.arrow_spacing))) {
        return spacing_notice();
    }
    for (int row = 1; row <= *slides; ++row) {
        if (is_blank(form.rows[static_cast<std::size_t>(row - 1)].image)) {
            return image_address_notice(row);
        }
    }
    if (arrows && (is_blank(form.left_arrow) || is_blank(form.right_arrow))) {
        return arrow_address_notice();
    }
    return {};
}

CarouselOutcome refusal(const CarouselForm& form, const Text& notice)
{
    CarouselOutcome outcome;
    outcome.notice = notice;
    outcome.show_arrows = form.show_arrows;
    return outcome;
}

} // namespace

namespace detail {

namespace {

// True when the whole of `t` reads [0-9]+(\.[0-9]+)?, behind a minus sign if `minus`.
bool is_plain_number(std::string_view t, bool minus)
{
    if (minus && t.starts_with('-')) {
        t.remove_prefix(1);
    }
    const auto digits = [](std::string_view s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t point = t.find('.');
    return digits(t.substr(0, point)) &&
           (point == std::string_view::npos || digits(t.substr(point + 1)));
}

Text module_number(std::string_view box, bool minus)
{
    return is_plain_number(box, minus) ? Text(box) : to_text(to_number(box));
}

} // namespace

Text number_box_text(std::string_view box)
{
    return module_number(box, false);
}

Text signed_number_box_text(std::string_view box)
{
    return module_number(box, true);
}

bool arrows_go_in(const CarouselForm& form)
{
    // The arrows page always shows its arrows, whatever its box showed before. The window
    // knows only pages 1 to 3; any other page is taken for the arrows page, as the page
    // dispatch takes it.
    const bool arrows_page = form.navigation_page != 1 && form.navigation_page != 3;
    return arrows_page || form.show_arrows;
}

double generation_count(const CarouselForm& form)
{
    const double count = read_slide_count(form.slide_count);
    const auto whole = whole_slide_count(count);
    return whole ? *whole : count;
}

Text fill_behind_minus(std::string_view t, std::string_view word, std::string_view value)
{
    const int p = find_text(t, word, 1);
    const bool signs_meet =
        value.starts_with('-') && p > 1 && t[static_cast<std::size_t>(p - 2)] == '-';
    if (!signs_meet) {
        return fill_placeholder(t, word, value);
    }
    return replace_range(t, p - 1, text_length(word) + 1, value.substr(1));
}

const Text& navigation_placeholder()
{
    static const Text word = to_gbk("控制柄式  缩略图式");
    return word;
}

Text fill_main_template(const CarouselForm& form)
{
    const Words& w = words();
    Text t = templates::main_template();

    const double module_height = to_number(form.slide_height) - to_number(form.gap);
    t = fill_placeholder(t, w.module_height, to_text(module_height));

    const std::size_t effect = chosen_effect(form);
    if (effect == kShakeEffect) {
        t = replace_range(t, find_text(t, w.easing, 1), text_length(w.easing), "elasticBoth");
    }
    t = fill_placeholder(t, w.effect, kEffects[effect]);
    t = fill_placeholder(t, w.interval, number_box_text(form.interval));

    const std::string_view layout = layout_width(form);
    t = fill_placeholder(t, w.layout_width, layout);

    // The first height is the widget's, the second the slide frame's.
    const Text height = number_box_text(form.slide_height);
    t = fill_placeholder(t, w.height, height);
    t = fill_placeholder(t, w.height, height);
    t = fill_placeholder(t, w.width, number_box_text(form.slide_width));

    // The frame is moved left by half of what the slide overhangs the layout column, so the
    // slide is centred on the column.
    const double offset = (to_number(form.slide_width) - to_number(layout)) / 2;
    t = fill_behind_minus(t, w.offset, to_text(offset));

    const double count = generation_count(form);
    const int rows = rows_in_use(count);
    for (int i = 1; i <= rows; ++i) {
        const Text item = slide_item(form, form.rows[static_cast<std::size_t>(i - 1)]);
        const int p = find_text(t, w.slides, slot_search_start(i));
        // Every item but the last goes in front of the placeholder; the last takes its place.
        const int removed = is_last_slide(i, count) ? text_length(w.slides) : 0;
        t = replace_range(t, p, removed, item);
    }
    return t;
}

} // namespace detail

CarouselOutcome generate_carousel(const CarouselForm& form)
{
    if (const Text notice = refusal_notice(form); !notice.empty()) {
        return refusal(form, notice);
    }
    const int slides = rows_in_use(detail::generation_count(form));

    Text t = detail::fill_main_template(form);

    // Only the page decides the navigation block; the style boxes only feed the gate above.
    if (form.navigation_page == 1) {
        t = insert_handles_block(t, form);
    } else if (form.navigation_page == 3) {
        t = insert_thumbnail_block(t, form);
    } else {
        const Text& slot = detail::navigation_placeholder();
        t = replace_range(t, find_text(t, slot, detail::slot_search_start(slides + 1)),
                          text_length(slot), {});
    }

    CarouselOutcome outcome;
    outcome.show_arrows = detail::arrows_go_in(form);
    outcome.html = detail::insert_arrows_block(t, form, outcome.show_arrows);
    return outcome;
}

const Text& count_notice()
{
    static const Text notice = to_gbk("轮播图至少需2张以上，请设置参数再试！");
    return notice;
}

const Text& whole_count_notice()
{
    static const Text notice = to_gbk("轮播张数须为2至6的整数，请设置参数再试！");
    return notice;
}

const Text& style_notice()
{
    static const Text notice = to_gbk("轮播样式未选择，请重新设置参数再试！");
    return notice;
}

const Text& size_notice()
{
    static const Text notice =
        to_gbk("轮播图尺寸为空，请粘贴或单击图片地址量出尺寸，或手动填写后再试！");
    return notice;
}

const Text& interval_notice()
{
    static const Text notice = to_gbk("间隔时间须为大于0的数字，请设置参数再试！");
    return notice;
}

const Text& gap_notice()
{
    static const Text notice = to_gbk("模板间隙须小于轮播图高度，请设置参数再试！");
    return notice;
}

const Text& thumbnail_notice()
{
    static const Text notice = to_gbk("缩略图高度或边框宽度有误，请设置参数再试！");
    return notice;
}

const Text& spacing_notice()
{
    static const Text notice = to_gbk("箭头间距有误，请设置参数再试！");
    return notice;
}

Text image_address_notice(int row)
{
    static const Text before = to_gbk("第");
    static const Text after = to_gbk("张轮播图的图片地址为空，请填写后再试！");
    return join_texts(before, to_text(row), after);
}

const Text& arrow_address_notice()
{
    static const Text notice = to_gbk("箭头图片地址为空，请填写后再试！");
    return notice;
}

const Text& success_notice()
{
    static const Text notice =
        to_gbk("恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！");
    return notice;
}

const Text& copy_failed_notice()
{
    static const Text notice = to_gbk("代码复制失败，请关闭占用剪切板的程序后重试！");
    return notice;
}

} // namespace carousel
