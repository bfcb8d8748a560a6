#include "support/made_webp.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/made_gif.h"

namespace carousel::test_support {
namespace {

constexpr float kLossyQuality = 90;
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkName = 4;

// Frame `frame` of the made GIF as RGBA bytes, every pixel opaque.
std::vector<std::uint8_t> rgba_frame(int width, int height, int frame)
{
    const std::vector<std::uint32_t> colours = made_gif_pixels(width, height, frame);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(colours.size() * 4);
    for (const std::uint32_t rgb : colours) {
        rgba.push_back(static_cast<std::uint8_t>(rgb >> 16));
        rgba.push_back(static_cast<std::uint8_t>(rgb >> 8));
        rgba.push_back(static_cast<std::uint8_t>(rgb));
        rgba.push_back(0xff);
    }
    return rgba;
}

// What a libwebp encoder hands back, as a string; the encoder's buffer is freed either way.
std::string taken(std::uint8_t* encoded, std::size_t size)
{
    const std::unique_ptr<std::uint8_t, void (*)(void*)> owned(encoded, WebPFree);
    return size == 0 || encoded == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(encoded), size);
}

struct AnimEncoderDeleter {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

struct PictureFreer {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

// Adds frame `frame` of the made GIF to `encoder` at `timestamp_ms`.
bool add_frame(WebPAnimEncoder* encoder, const WebPConfig& config, int width, int height, int frame,
               int timestamp_ms)
{
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.use_argb = 1;
    const std::unique_ptr<WebPPicture, PictureFreer> freed(&picture);
    const std::vector<std::uint8_t> rgba = rgba_frame(width, height, frame);
    return WebPPictureImportRGBA(&picture, rgba.data(), width * 4) != 0 &&
           WebPAnimEncoderAdd(encoder, &picture, timestamp_ms, &config) != 0;
}

void put_le(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFFu);
    }
}

// A chunk of a RIFF file: its name, its length and its payload, padded to an even length.
std::string chunk(const char* name, const std::string& payload)
{
    std::string out(name, kChunkName);
    put_le(out, static_cast<std::uint32_t>(payload.size()), 4);
    out += payload;
    if (payload.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

// The simple or lossless WebP `still` as the only frame of an animation, chunk by chunk:
// libwebp's animation encoder and its muxer both turn a single frame back into a still.
std::string one_frame_animation(const std::string& still, int width, int height)
{
    if (still.size() <= kRiffHeader) {
        return {};
    }
    constexpr std::uint32_t kAnimationFlag = 0x02;
    std::string canvas;
    put_le(canvas, kAnimationFlag, 4); // the flags, then three reserved bytes
    put_le(canvas, static_cast<std::uint32_t>(width - 1), 3);
    put_le(canvas, static_cast<std::uint32_t>(height - 1), 3);
    std::string animation;
    put_le(animation, 0xFFFFFFFFu, 4); // a white background
    put_le(animation, 0, 2);           // looping for ever
    std::string frame;
    put_le(frame, 0, 3); // at the top left
    put_le(frame, 0, 3);
    put_le(frame, static_cast<std::uint32_t>(width - 1), 3);
    put_le(frame, static_cast<std::uint32_t>(height - 1), 3);
    put_le(frame, 100, 3);              // shown for 100 ms
    put_le(frame, 0, 1);                // blended, not disposed
    frame += still.substr(kRiffHeader); // the picture's own chunk

    const std::string body =
        "WEBP" + chunk("VP8X", canvas) + chunk("ANIM", animation) + chunk("ANMF", frame);
    std::string webp = "RIFF";
    put_le(webp, static_cast<std::uint32_t>(body.size()), 4);
    return webp + body;
}

} // namespace

std::string made_webp(int width, int height, WebpForm form)
{
    std::vector<std::uint8_t> rgba = rgba_frame(width, height, 0);
    const int stride = width * 4;
    std::uint8_t* encoded = nullptr;
    std::size_t size = 0;
    switch (form) {
    case WebpForm::kLossy:
        size = WebPEncodeRGBA(rgba.data(), width, height, stride, kLossyQuality, &encoded);
        break;
    case WebpForm::kLossless:
        size = WebPEncodeLosslessRGBA(rgba.data(), width, height, stride, &encoded);
        break;
    case WebpForm::kExtended:
        // libwebp keeps an alpha channel, and so the extended form, only where some pixel is
        // not opaque.
        for (int x = 0; x < width; ++x) {
            rgba[static_cast<std::size_t>(x) * 4 + 3] = 0;
        }
        size = WebPEncodeRGBA(rgba.data(), width, height, stride, kLossyQuality, &encoded);
        break;
    case WebpForm::kOneFrameAnimation:
        return one_frame_animation(made_webp(width, height, WebpForm::kLossless), width, height);
    }
    return taken(encoded, size);
}

std::string made_animated_webp(int width, int height, int frames, int delay_ms)
{
    WebPAnimEncoderOptions options;
    WebPConfig config;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config)) {
        return {};
    }
    options.anim_params.loop_count = 0; // for ever
    config.lossless = 1;
    config.method = 0; // the fastest: the tests make large animations
    config.quality = 0;
    const std::unique_ptr<WebPAnimEncoder, AnimEncoderDeleter> encoder(
        WebPAnimEncoderNew(width, height, &options));
    if (!encoder) {
        return {};
    }
    int timestamp_ms = 0;
    for (int frame = 0; frame < frames; ++frame, timestamp_ms += delay_ms) {
        if (!add_frame(encoder.get(), config, width, height, frame, timestamp_ms)) {
            return {};
        }
    }
    WebPData assembled;
    WebPDataInit(&assembled);
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp_ms, nullptr) ||
        !WebPAnimEncoderAssemble(encoder.get(), &assembled)) {
        return {};
    }
    std::string webp(reinterpret_cast<const char*>(assembled.bytes), assembled.size);
    WebPDataClear(&assembled);
    return webp;
}

std::string webp_first_chunk(const std::string& webp)
{
    return webp.size() < kRiffHeader + kChunkName ? std::string()
                                                  : webp.substr(kRiffHeader, kChunkName);
}

} // namespace carousel::test_support
