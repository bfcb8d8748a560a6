// How long one click on the generate button takes for six slides on each navigation page,
// with addresses as long as the shop platform's image host gives them.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "generator/carousel.h"

namespace {

carousel::CarouselForm six_slides(int page)
{
    carousel::CarouselForm form;
    form.slide_count = "6";
    form.slide_width = "1920";
    form.slide_height = "500";
    form.navigation_page = page;
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        form.rows[i].image = "https://img.alicdn.com/imgextra/i1/2206/O1CN01slide" + n + "_big.jpg";
        form.rows[i].thumbnail =
            "https://img.alicdn.com/imgextra/i1/2206/O1CN01slide" + n + "_60x60.jpg";
        form.rows[i].link = "https://detail.tmall.com/item.htm?id=6123456789" + n + "&spm=a1z10";
    }
    form.left_arrow = "https://img.alicdn.com/imgextra/i4/2206/O1CN01arrow_left.png";
    form.right_arrow = "https://img.alicdn.com/imgextra/i4/2206/O1CN01arrow_right.png";
    return form;
}

void generate_six_slides(benchmark::State& state)
{
    const carousel::CarouselForm form = six_slides(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const carousel::CarouselOutcome outcome = carousel::generate_carousel(form);
        bytes = outcome.html.size();
        benchmark::DoNotOptimize(outcome.html.data());
    }
    state.counters["html_bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK(generate_six_slides)->ArgName("page")->Arg(1)->Arg(2)->Arg(3);
