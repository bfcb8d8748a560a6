// Not a test: writes a page with the generated handles module of every style, each over a
// light and a dark slide picture and placed as a shop page places it, for the screenshot in
// docs/ (tools/handle_styles_screenshot.sh).
// usage: handle_styles_page OUTPUT.html LIGHT_PICTURE DARK_PICTURE
#include <array>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

#include "generator/carousel.h"
#include "text/gbk.h"

namespace {

constexpr int kSlides = 4;
constexpr int kCurrentSlide = 2;

// What the shop page brings around a module: its reset and font, the rule that makes every
// "footer-more-trigger" layer absolutely positioned, and the class its carousel script gives
// the current slide's navigation item, which leaves the item's place to the one beneath.
const char* const kShopPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>handle styles</title><style>
body{margin:16px;font:12px/1.5 tahoma,arial,sans-serif;background:#fff;color:#333}
ul,li{margin:0;padding:0;list-style:none}
.footer-more-trigger{position:absolute}
.hidden{visibility:hidden}
.grid{display:grid;grid-template-columns:auto 550px 550px;gap:12px 16px;align-items:center}
.frame{position:relative;width:550px;height:60px;overflow:hidden}
</style></head><body><div class="grid">
<span></span><span>浅色图片</span><span>深色图片</span>
)";

// Stands in for the carousel script: marks the current slide's navigation item.
std::string current_marking()
{
    return "</div><script>\n"
           "for (const nav of document.querySelectorAll(\"ul.tavrin_nav\")) {\n"
           "    nav.children[" +
           std::to_string(kCurrentSlide - 1) +
           "].className = \"hidden\";\n"
           "}\n"
           "</script></body></html>\n";
}

// The module as the clipboard receives it, for `style` with every slide showing `picture`.
std::string module(int style, const std::string& picture)
{
    carousel::CarouselForm form;
    form.slide_count = std::to_string(kSlides);
    // Shop edition 2 lays out 550 pixels; a slide as wide keeps the frame at the left edge.
    form.shop_edition = 2;
    form.slide_width = "550";
    form.slide_height = "60";
    form.gap = "0";
    form.navigation_page = 1;
    // The page shows the handles alone; arrows would need pictures of their own.
    form.show_arrows = false;
    form.handle_styles.fill(false);
    form.handle_styles[static_cast<std::size_t>(style - 1)] = true;
    for (carousel::SlideRow& row : form.rows) {
        row.image = picture;
        row.link = "#";
    }
    return carousel::from_gbk(carousel::generate_carousel(form).html);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: handle_styles_page OUTPUT.html LIGHT_PICTURE DARK_PICTURE\n");
        return 2;
    }
    const std::array<const char*, 6> names{"样式一", "样式二", "样式三",
                                           "样式四", "样式五", "样式六"};
    std::ofstream page(argv[1], std::ios::binary);
    page << kShopPage;
    for (int style = 1; style <= 6; ++style) {
        page << "<span>" << names[static_cast<std::size_t>(style - 1)] << "</span>\n";
        for (const char* picture : {argv[2], argv[3]}) {
            page << "<div class=\"frame\">\n" << module(style, picture) << "\n</div>\n";
        }
    }
    page << current_marking();
    return page.flush() ? 0 : 1;
}
