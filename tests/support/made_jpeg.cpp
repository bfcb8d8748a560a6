/*
 * Makes JPEG files in memory with libjpeg, through a destination manager that appends every filled
 * buffer to a string. made_jpeg compresses the whole picture and finishes the file; cut_jpeg stops
 * after 16 rows and takes only the bytes libjpeg has already handed over, without finishing, which
 * gives a file cut off part-way. The picture is reddish on the left half, bluish on the right,
 * with a green gradient and a small texture.
 */
#include "support/made_jpeg.h"

// jpeglib.h uses FILE and size_t without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>
#include <vector>

namespace carousel::test_support {
namespace {

// Collects what the compressor writes, so that a picture can also be cut off part-way.
struct Collector {
    // manager must stay the first member: the callbacks cast libjpeg's pointer to it back to the
    // whole Collector.
    jpeg_destination_mgr manager; // first, so that libjpeg's pointer to it points to the whole
    std::string bytes;
    unsigned char buffer[16 * 1024];
};

void start_collecting(j_compress_ptr c)
{
    auto* collector = reinterpret_cast<Collector*>(c->dest);
    collector->manager.next_output_byte = collector->buffer;
    collector->manager.free_in_buffer = sizeof collector->buffer;
}

// Called by libjpeg when the buffer is full: appends all of it and starts again at its beginning;
// TRUE says no suspension is wanted.
boolean collect_full_buffer(j_compress_ptr c)
{
    auto* collector = reinterpret_cast<Collector*>(c->dest);
    collector->bytes.append(reinterpret_cast<const char*>(collector->buffer),
                            sizeof collector->buffer);
    start_collecting(c);
    return TRUE;
}

// Appends only the filled part of the buffer; serves as term_destination and is also called
// directly for a cut picture.
void collect_rest(j_compress_ptr c)
{
    auto* collector = reinterpret_cast<Collector*>(c->dest);
    collector->bytes.append(reinterpret_cast<const char*>(collector->buffer),
                            sizeof collector->buffer - collector->manager.free_in_buffer);
}

// error_exit must not return to libjpeg, so this prints the library's message and aborts.
[[noreturn]] void fail(j_common_ptr c)
{
    (*c->err->output_message)(c);
    std::abort();
}

// Compresses `rows` rows (all when negative) of the picture and gives the bytes written.
std::string compress(int width, int height, int rows)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    errors.error_exit = fail;
    jpeg_create_compress(&c);
    Collector collector{};
    collector.manager.init_destination = start_collecting;
    collector.manager.empty_output_buffer = collect_full_buffer;
    collector.manager.term_destination = collect_rest;
    c.dest = &collector.manager;
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);

    const auto w = static_cast<unsigned>(width);
    const auto h = static_cast<unsigned>(height);
    std::vector<JSAMPLE> row(std::size_t{w} * 3);
    const unsigned last = rows < 0 ? h : static_cast<unsigned>(rows);
    while (c.next_scanline < last) {
        const unsigned y = c.next_scanline;
        for (unsigned x = 0; x < w; ++x) {
            // A texture of 0 to 3 added to every channel; at x = 0, y = 0 it is 0, giving the
            // pixel (200, 0, 40).
            const unsigned texture = ((x * 7u) ^ (y * 5u)) % 4u;
            JSAMPLE* pixel = &row[std::size_t{x} * 3];
            pixel[0] = static_cast<JSAMPLE>((x < w / 2 ? 200u : 40u) + texture);
            // x + y is below w + h, so green stays under 120 plus the texture and fits a sample.
            pixel[1] = static_cast<JSAMPLE>(std::size_t{x + y} * 120u / (w + h) + texture);
            pixel[2] = static_cast<JSAMPLE>((x < w / 2 ? 40u : 200u) + texture);
        }
        JSAMPROW rows_out[] = {row.data()};
        jpeg_write_scanlines(&c, rows_out, 1);
    }
    if (rows < 0) {
        jpeg_finish_compress(&c);
    } else {
        // Without jpeg_finish_compress no end marker is written, and data libjpeg still holds
        // internally is left out.
        collect_rest(&c);
    }
    jpeg_destroy_compress(&c);
    return collector.bytes;
}

} // namespace

std::string made_jpeg(int width, int height)
{
    return compress(width, height, -1);
}

std::string cut_jpeg(int width, int height)
{
    return compress(width, height, 16);
}

} // namespace carousel::test_support
