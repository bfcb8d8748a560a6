#include "preview/preview_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <new>
#include <system_error>

#include "text/text.h"

namespace carousel {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::filesystem::path preview_folder(const std::filesystem::path& program_dir)
{
    return program_dir / "images";
}

std::filesystem::path preview_file(const std::filesystem::path& program_dir, int row)
{
    return preview_folder(program_dir) / ("temp_image" + to_text(row) + ".jpg");
}

void ensure_preview_folder(const std::filesystem::path& program_dir)
{
    const std::filesystem::path folder = preview_folder(program_dir);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        std::filesystem::create_directory(folder, error);
    }
}

bool write_whole_file(const std::filesystem::path& path, std::string_view bytes)
{
    // Opening with "wb" truncates only once the file is open, so a file that cannot be opened
    // keeps what it held.
    std::FILE* raw = std::fopen(path.c_str(), "wb");
    if (raw == nullptr) {
        return false;
    }
    File file(raw);
    // An empty view may have no data at all, which fwrite must not be handed.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
    return std::fclose(file.release()) == 0 && written;
}

std::string read_whole_file(const std::filesystem::path& path)
{
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return {};
    }
    // Read straight into a string of the file's size, so that the bytes are held once; a file
    // that grows meanwhile is read on to its end.
    std::string bytes;
    struct stat status {};
    if (::fstat(::fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
    }
    const std::size_t filled = std::fread(bytes.data(), 1, bytes.size(), file.get());
    bytes.resize(filled);
    char buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get()) != 0) {
        return {};
    }
    return bytes;
}

void delete_preview_files(const std::filesystem::path& program_dir)
{
    for (int row = 1; row <= kPreviewRows; ++row) {
        std::error_code ignored;
        std::filesystem::remove(preview_file(program_dir, row), ignored);
    }
}

PreviewResult preview_row(const std::filesystem::path& program_dir, int row,
                          std::string_view address, const Fetcher& fetch)
{
    const std::filesystem::path path = preview_file(program_dir, row);
    try {
        // The fetched bytes are let go before the file is read back, so that a preview holds
        // its bytes only once at a time.
        write_whole_file(path, fetch(address));
        // From here on only the file counts: a failed write leaves its earlier content, or none.
        PreviewResult result;
        result.picture = read_whole_file(path);
        result.size = measure_image_bytes(result.picture);
        return result;
    } catch (const std::bad_alloc&) {
        // Bytes that cannot be held end the preview as a download that failed.
        write_whole_file(path, {});
        return {};
    }
}

} // namespace carousel
