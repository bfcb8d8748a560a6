#include <algorithm>

#include "generator/blocks.h"
#include "generator/builtin_images.h"
#include "generator/detail.h"
#include "generator/slide_count.h"
#include "generator/templates.h"
#include "text/gbk.h"

namespace carousel {
namespace {

// The placeholder words filled here, in GBK.
struct Words {
    Text sprite = to_gbk("控制柄地址");
    Text back_items = to_gbk("控制柄单元1");
    Text nav_items = to_gbk("控制柄单元2");
};

const Words& words()
{
    static const Words w;
    return w;
}

// The first ticked style box picks the sprite; the window always ticks one, and should none
// be, style 1 stands.
int chosen_style(const CarouselForm& form)
{
    const auto ticked = std::find(form.handle_styles.begin(), form.handle_styles.end(), true);
    return ticked == form.handle_styles.end()
               ? 1
               : static_cast<int>(ticked - form.handle_styles.begin()) + 1;
}

} // namespace

Text insert_handles_block(const Text& carousel, const CarouselForm& form)
{
    const Words& w = words();
    const Text& sprite = handle_sprite(chosen_style(form));
    const Text back_item = fill_placeholder(templates::handle_li_back(), w.sprite, sprite);
    const Text nav_item = fill_placeholder(templates::handle_li_nav(), w.sprite, sprite);

    const double count = detail::generation_count(form);
    const int rows = rows_in_use(count);
    Text strips = templates::handles();
    for (int i = 1; i <= rows; ++i) {
        // Items go in front of the strip's placeholder; the last one takes its place.
        const bool last = is_last_slide(i, count);
        strips = replace_range(strips, find_text(strips, w.back_items, 1),
                               last ? text_length(w.back_items) : 0, back_item);
        strips = replace_range(strips, find_text(strips, w.nav_items, 1),
                               last ? text_length(w.nav_items) : 0, nav_item);
    }

    const Text& slot = detail::navigation_placeholder();
    return replace_range(carousel, find_text(carousel, slot, detail::slot_search_start(rows + 1)),
                         text_length(slot), strips);
}

} // namespace carousel
