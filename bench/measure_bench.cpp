// Measuring a slide picture reads only its headers; a full decode, which the preview box does
// anyway, is the yardstick.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "preview/measure.h"
#include "preview/preview_files.h"

namespace {

const std::filesystem::path kPicture =
    std::filesystem::path(CAROUSEL_TEST_DATA) / "preview" / "wide_1920x600.jpg";

void measure_image_file_on_a_wide_jpeg(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(carousel::measure_image_file(kPicture));
    }
}
BENCHMARK(measure_image_file_on_a_wide_jpeg);

// The same file read and decoded to its last scanline by libjpeg.
void libjpeg_full_decode_of_a_wide_jpeg(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string bytes = carousel::read_whole_file(kPicture);
        jpeg_decompress_struct decoder{};
        jpeg_error_mgr errors{};
        decoder.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decoder);
        jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&decoder, TRUE);
        jpeg_start_decompress(&decoder);
        std::vector<JSAMPLE> row(std::size_t{decoder.output_width} *
                                 static_cast<std::size_t>(decoder.output_components));
        JSAMPROW rows[] = {row.data()};
        while (decoder.output_scanline < decoder.output_height) {
            jpeg_read_scanlines(&decoder, rows, 1);
        }
        jpeg_finish_decompress(&decoder);
        benchmark::DoNotOptimize(row.data());
        jpeg_destroy_decompress(&decoder);
    }
}
BENCHMARK(libjpeg_full_decode_of_a_wide_jpeg);

} // namespace
