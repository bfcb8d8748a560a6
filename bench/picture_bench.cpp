// The preview box decodes a JPEG at the size it shows it; a full-size decode of the same photo,
// which Qt refuses under its allocation limit, is the yardstick. Each benchmark reports, beside
// its time, the peak of the process's resident memory while it ran and the bytes of the
// picture it decoded.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <fstream>
#include <limits>
#include <string>

#include "app/picture_box.h"
#include "support/made_jpeg.h"

namespace {

// A camera's photo, 8000 x 6000 and about 0.8 MB.
const QByteArray& photo()
{
    static const QByteArray bytes =
        QByteArray::fromStdString(carousel::test_support::made_jpeg(8000, 6000));
    return bytes;
}

// One "Vm...:" line of /proc/self/status, in bytes.
double status_bytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stod(line.substr(key.size())) * 1024.0;
        }
    }
    return 0.0;
}

// The peak resident memory above what was resident when it was made. Free heap pages are given
// back first, so that whatever the work holds has to be brought in again and counts.
class PeakMemory {
public:
    PeakMemory()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the high-water mark
        base_ = status_bytes("VmRSS:");
        valid_ = status_bytes("VmHWM:") < base_ + 1024.0 * 1024.0;
    }
    // NaN where the kernel did not let the mark be reset.
    double bytes() const
    {
        return valid_ ? status_bytes("VmHWM:") - base_ : std::numeric_limits<double>::quiet_NaN();
    }

private:
    double base_ = 0;
    bool valid_ = false;
};

QImage full_size_decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(0);
    return reader.read();
}

void preview_box_decode_of_8000x6000_jpeg(benchmark::State& state)
{
    carousel::PictureBox box;
    box.resize(750, 200);
    box.setPicture(photo()); // loads the JPEG reader before the measuring starts
    const PeakMemory peak;
    for (auto _ : state) {
        box.setPicture(photo());
        benchmark::DoNotOptimize(box.currentImage().constBits());
    }
    state.counters["peak_MiB"] = peak.bytes() / (1024.0 * 1024.0);
    state.counters["picture_MiB"] =
        static_cast<double>(box.currentImage().sizeInBytes()) / (1024.0 * 1024.0);
    if (!box.hasPicture()) {
        state.SkipWithError("no picture");
    }
}
BENCHMARK(preview_box_decode_of_8000x6000_jpeg)->Unit(benchmark::kMillisecond);

void full_size_decode_of_8000x6000_jpeg(benchmark::State& state)
{
    full_size_decode(photo());
    const PeakMemory peak;
    qsizetype decoded = 0;
    for (auto _ : state) {
        const QImage image = full_size_decode(photo());
        benchmark::DoNotOptimize(image.constBits());
        decoded = image.sizeInBytes();
    }
    state.counters["peak_MiB"] = peak.bytes() / (1024.0 * 1024.0);
    state.counters["picture_MiB"] = static_cast<double>(decoded) / (1024.0 * 1024.0);
    if (decoded == 0) {
        state.SkipWithError("no picture");
    }
}
BENCHMARK(full_size_decode_of_8000x6000_jpeg)->Unit(benchmark::kMillisecond);

} // namespace
