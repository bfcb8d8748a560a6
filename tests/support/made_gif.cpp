#include "support/made_gif.h"

#include <algorithm>
#include <vector>

namespace carousel::test_support {
namespace {

constexpr int kStripeColours = 16;
constexpr int kFrameColours = 240;
constexpr int kMinCodeSize = 8; // 256 palette entries
constexpr unsigned kClearCode = 1u << kMinCodeSize;
constexpr unsigned kEndCode = kClearCode + 1;
constexpr unsigned kFirstFreeCode = kClearCode + 2;
constexpr unsigned kCodeLimit = 4096; // GIF codes have at most 12 bits
constexpr int kLargestCodeSize = 12;

void put_word(std::string& out, int value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// Codes of a growing width, least significant bit first, in sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    void put(unsigned code, int size)
    {
        bits_ |= std::uint64_t{code} << count_;
        count_ += size;
        while (count_ >= 8) {
            bytes_ += static_cast<char>(bits_ & 0xff);
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void finish_into(std::string& out)
    {
        if (count_ > 0) {
            bytes_ += static_cast<char>(bits_ & 0xff);
        }
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
            out += static_cast<char>(length);
            out.append(bytes_, at, length);
        }
        out += '\0';
    }

private:
    std::string bytes_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

// LZW as GIF decoders expect it: the code width grows when the decoder's table, one entry
// behind the encoder's, fills the current width, and a full table starts again after a clear.
void put_lzw(std::string& out, const std::vector<std::uint8_t>& pixels)
{
    std::vector<std::uint16_t> table(std::size_t{kCodeLimit} << 8);
    CodeWriter writer;
    int size = kMinCodeSize + 1;
    unsigned next = kFirstFreeCode;
    writer.put(kClearCode, size);
    unsigned prefix = pixels.front();
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::size_t key = std::size_t{prefix} << 8 | pixels[i];
        if (table[key] != 0) {
            prefix = table[key];
            continue;
        }
        writer.put(prefix, size);
        if (next < kCodeLimit) {
            table[key] = static_cast<std::uint16_t>(next++);
            if (next > (1u << size) && size < kLargestCodeSize) {
                ++size;
            }
        } else {
            writer.put(kClearCode, size);
            std::fill(table.begin(), table.end(), std::uint16_t{0});
            size = kMinCodeSize + 1;
            next = kFirstFreeCode;
        }
        prefix = pixels[i];
    }
    writer.put(prefix, size);
    if (next >= (1u << size) && size < kLargestCodeSize) {
        ++size; // the decoder adds its last entry on reading the code before the end
    }
    writer.put(kEndCode, size);
    writer.finish_into(out);
}

// The colour, as 0xRRGGBB, of palette entry `entry`: the stripes' greys, then the frames'
// block colours.
std::uint32_t palette_colour(int entry)
{
    if (entry < kStripeColours) {
        const auto grey = static_cast<std::uint32_t>(entry * 255 / (kStripeColours - 1));
        return grey << 16 | grey << 8 | grey;
    }
    return made_gif_colour(entry - kStripeColours);
}

void put_palette(std::string& out)
{
    for (int entry = 0; entry < kStripeColours + kFrameColours; ++entry) {
        const std::uint32_t rgb = palette_colour(entry);
        out += static_cast<char>(rgb >> 16);
        out += static_cast<char>((rgb >> 8) & 0xff);
        out += static_cast<char>(rgb & 0xff);
    }
}

std::vector<std::uint8_t> frame_pixels(int width, int height, int frame)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height));
    const auto block = static_cast<std::uint8_t>(kStripeColours + frame % kFrameColours);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const bool rowInBlock = y >= height / 4 && y < height - height / 4;
        for (int x = 0; x < width; ++x) {
            const bool inBlock = rowInBlock && x >= width / 4 && x < width - width / 4;
            pixels[at++] =
                inBlock ? block
                        : static_cast<std::uint8_t>((x + y + frame * 8) / 16 % kStripeColours);
        }
    }
    return pixels;
}

} // namespace

std::uint32_t made_gif_colour(int frame)
{
    const auto red = static_cast<std::uint32_t>(frame % kFrameColours);
    return red << 16 | (255u - red) << 8 | 0x60u;
}

std::vector<std::uint32_t> made_gif_pixels(int width, int height, int frame)
{
    const std::vector<std::uint8_t> entries = frame_pixels(width, height, frame);
    std::vector<std::uint32_t> pixels(entries.size());
    std::transform(entries.begin(), entries.end(), pixels.begin(), palette_colour);
    return pixels;
}

int made_gif_frame(std::uint32_t rgb)
{
    const auto frame = static_cast<int>(rgb >> 16);
    return frame < kFrameColours && made_gif_colour(frame) == rgb ? frame : -1;
}

std::string made_gif(int width, int height, int frames, int delay_cs)
{
    std::string out = "GIF89a";
    put_word(out, width);
    put_word(out, height);
    out += '\xf7'; // a global palette of 256 colours
    out += '\0';   // background: palette entry 0
    out += '\0';   // square pixels
    put_palette(out);
    out += "\x21\xff\x0bNETSCAPE2.0\x03\x01";
    put_word(out, 0); // loops for ever
    out += '\0';
    for (int frame = 0; frame < frames; ++frame) {
        out += "\x21\xf9\x04\x04"; // graphic control: the frame stays when the next is drawn
        put_word(out, delay_cs);
        out += '\0'; // no transparent entry
        out += '\0';
        out += '\x2c';
        put_word(out, 0);
        put_word(out, 0);
        put_word(out, width);
        put_word(out, height);
        out += '\0'; // no palette of its own, not interlaced
        out += static_cast<char>(kMinCodeSize);
        put_lzw(out, frame_pixels(width, height, frame));
    }
    out += ';';
    return out;
}

} // namespace carousel::test_support
