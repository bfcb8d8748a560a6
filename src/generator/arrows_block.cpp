#include "generator/blocks.h"
#include "generator/detail.h"
#include "generator/templates.h"
#include "text/gbk.h"

namespace carousel {
namespace {

// The placeholder words filled here, in GBK.
struct Words {
    Text slot = to_gbk("箭头式");
    Text spacing = to_gbk("箭头间距");
    Text half_spacing = to_gbk("半间距");
    Text left = to_gbk("左边距");
    Text top = to_gbk("上边距");
    Text left_arrow = to_gbk("左箭头地址");
    Text right_arrow = to_gbk("右箭头地址");
    Text width = to_gbk("图宽");
    Text height = to_gbk("图高");
};

const Words& words()
{
    static const Words w;
    return w;
}

// However short the fills in front of it, the arrows slot stands at byte 743 or later, so
// a search from here always finds it.
constexpr int kSlotSearchStart = 600;

// The height the overlay allows for an arrow; its top offset centres that on the slide.
constexpr double kArrowBoxHeight = 110;

Text arrow_overlay(const CarouselForm& form)
{
    const Words& w = words();
    const double spacing = to_number(form.arrow_spacing);
    const Text half = to_text(spacing / 2);
    const Text left = to_text((to_number(form.slide_width) - spacing) / 2);
    const Text top = to_text((to_number(form.slide_height) - kArrowBoxHeight) / 2);

    Text d = fill_placeholder(templates::arrows(), w.spacing,
                              detail::signed_number_box_text(form.arrow_spacing));
    // The previous arrow's offset, behind the template's minus sign, then the next arrow's.
    d = detail::fill_behind_minus(d, w.half_spacing, half);
    d = fill_placeholder(d, w.half_spacing, half);
    d = fill_placeholder(d, w.left, left);
    d = fill_placeholder(d, w.top, top);
    d = fill_placeholder(d, w.left_arrow, form.left_arrow);
    d = fill_placeholder(d, w.right_arrow, form.right_arrow);
    d = fill_placeholder(d, w.width, detail::number_box_text(form.slide_width));
    return fill_placeholder(d, w.height, detail::number_box_text(form.slide_height));
}

} // namespace

namespace detail {

Text insert_arrows_block(const Text& carousel, const CarouselForm& form, bool show_arrows)
{
    const Text& slot = words().slot;
    const int p = find_text(carousel, slot, kSlotSearchStart);
    if (!show_arrows) {
        return replace_range(carousel, p, text_length(slot), {});
    }
    // The overlay opens a div that wraps the rest of the module and leaves it open; the
    // module's own closing tags then fall one short, so the outer box is closed here.
    Text t = replace_range(carousel, p, text_length(slot), arrow_overlay(form));
    t.append("</div>");
    return t;
}

} // namespace detail

Text insert_arrows_block(const Text& carousel, const CarouselForm& form)
{
    return detail::insert_arrows_block(carousel, form, form.show_arrows);
}

} // namespace carousel
