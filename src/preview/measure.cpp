#include "preview/measure.h"

// jpeglib.h uses FILE and size_t without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstdint>
#include <optional>

#include "preview/preview_files.h"

namespace carousel {
namespace {

// Each measured format states its size in fields that a damaged file fills with anything. A
// dimension from 1 to 65535 is taken as a picture's; beyond that lies only damage or a picture
// no shop page shows (JPEG itself stops at 65500, GIF, ICO and PCX at 65535, while a WebP's
// canvas may be as wide as 16777216).
constexpr long long kLargestDimension = 65535;

// Files shorter than this match no first-bytes rule and go straight to the bitmap loader.
constexpr std::size_t kShortestRuleInput = 6;

std::optional<ImageSize> plausible_size(long long width, long long height)
{
    if (width < 1 || height < 1 || width > kLargestDimension || height > kLargestDimension) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// The readers below take offsets that the caller has checked against the size.
unsigned byte_at(std::string_view b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]);
}

std::uint32_t u16_le(std::string_view b, std::size_t at)
{
    return byte_at(b, at) | byte_at(b, at + 1) << 8;
}

std::uint32_t u32_le(std::string_view b, std::size_t at)
{
    return u16_le(b, at) | u16_le(b, at + 2) << 16;
}

std::int32_t i32_le(std::string_view b, std::size_t at)
{
    return static_cast<std::int32_t>(u32_le(b, at));
}

std::uint32_t u32_be(std::string_view b, std::size_t at)
{
    return byte_at(b, at) << 24 | byte_at(b, at + 1) << 16 | byte_at(b, at + 2) << 8 |
           byte_at(b, at + 3);
}

bool starts_with(std::string_view b, std::string_view prefix)
{
    return b.substr(0, prefix.size()) == prefix;
}

// --- BMP -------------------------------------------------------------------------------------

constexpr std::size_t kBmpFileHeader = 14;

enum BmpCompression : std::uint32_t {
    kBmpRgb = 0,
    kBmpRle8 = 1,
    kBmpRle4 = 2,
    kBmpBitfields = 3,
    kBmpAlphaBitfields = 6,
};

bool is_bmp_info_header_size(std::uint32_t size)
{
    // OS/2 2.x (16 to 64 bytes, the short forms included) and Windows 3.x, v2, v3, v4, v5.
    switch (size) {
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        return true;
    default:
        return false;
    }
}

bool is_bmp_bit_count(unsigned bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool bmp_compression_fits(std::uint32_t compression, unsigned bits)
{
    switch (compression) {
    case kBmpRgb:
        return true;
    case kBmpRle8:
        return bits == 8;
    case kBmpRle4:
        return bits == 4;
    case kBmpBitfields:
    case kBmpAlphaBitfields:
        return bits == 16 || bits == 32;
    default:
        return false; // embedded JPEG or PNG, or a form no bitmap loader reads
    }
}

std::optional<ImageSize> measure_bmp(std::string_view b)
{
    if (!starts_with(b, "BM") || b.size() < kBmpFileHeader + 4) {
        return std::nullopt;
    }
    const std::uint32_t header_size = u32_le(b, kBmpFileHeader);
    if (header_size > b.size() - kBmpFileHeader) {
        return std::nullopt;
    }
    const std::size_t h = kBmpFileHeader;
    long long width = 0;
    long long height = 0;
    unsigned planes = 0;
    unsigned bits = 0;
    std::uint32_t compression = kBmpRgb;
    if (header_size == 12) { // OS/2 1.x BITMAPCOREHEADER: unsigned 16-bit sizes
        width = u16_le(b, h + 4);
        height = u16_le(b, h + 6);
        planes = u16_le(b, h + 8);
        bits = u16_le(b, h + 10);
    } else if (is_bmp_info_header_size(header_size)) {
        width = i32_le(b, h + 4);
        height = i32_le(b, h + 8);
        planes = u16_le(b, h + 12);
        bits = u16_le(b, h + 14);
        if (header_size >= 20) {
            compression = u32_le(b, h + 16);
        }
    } else {
        return std::nullopt;
    }
    if (planes != 1 || !is_bmp_bit_count(bits) || !bmp_compression_fits(compression, bits)) {
        return std::nullopt;
    }
    const long long rows = height < 0 ? -height : height; // a negative height is top-down
    const std::optional<ImageSize> size = plausible_size(width, rows);
    if (!size) {
        return std::nullopt;
    }
    // An uncompressed bitmap has a known pixel array; a file too short for it, a header with
    // sizes far beyond what was received among them, cannot be loaded.
    if (compression == kBmpRgb || compression == kBmpBitfields ||
        compression == kBmpAlphaBitfields) {
        const long long stride = (width * bits + 31) / 32 * 4;
        const auto available = static_cast<long long>(b.size() - kBmpFileHeader - header_size);
        if (stride * rows > available) {
            return std::nullopt;
        }
    }
    return size;
}

// --- JPEG ------------------------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr manager; // first, so that libjpeg's pointer to it points to the whole
    std::jmp_buf leave;
};

[[noreturn]] void leave_jpeg_decoder(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->leave, 1);
}

void ignore_jpeg_message(j_common_ptr) {}

// The output size of a full-size decode, read from the headers; the scans are not decoded.
// libjpeg leaves by longjmp on any error, so this function holds no object with a destructor
// and keeps its state in the caller's frame.
bool read_jpeg_size(jpeg_decompress_struct* decoder, JpegErrors* errors, const unsigned char* data,
                    unsigned long size)
{
    decoder->err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = leave_jpeg_decoder;
    errors->manager.output_message = ignore_jpeg_message;
    if (setjmp(errors->leave) != 0) {
        jpeg_destroy_decompress(decoder);
        return false;
    }
    jpeg_create_decompress(decoder);
    jpeg_mem_src(decoder, data, size);
    if (jpeg_read_header(decoder, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(decoder);
        return false;
    }
    decoder->scale_num = 1;
    decoder->scale_denom = 1;
    jpeg_calc_output_dimensions(decoder);
    jpeg_destroy_decompress(decoder);
    return true;
}

std::optional<ImageSize> measure_jpeg(std::string_view b)
{
    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
    if (!read_jpeg_size(&decoder, &errors, reinterpret_cast<const unsigned char*>(b.data()),
                        b.size())) {
        return std::nullopt;
    }
    return plausible_size(decoder.output_width, decoder.output_height);
}

// --- ICO, CUR, GIF, PCX, PNG -----------------------------------------------------------------

constexpr std::size_t kIconDirectoryEntryEnd = 6 + 16;
constexpr std::size_t kGifHeader = 13;
constexpr std::size_t kPcxHeader = 128;
constexpr std::size_t kPngThroughIhdr = 8 + 4 + 4 + 13 + 4;

bool is_icon_directory(std::string_view b, char type)
{
    return b[0] == 0 && b[1] == 0 && b[2] == type && b[3] == 0 && u16_le(b, 4) > 0;
}

// The first image of the directory, the one a picture decoder shows; a stored 0 means 256.
std::optional<ImageSize> measure_icon(std::string_view b)
{
    if (b.size() < kIconDirectoryEntryEnd) {
        return std::nullopt;
    }
    const auto side = [&](std::size_t at) { return byte_at(b, at) == 0 ? 256 : byte_at(b, at); };
    return plausible_size(side(6), side(7));
}

std::optional<ImageSize> measure_gif(std::string_view b)
{
    if (b.size() < kGifHeader) {
        return std::nullopt;
    }
    return plausible_size(u16_le(b, 6), u16_le(b, 8));
}

std::optional<ImageSize> measure_pcx(std::string_view b)
{
    if (b.size() < kPcxHeader) {
        return std::nullopt;
    }
    const long long width = static_cast<long long>(u16_le(b, 8)) - u16_le(b, 4) + 1;
    const long long height = static_cast<long long>(u16_le(b, 10)) - u16_le(b, 6) + 1;
    return plausible_size(width, height);
}

std::optional<ImageSize> measure_png(std::string_view b)
{
    if (b.size() < kPngThroughIhdr || u32_be(b, 8) != 13 || b.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return plausible_size(u32_be(b, 16), u32_be(b, 20));
}

// --- WebP ------------------------------------------------------------------------------------

constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kRiffChunkHeader = 8;

bool is_webp(std::string_view b)
{
    return b.size() >= kRiffHeader && starts_with(b, "RIFF") && b.substr(8, 4) == "WEBP";
}

// libwebp reads the size from the headers of every form, the simple (VP8), the lossless (VP8L)
// and the extended one (VP8X, an animation's canvas among them), without decoding a pixel. A
// file shorter than its RIFF header says is a transfer that broke off: Qt's WebP reader shows
// nothing of it, and a size without a picture would only mislead.
std::optional<ImageSize> measure_webp(std::string_view b)
{
    if (u32_le(b, 4) > b.size() - kRiffChunkHeader) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    if (WebPGetInfo(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), &width, &height) ==
        0) {
        return std::nullopt;
    }
    return plausible_size(width, height);
}

struct FirstBytesRule {
    bool (*matches)(std::string_view);
    std::optional<ImageSize> (*measure)(std::string_view);
};

// Tried in this order; the first rule whose first bytes match decides the format.
constexpr FirstBytesRule kRules[] = {
    {[](std::string_view b) { return starts_with(b, "BM"); }, measure_bmp},
    {[](std::string_view b) { return starts_with(b, "\xFF\xD8"); }, measure_jpeg},
    {[](std::string_view b) { return is_icon_directory(b, 1); }, measure_icon},
    {[](std::string_view b) { return is_icon_directory(b, 2); }, measure_icon},
    {[](std::string_view b) { return starts_with(b, "GIF87a") || starts_with(b, "GIF89a"); },
     measure_gif},
    {[](std::string_view b) {
         return b[0] == 0x0A && byte_at(b, 1) <= 5 && b[2] == 1 && b[3] == 8;
     },
     measure_pcx},
    {[](std::string_view b) { return starts_with(b, "\x0A\x03\x01\x01"); }, measure_pcx},
    {[](std::string_view b) { return starts_with(b, "\x89PNG\r\n\x1A\n"); }, measure_png},
    {is_webp, measure_webp},
};

} // namespace

ImageSize measure_image_bytes(std::string_view bytes)
{
    if (bytes.size() >= kShortestRuleInput) {
        for (const FirstBytesRule& rule : kRules) {
            if (!rule.matches(bytes)) {
                continue;
            }
            if (const std::optional<ImageSize> size = rule.measure(bytes)) {
                return *size;
            }
            break;
        }
    }
    // As a picture loader does with what it cannot tell otherwise: a last try as a bitmap.
    return measure_bmp(bytes).value_or(ImageSize{});
}

ImageSize measure_image_file(const std::filesystem::path& path)
{
    return measure_image_bytes(read_whole_file(path));
}

} // namespace carousel
