// Saving and restoring the slides in config.ini: the slide count text and the image and
// link addresses of the rows it covers, in the section "全屏轮播".
#pragma once

#include <filesystem>
#include <span>

#include "text/text.h"

namespace carousel {

struct SavedRow {
    Text image;
    Text link;
};

// The settings file of a program directory.
std::filesystem::path settings_file(const std::filesystem::path& program_dir);

// Writes the count text, then rows 1 to rows.size(), untrimmed, in one atomic update.
// False when the file could not be written; it then keeps its previous content.
bool save_slides(const std::filesystem::path& file, const Text& count_text,
                 std::span<const SavedRow> rows);

// The saved count text, empty when the file, the section or the key is missing.
Text read_saved_count(const std::filesystem::path& file);

// The saved addresses of `row` (from 1); a missing key gives an empty address.
SavedRow read_saved_row(const std::filesystem::path& file, int row);

// The notice of a save whose file could not be written, in GBK.
const Text& save_failed_notice();

} // namespace carousel
