// The preview files images/temp_image1.jpg .. temp_image6.jpg of the program directory and
// the preview of one slide row over them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "preview/measure.h"

namespace carousel {

inline constexpr int kPreviewRows = 6;

// The folder the preview files live in.
std::filesystem::path preview_folder(const std::filesystem::path& program_dir);

// The preview file of `row` (1 to 6).
std::filesystem::path preview_file(const std::filesystem::path& program_dir, int row);

// Creates the preview folder when no file or folder of its name exists; failures are ignored.
void ensure_preview_folder(const std::filesystem::path& program_dir);

// Replaces the file's content with `bytes`. When the file cannot be opened for writing it
// keeps what it held and false is returned.
bool write_whole_file(const std::filesystem::path& path, std::string_view bytes);

// All bytes of the file; nothing when it is missing or cannot be read.
std::string read_whole_file(const std::filesystem::path& path);

// Deletes the six preview files, ignoring any that cannot be deleted.
void delete_preview_files(const std::filesystem::path& program_dir);

using Fetcher = std::function<std::string(std::string_view address)>;

struct PreviewResult {
    ImageSize size;      // measured from the file as it lies on disk after the write
    std::string picture; // the file's bytes, read back after the write
};

// Fetches `address`, stores what arrived as the row's preview file, then measures and reads
// the file as it then lies on disk. Bytes that cannot be held (a std::bad_alloc on the way,
// from `fetch` too) end it as a failed download: the file emptied, 0 by 0, no picture.
PreviewResult preview_row(const std::filesystem::path& program_dir, int row,
                          std::string_view address, const Fetcher& fetch);

} // namespace carousel
