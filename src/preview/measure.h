// Width and height of an image file, told by its first bytes.
#pragma once

#include <filesystem>
#include <string_view>

namespace carousel {

struct ImageSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Measures JPEG (with libjpeg), BMP, ICO, CUR, GIF, PCX, PNG and WebP (with libwebp), told by
// their first bytes; anything else is tried as a BMP. What cannot be measured, a WebP shorter
// than its header says, and a size with a side outside 1 to 65535, is 0 by 0.
ImageSize measure_image_bytes(std::string_view bytes);

// Measures the whole file at `path`; a missing or unreadable file is 0 by 0.
ImageSize measure_image_file(const std::filesystem::path& path);

} // namespace carousel
