// Feeds arbitrary bytes to the image measuring: it must never crash, read outside the input or
// give a size outside the accepted range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "preview/measure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const carousel::ImageSize measured = carousel::measure_image_bytes(bytes);
    const bool nothing = measured.width == 0 && measured.height == 0;
    const bool plausible = measured.width >= 1 && measured.width <= 65535 && measured.height >= 1 &&
                           measured.height <= 65535;
    if (!nothing && !plausible) {
        std::abort();
    }
    return 0;
}
