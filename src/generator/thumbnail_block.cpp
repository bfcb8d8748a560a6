#include <cstddef>

#include "generator/blocks.h"
#include "generator/detail.h"
#include "generator/slide_count.h"
#include "generator/templates.h"
#include "text/gbk.h"

namespace carousel {
namespace {

// The placeholder words filled here, in GBK.
struct Words {
    Text height = to_gbk("缩略图高");
    Text colour = to_gbk("颜色");
    Text border = to_gbk("边框");
    Text address = to_gbk("缩略图地址");
    Text items = to_gbk("缩略图单元");
};

const Words& words()
{
    static const Words w;
    return w;
}

constexpr int kBorderSides = 4; // bottom, left, top, right, in the order of the template

// The item template with everything but the address filled in; it serves every row.
Text item_template(const CarouselForm& form)
{
    const Words& w = words();
    Text m = fill_placeholder(templates::thumb_img(), w.height,
                              detail::number_box_text(form.thumbnail_height));
    const Text colour = colour_text(form.border_colour);
    const Text border = detail::number_box_text(form.thumbnail_border);
    for (int side = 0; side < kBorderSides; ++side) {
        m = fill_placeholder(m, w.colour, colour);
        m = fill_placeholder(m, w.border, border);
    }
    return m;
}

} // namespace

Text colour_text(std::uint32_t colour)
{
    const std::uint32_t red = colour & 0xFFu;
    const std::uint32_t green = (colour >> 8) & 0xFFu;
    const std::uint32_t blue = (colour >> 16) & 0xFFu;
    const Text digits = to_hex_text(red * 65536 + green * 256 + blue);
    constexpr std::size_t kDigits = 6;
    Text text = "#";
    if (digits.size() < kDigits) {
        text.append(kDigits - digits.size(), '0');
    }
    return text + digits;
}

Text insert_thumbnail_block(const Text& carousel, const CarouselForm& form)
{
    const Words& w = words();
    const Text m = item_template(form);
    // Row 1's thumbnail box decides for every row: once it is filled, the thumbnail boxes are
    // used, and a row whose thumbnail box is left blank shows its own image instead of none.
    const bool own_thumbnails = !form.rows[0].thumbnail.empty();
    const int slot_length = text_length(w.items);

    const double count = detail::generation_count(form);
    const int rows = rows_in_use(count);
    Text strips = templates::thumbs();
    for (int i = 1; i <= rows; ++i) {
        const SlideRow& row = form.rows[static_cast<std::size_t>(i - 1)];
        const bool own_thumbnail = own_thumbnails && !trim_blanks(row.thumbnail).empty();
        const Text item = replace_range(m, find_text(m, w.address, 1), text_length(w.address),
                                        own_thumbnail ? row.thumbnail : row.image);
        if (!is_last_slide(i, count)) {
            // In front of the back strip's placeholder, then in front of the navigation
            // strip's, which is searched for behind the back strip's.
            strips = replace_range(strips, find_text(strips, w.items, 1), 0, item);
            const int back = find_text(strips, w.items, 1);
            strips = replace_range(strips, find_text(strips, w.items, back + slot_length), 0, item);
        } else {
            strips = replace_range(strips, find_text(strips, w.items, 1), slot_length, item);
            strips = replace_range(strips, find_text(strips, w.items, detail::slot_search_start(i)),
                                   slot_length, item);
        }
    }

    const Text& slot = detail::navigation_placeholder();
    return replace_range(carousel, find_text(carousel, slot, detail::slot_search_start(rows + 1)),
                         text_length(slot), strips);
}

} // namespace carousel
