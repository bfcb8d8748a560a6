/*
 * Checks measure_image_file and measure_image_bytes, which give an ImageSize of width and height,
 * or a default ImageSize when nothing can be measured. Input comes from three places. Fixture
 * pictures are listed in sizes.tsv with the size they were made at. Fixture bytes are cut or
 * patched at known header offsets to model damage. WebP files are built in memory by the made_webp
 * helpers. Each table row builds its bytes through a std::function called inside the test body, so
 * a fixture is read only when its own case runs. The last two tests check that JPEG measuring
 * prints nothing on recoverable damage and follows the frame header's size fields.
 */
#include "preview/measure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/made_webp.h"

namespace carousel {
namespace {

// Built from CAROUSEL_TEST_DATA, which the build has to define for this file to compile; every
// fixture name below is taken relative to this folder.
const std::filesystem::path kFixtures = std::filesystem::path(CAROUSEL_TEST_DATA) / "preview";

std::string fixture_bytes(const std::string& name)
{
    return test_support::file_bytes(kFixtures / name);
}

// One line of sizes.tsv: a picture and the size its image program made it with.
struct Fixture {
    std::string file;
    int width = 0;
    int height = 0;
    bool measured = false;

    friend void PrintTo(const Fixture& f, std::ostream* out) { *out << f.file; }
};

// Each line that is not empty and does not start with '#' is split on whitespace into file, width,
// height and a fourth word. Only the exact word "measured" sets measured; any other word, or none,
// leaves it false. When an extraction fails, the later fields keep their zero defaults. A missing
// sizes.tsv opens as a failed stream, so the list comes back empty and the parameterised suite has
// no cases.
std::vector<Fixture> read_fixture_list()
{
    std::vector<Fixture> fixtures;
    std::ifstream in(kFixtures / "sizes.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Fixture f;
        std::string measured;
        fields >> f.file >> f.width >> f.height >> measured;
        f.measured = measured == "measured";
        fixtures.push_back(f);
    }
    return fixtures;
}

class MeasuringAFileMadeByAnImageProgram : public testing::TestWithParam<Fixture> {};

TEST_P(MeasuringAFileMadeByAnImageProgram, GivesTheSizeItWasMadeWithOrNothingForOtherForms)
{
    const Fixture& f = GetParam();
    // An unmeasured row expects the default ImageSize, so these rows prove that a form the
    // measurer does not handle gives nothing, not a guessed size.
    const ImageSize expected = f.measured ? ImageSize{f.width, f.height} : ImageSize{};
    const ImageSize got = measure_image_file(kFixtures / f.file);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of the file name becomes '_'. For example, "bmp_24bit.bmp" gives "bmp_24bit_bmp". Two files that
// differ only in such characters would give the same name.
INSTANTIATE_TEST_SUITE_P(Fixtures, MeasuringAFileMadeByAnImageProgram,
                         testing::ValuesIn(read_fixture_list()),
                         [](const testing::TestParamInfo<Fixture>& param_info) {
                             std::string name = param_info.param.file;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// Guards the fixture list itself. Every listed file must exist, with ASSERT stopping at the first
// missing one. Each of the eight extensions needs at least one measured row, so no format can drop
// out of the parameterised test unnoticed. The extension is compared exactly as written, so ".JPG"
// would not count as ".jpg".
TEST(FixtureList, HoldsAMeasuredFileOfEveryMeasuredFormat)
{
    std::set<std::string> formats;
    for (const Fixture& f : read_fixture_list()) {
        ASSERT_TRUE(std::filesystem::exists(kFixtures / f.file)) << f.file;
        if (f.measured) {
            formats.insert(std::filesystem::path(f.file).extension().string());
        }
    }
    for (const char* format : {".jpg", ".bmp", ".gif", ".ico", ".cur", ".pcx", ".png", ".webp"}) {
        EXPECT_TRUE(formats.contains(format)) << format;
    }
}

// A path that does not exist and a path that names a directory both give the default ImageSize
// rather than an error or an exception.
TEST(MeasuringAFile, ThatIsMissingOrAFolderGivesNothing)
{
    EXPECT_EQ(measure_image_file(kFixtures / "no such picture.jpg"), ImageSize{});
    EXPECT_EQ(measure_image_file(kFixtures), ImageSize{});
}

// --- damaged and made-up input ---------------------------------------------------------------

void put_u16_be(std::string& b, std::size_t at, unsigned v)
{
    // Writes the low 16 bits of v, high byte first, with no bounds check, so at + 1 must lie
    // inside b. For example, 0x1234 becomes the bytes 12 then 34.
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v);
}

void put_u32_be(std::string& b, std::size_t at, std::uint32_t v)
{
    // Two 16-bit halves, high half first: 0x00010002 is written as 00 01 00 02.
    put_u16_be(b, at, v >> 16);
    put_u16_be(b, at + 2, v & 0xFFFF);
}

void put_u32_le(std::string& b, std::size_t at, std::uint32_t v)
{
    // Byte i takes bits 8i to 8i+7 of v, so 0x7FFFFFFF is stored as FF FF FF 7F and 0x80000000 as
    // 00 00 00 80.
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
}

void put_u16_le(std::string& b, std::size_t at, unsigned v)
{
    // Low byte first; the same layout as put_u32_le, but two bytes wide.
    b[at] = static_cast<char>(v);
    b[at + 1] = static_cast<char>(v >> 8);
}

// The offset of the first marker `code` (FF code) of a JPEG, for cutting and patching.
std::size_t jpeg_marker(const std::string& jpeg, unsigned char code)
{
    // Searches the raw bytes for the pair rather than walking the segments, so it returns the
    // first place the two bytes occur. When the marker is missing, it records the failure and
    // returns 0, so the calling lambda still gets an offset to work with.
    const std::size_t at = jpeg.find(std::string{'\xFF', static_cast<char>(code)});
    if (at == std::string::npos) {
        ADD_FAILURE() << "fixture lacks JPEG marker " << unsigned{code};
        return 0;
    }
    return at;
}

std::size_t end_of_segment(const std::string& jpeg, std::size_t marker)
{
    // The two-byte big-endian length after the marker counts itself but not the marker bytes. For
    // example, a segment with length 17 whose marker is at 100 ends at 100 + 2 + 17 = 119.
    const auto length = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[marker + 2]) << 8 |
                                                 static_cast<unsigned char>(jpeg[marker + 3]));
    return marker + 2 + length;
}

const std::string kJpeg = "photo_750x300.jpg";
// Must match the width and height in kJpeg's frame header; the cut and patched JPEG cases that
// still measure expect exactly this size.
constexpr ImageSize kJpegSize{750, 300};
const std::string kBmp = "bmp_24bit.bmp"; // 61 x 23, 24 bits, 40-byte header
const std::string kPng = "pillow.png";

using test_support::made_animated_webp;
using test_support::made_webp;
using test_support::WebpForm;

// A made WebP of 44 x 30 px in its lossy form, and an animation of the same size.
std::string small_webp()
{
    return made_webp(44, 30, WebpForm::kLossy);
}

std::string small_animated_webp()
{
    return made_animated_webp(44, 30, 3, 20);
}

// An animated WebP whose canvas, in its extended header, reads `width` x 30.
std::string animated_webp_with_width(std::uint32_t width)
{
    std::string b = small_animated_webp();
    constexpr std::size_t kCanvasWidthMinusOne = 24; // 24 bits, after "VP8X", size and flags
    // The canvas width is stored as width minus one in three little-endian bytes at 24, 25 and 26.
    // Width 65535 stores 0x00FFFE; width 65536 stores 0x00FFFF, which still fits in 24 bits and so
    // reaches the measurer as a well-formed header.
    const std::uint32_t stored = width - 1;
    for (std::size_t i = 0; i < 3; ++i) {
        b[kCanvasWidthMinusOne + i] = static_cast<char>(stored >> (8 * i));
    }
    return b;
}

// A named recipe for input bytes and the size measure_image_bytes has to return for them; a
// default expected means nothing may be measured.
struct DamagedCase {
    const char* name;
    std::function<std::string()> make;
    ImageSize expected;

    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
};

std::string cut(const std::string& file, std::size_t length)
{
    // substr clamps at the end, so a length past the file's size gives back the whole fixture
    // unchanged.
    return fixture_bytes(file).substr(0, length);
}

std::string bmp_with(std::size_t at, std::uint32_t value)
{
    // In the 40-byte bitmap info header that starts at offset 14, the cases below patch 14 for the
    // header size, 18 for the width, 22 for the height and 30 for the compression.
    std::string b = fixture_bytes(kBmp);
    put_u32_le(b, at, value);
    return b;
}

std::string png_with_size(std::uint32_t width, std::uint32_t height)
{
    std::string b = fixture_bytes(kPng);
    // In a PNG, the IHDR width and height sit at 16 and 20, big-endian, after the 8-byte signature
    // and the chunk's length and type. Only the size fields are changed; the chunk's CRC bytes are
    // left as they were.
    put_u32_be(b, 16, width);
    put_u32_be(b, 20, height);
    return b;
}

std::string random_after_jpeg_start()
{
    // A fixed seed makes the 4096 bytes the same on every run, so a failing case can be reproduced
    // exactly.
    std::mt19937 random(20240601);
    std::string b = "\xFF\xD8";
    for (int i = 0; i < 4096; ++i) {
        b += static_cast<char>(random() & 0xFF);
    }
    return b;
}

// Several rows bracket a limit: a PNG 65535 wide measures while 65536 gives nothing, and an
// animated WebP canvas follows the same bound. Every cut or patch must give either the true size
// or nothing, never a partial or wrapped size.
const DamagedCase kDamagedCases[] = {
    {"Empty", [] { return std::string(); }, {}},
    {"FiveBytesOfABitmap", [] { return cut(kBmp, 5); }, {}},
    {"HtmlPage", [] { return std::string("<html><body>404 Not Found</body></html>"); }, {}},
    {"JpegCutAfterItsFrameHeader",
     [] {
         const std::string j = fixture_bytes(kJpeg);
         // Ending right after the frame header gives nothing, while ending after the scan header
         // below gives the size: the headers have to be whole up to the start of the scan.
         return j.substr(0, end_of_segment(j, jpeg_marker(j, 0xC0)));
     },
     {}},
    {"JpegCutInsideItsFrameHeader",
     [] {
         const std::string j = fixture_bytes(kJpeg);
         // Marker plus 6 stops after the first height byte. The frame header holds the marker (2
         // bytes), length (2), precision (1), height (2) and then width (2).
         return j.substr(0, jpeg_marker(j, 0xC0) + 6);
     },
     {}},
    // The size needs no scan data, so a download that stopped after the headers still measures.
    {"JpegCutAfterItsHeaders",
     [] {
         const std::string j = fixture_bytes(kJpeg);
         return j.substr(0, end_of_segment(j, jpeg_marker(j, 0xDA)));
     },
     kJpegSize},
    {"JpegCutInTheMiddleOfItsScan", [] { return cut(kJpeg, fixture_bytes(kJpeg).size() / 2); },
     kJpegSize},
    {"JpegWithAZeroHeight",
     [] {
         std::string j = fixture_bytes(kJpeg);
         // Offset 5 from the marker is the height, as laid out above; a zero height must not
         // measure as a 750 x 0 picture.
         put_u16_be(j, jpeg_marker(j, 0xC0) + 5, 0);
         return j;
     },
     {}},
    {"RandomBytesAfterAJpegStart", random_after_jpeg_start, {}},
    {"JpegStartOnly", [] { return std::string("\xFF\xD8\xFF\xD9\0\0", 6); }, {}},
    {"BitmapWithTheLargestSignedWidth", [] { return bmp_with(18, 0x7FFFFFFF); }, {}},
    {"BitmapWithTheSmallestSignedHeight", [] { return bmp_with(22, 0x80000000); }, {}},
    {"BitmapWithANegativeWidth", [] { return bmp_with(18, static_cast<std::uint32_t>(-61)); }, {}},
    {"BitmapWithAZeroWidth", [] { return bmp_with(18, 0); }, {}},
    {"BitmapClaimingFarMorePixelsThanItHolds",
     [] {
         // At 24 bits, 60000 x 60000 pixels would need about 10.8 GB of pixel data, while the
         // fixture holds only what 61 x 23 needs. The expected nothing ties the measure to the
         // bytes actually present.
         std::string b = bmp_with(18, 60000);
         put_u32_le(b, 22, 60000);
         return b;
     },
     {}},
    {"BitmapWithAnUnknownHeaderSize", [] { return bmp_with(14, 41); }, {}},
    {"BitmapWithAHeaderSizeBeyondTheFile", [] { return bmp_with(14, 0xFFFFFFF0); }, {}},
    {"BitmapWithTwoPlanes",
     [] {
         std::string b = fixture_bytes(kBmp);
         // Offset 26 is the 16-bit planes field; any value but the one the fixture holds must give
         // nothing.
         put_u16_le(b, 26, 2);
         return b;
     },
     {}},
    {"BitmapWithAnEmbeddedPngCompression", [] { return bmp_with(30, 5); }, {}},
    {"BitmapCutInItsPixels", [] { return cut(kBmp, fixture_bytes(kBmp).size() - 1); }, {}},
    {"BitmapCutInItsHeader", [] { return cut(kBmp, 20); }, {}},
    {"GifCutInItsScreenDescriptor", [] { return cut("pillow.gif", 9); }, {}},
    {"IconWithoutImages",
     [] {
         std::string b = fixture_bytes("icon_single.ico");
         // Offset 4 of an icon is its 16-bit image count; zero leaves no entry to take a size
         // from.
         put_u16_le(b, 4, 0);
         return b;
     },
     {}},
    {"IconCutInItsDirectory", [] { return cut("icon_single.ico", 12); }, {}},
    {"PcxWhoseRightEdgeLiesLeftOfItsLeftEdge",
     [] {
         std::string b = fixture_bytes("pcx_8bit_palette.pcx");
         // Offset 4 of a PCX header is the 16-bit left edge; 100 puts it past the fixture's right
         // edge, so the width would come out negative.
         put_u16_le(b, 4, 100);
         return b;
     },
     {}},
    {"PcxCutInItsHeader", [] { return cut("pcx_8bit_palette.pcx", 100); }, {}},
    {"PngOfTheLargestAcceptedWidth", [] { return png_with_size(65535, 3); }, {65535, 3}},
    {"PngOneWiderThanTheLargestAcceptedWidth", [] { return png_with_size(65536, 3); }, {}},
    {"PngWithAZeroHeight", [] { return png_with_size(7, 0); }, {}},
    {"PngWithTheLargestUnsignedWidth", [] { return png_with_size(0xFFFFFFFF, 5); }, {}},
    {"PngCutInItsHeaderChunk", [] { return cut(kPng, 20); }, {}},
    {"WebpCutInItsRiffHeader", [] { return small_webp().substr(0, 10); }, {}},
    // libwebp would read the size from the first 30 bytes, but Qt shows nothing of a cut WebP.
    {"WebpCutAfterItsFrameHeader", [] { return small_webp().substr(0, 30); }, {}},
    {"WebpOneByteShort",
     [] {
         const std::string b = small_webp();
         // Drops only the last byte, so the RIFF size field now promises one byte more than the
         // file holds.
         return b.substr(0, b.size() - 1);
     },
     {}},
    {"AnimatedWebpCutAfterItsFirstFrame",
     [] {
         const std::string b = small_animated_webp();
         // Half the bytes keep the headers and the first frame but not the whole container, and
         // that still gives nothing.
         return b.substr(0, b.size() / 2);
     },
     {}},
    {"WebpFollowedByMoreBytesThanItsHeaderSays",
     [] { return small_webp() + "trailing"; },
     {44, 30}},
    {"WebpWithAScrambledFrameHeader",
     [] {
         std::string b = small_webp();
         // Bytes 20 to 29 are the first ten bytes of the first chunk's data, after the 12-byte
         // RIFF header and the 8-byte chunk header. That is where a lossy frame keeps its start
         // code and size.
         for (std::size_t at = 20; at < 30; ++at) {
             b[at] = '\xA5';
         }
         return b;
     },
     {}},
    {"AnimatedWebpOfTheLargestAcceptedWidth",
     [] { return animated_webp_with_width(65535); },
     {65535, 30}},
    {"AnimatedWebpOneWiderThanTheLargestAcceptedWidth",
     [] { return animated_webp_with_width(65536); },
     {}},
    {"RiffFileOfAnotherKind",
     [] {
         std::string b = small_webp();
         // Offsets 8 to 11 hold the RIFF form type, so the file stays a well-formed RIFF container
         // but is no longer WebP.
         b.replace(8, 4, "WAVE");
         return b;
     },
     {}},
};

class MeasuringDamagedBytes : public testing::TestWithParam<DamagedCase> {};

TEST_P(MeasuringDamagedBytes, GivesOnlyWhatTheIntactPartsTell)
{
    // make() runs inside the test, so a fixture that cannot be read, or a marker that is missing,
    // is reported under this case's own name.
    const std::string bytes = GetParam().make();
    EXPECT_EQ(measure_image_bytes(bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, MeasuringDamagedBytes, testing::ValuesIn(kDamagedCases),
                         [](const testing::TestParamInfo<DamagedCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// --- WebP made by libwebp's own encoders ------------------------------------------------------

struct MadeWebpCase {
    const char* name;
    std::function<std::string()> make;
    const char* first_chunk; // tells the form the encoder chose
    ImageSize expected;

    friend void PrintTo(const MadeWebpCase& c, std::ostream* out) { *out << c.name; }
};

// Each row asks for one WebP form and checks that the encoder really wrote it. 16383 is used as
// the largest side, with a lossless encoding.
const MadeWebpCase kMadeWebpCases[] = {
    {"Lossy", [] { return made_webp(321, 123, WebpForm::kLossy); }, "VP8 ", {321, 123}},
    {"Lossless", [] { return made_webp(77, 55, WebpForm::kLossless); }, "VP8L", {77, 55}},
    {"ExtendedWithAlpha", [] { return made_webp(64, 48, WebpForm::kExtended); }, "VP8X", {64, 48}},
    {"Animated", [] { return made_animated_webp(90, 70, 4, 20); }, "VP8X", {90, 70}},
    {"OfTheLargestSideWebpAllows",
     [] { return made_webp(16383, 2, WebpForm::kLossless); },
     "VP8L",
     {16383, 2}},
};

class MeasuringAMadeWebp : public testing::TestWithParam<MadeWebpCase> {};

TEST_P(MeasuringAMadeWebp, GivesTheSizeItWasMadeWith)
{
    const std::string bytes = GetParam().make();
    // ASSERT stops the case if the encoder picked a different form, so a row named Lossy can never
    // end up measuring a VP8X file.
    ASSERT_EQ(test_support::webp_first_chunk(bytes), GetParam().first_chunk);
    EXPECT_EQ(measure_image_bytes(bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, MeasuringAMadeWebp, testing::ValuesIn(kMadeWebpCases),
                         [](const testing::TestParamInfo<MadeWebpCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(MeasuringAJpeg, WithRecoverableDamageWritesNothingToTheConsole)
{
    // Stray bytes before a marker make libjpeg warn; the measuring stays silent and succeeds.
    std::string j = fixture_bytes(kJpeg);
    // Three stray bytes go in just before the frame header marker; the marker itself stays intact,
    // so the size is still readable.
    j.insert(jpeg_marker(j, 0xC0), "\x12\x34\x56");
    // Capture covers only the one measuring call, and both streams are read back before the
    // checks, so any output from the measurement lands in printed or warned.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const ImageSize size = measure_image_bytes(j);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string warned = testing::internal::GetCapturedStderr();
    EXPECT_EQ(size, kJpegSize);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(warned, "");
}

TEST(MeasuringAJpeg, ReportsTheOutputSizeOfAFullSizeDecode)
{
    // libjpeg's output size follows the frame header, whatever the image program's markers.
    std::string j = fixture_bytes(kJpeg);
    const std::size_t sof = jpeg_marker(j, 0xC0);
    // Height 123 at offset 5 and width 45 at offset 7. The expected ImageSize lists width first,
    // so {45, 123}.
    put_u16_be(j, sof + 5, 123);
    put_u16_be(j, sof + 7, 45);
    EXPECT_EQ(measure_image_bytes(j), (ImageSize{45, 123}));
}

} // namespace
} // namespace carousel
