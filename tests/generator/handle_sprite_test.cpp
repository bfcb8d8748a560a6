// The handle sprites as a browser sees them through the item boxes of the strips: each box is
// 24 x 5 pixels with its background drawn from the top-left corner, the navigation item from
// sprite row 0 and the back item from row 20. Only sprite columns 0-13 of rows 0-4 and 20-24
// ever show, so a marker drawn anywhere else is cut to a sliver or lost.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/builtin_images.h"

namespace carousel {
namespace {

constexpr int kBandWidth = 14;
constexpr int kBandHeight = 5;
constexpr int kOrdinaryTop = 0;
constexpr int kCurrentTop = 20;

using Pixel = std::array<std::uint8_t, 4>; // red, green, blue, alpha (not premultiplied)
static_assert(sizeof(Pixel) == 4, "libpng writes the pixels as packed RGBA bytes");

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels; // row by row

    // Transparent beyond the picture's edges, as a background drawn with no-repeat.
    Pixel at(int x, int y) const
    {
        if (x >= width || y >= height) {
            return Pixel{};
        }
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

std::optional<std::string> base64_decoded(std::string_view encoded)
{
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    while (!encoded.empty() && encoded.back() == '=') {
        encoded.remove_suffix(1);
    }
    std::string bytes;
    std::uint32_t bits = 0;
    int bit_count = 0;
    for (const char c : encoded) {
        const std::size_t value = alphabet.find(c);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bit_count += 6;
        if (bit_count >= 8) {
            bit_count -= 8;
            bytes.push_back(static_cast<char>((bits >> bit_count) & 0xFF));
        }
    }
    return bytes;
}

std::optional<Picture> png_decoded(const std::string& bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(std::size_t{image.width} * image.height);
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

// The picture behind a data:image/png;base64 address, as the browser decodes it.
std::optional<Picture> picture_of(const Text& address)
{
    static constexpr std::string_view prefix = "data:image/png;base64,";
    if (address.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes =
        base64_decoded(std::string_view(address).substr(prefix.size()));
    if (!bytes) {
        return std::nullopt;
    }
    return png_decoded(*bytes);
}

bool in_a_band(int x, int y)
{
    const auto within = [y](int top) { return y >= top && y < top + kBandHeight; };
    return x < kBandWidth && (within(kOrdinaryTop) || within(kCurrentTop));
}

// The 14 x 5 band of `picture` at row `top`.
std::vector<Pixel> band(const Picture& picture, int top)
{
    std::vector<Pixel> pixels;
    for (int y = top; y < top + kBandHeight; ++y) {
        for (int x = 0; x < kBandWidth; ++x) {
            pixels.push_back(picture.at(x, y));
        }
    }
    return pixels;
}

// `top` drawn over `bottom` (source-over), as a browser stacks two layers.
Pixel over(const Pixel& top, const Pixel& bottom)
{
    const double top_alpha = top[3] / 255.0;
    const double bottom_alpha = bottom[3] / 255.0 * (1.0 - top_alpha);
    const double alpha = top_alpha + bottom_alpha;
    Pixel result{};
    if (alpha > 0.0) {
        for (std::size_t c = 0; c < 3; ++c) {
            result[c] = static_cast<std::uint8_t>(
                std::lround((top[c] * top_alpha + bottom[c] * bottom_alpha) / alpha));
        }
        result[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0));
    }
    return result;
}

std::vector<Pixel> laid_over(const std::vector<Pixel>& top, const std::vector<Pixel>& bottom)
{
    std::vector<Pixel> result;
    for (std::size_t i = 0; i < top.size(); ++i) {
        result.push_back(over(top[i], bottom[i]));
    }
    return result;
}

// A marker is there when some pixel of its band is at least half opaque: a faint fringe
// alone does not show on a photo.
bool holds_a_marker(const std::vector<Pixel>& band_pixels)
{
    return std::any_of(band_pixels.begin(), band_pixels.end(),
                       [](const Pixel& p) { return p[3] >= 128; });
}

// True when `a` and `b`, each laid over a plain picture of grey level `photo`, differ in some
// pixel by at least a quarter of a colour channel's range: a difference one sees at a glance.
bool plainly_different(const std::vector<Pixel>& a, const std::vector<Pixel>& b, std::uint8_t photo)
{
    const Pixel ground{photo, photo, photo, 255};
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Pixel seen_a = over(a[i], ground);
        const Pixel seen_b = over(b[i], ground);
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(seen_a[c] - seen_b[c]) >= 64) {
                return true;
            }
        }
    }
    return false;
}

class HandleSpriteOfStyle : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        picture = picture_of(handle_sprite(GetParam()));
        ASSERT_TRUE(picture) << "the sprite must be a PNG in a data:image/png;base64 address";
    }

    std::optional<Picture> picture;
};

TEST_P(HandleSpriteOfStyle, DrawsNothingOutsideTheBandsTheItemBoxesShow)
{
    int outside = 0;
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
            if (picture->at(x, y)[3] != 0 && !in_a_band(x, y)) {
                if (outside++ == 0) {
                    ADD_FAILURE() << "first drawn pixel outside the bands at column " << x
                                  << ", row " << y;
                }
            }
        }
    }
    EXPECT_EQ(outside, 0) << "drawn pixels that no item box shows";
}

TEST_P(HandleSpriteOfStyle, ShowsTheCurrentSlidesMarkerPlainlyUnlikeTheOthers)
{
    const std::vector<Pixel> ordinary = band(*picture, kOrdinaryTop);
    const std::vector<Pixel> current = band(*picture, kCurrentTop);
    EXPECT_TRUE(holds_a_marker(ordinary)) << "no ordinary marker in rows 0-4";
    EXPECT_TRUE(holds_a_marker(current)) << "no current marker in rows 20-24";

    // The navigation strip lies over the back strip and only the current slide's navigation
    // item is hidden: every other place shows its ordinary marker over a current one.
    const std::vector<Pixel> ordinary_place = laid_over(ordinary, current);
    for (const std::uint8_t photo : {std::uint8_t{0}, std::uint8_t{255}}) {
        EXPECT_TRUE(plainly_different(ordinary_place, current, photo))
            << "the current marker must stand out on a picture of grey level " << int{photo};
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, HandleSpriteOfStyle, ::testing::Range(1, 7),
                         [](const auto& row) { return "Style" + std::to_string(row.param); });

// Where a marker covers the photo: its pixels at least half opaque.
std::vector<bool> silhouette(const std::vector<Pixel>& band_pixels)
{
    std::vector<bool> covered;
    for (const Pixel& p : band_pixels) {
        covered.push_back(p[3] >= 128);
    }
    return covered;
}

// Five pixels tall, the markers are told apart by their outline: a colour inside the same
// outline reads as the same marker.
TEST(HandleSprites, EveryStyleHasAnOutlineOfItsOwn)
{
    constexpr int kStyles = 6;
    constexpr int kFewestDifferentPixels = 3;
    std::vector<std::vector<bool>> outlines;
    for (int style = 1; style <= kStyles; ++style) {
        const std::optional<Picture> picture = picture_of(handle_sprite(style));
        ASSERT_TRUE(picture);
        outlines.push_back(silhouette(band(*picture, kOrdinaryTop)));
    }
    for (int a = 0; a < kStyles; ++a) {
        for (int b = a + 1; b < kStyles; ++b) {
            const auto& first = outlines[static_cast<std::size_t>(a)];
            const auto& second = outlines[static_cast<std::size_t>(b)];
            const auto differing = std::inner_product(first.begin(), first.end(), second.begin(), 0,
                                                      std::plus<>(), std::not_equal_to<>());
            EXPECT_GE(differing, kFewestDifferentPixels)
                << "styles " << a + 1 << " and " << b + 1 << " share one outline";
        }
    }
}

} // namespace
} // namespace carousel
