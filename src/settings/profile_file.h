// The settings file in the Windows profile-file format (GBK, "[section]" lines, "key=value"
// lines, CR LF), read and written as Windows' own profile functions do, byte for byte.
//
// Section and key names match without regard to the case of ASCII letters. The file is walked
// by GBK characters: a byte from 0x81 to 0xFE and a following byte from 0x40 to 0x7E or 0x80 to
// 0xFE are one character, so a second byte that looks like "]" or a letter is neither a bracket
// nor folded. A value is always written on one line: CR and LF in it are written as blanks.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"

namespace carousel {

// The longest value a read gives back; longer values are cut to it.
inline constexpr int kProfileValueLimit = 10239;

// Returns the value of `key` in `section` of the file's `content`, trimmed of blanks and one
// pair of enclosing quotes and cut to kProfileValueLimit bytes; empty when it is missing.
Text profile_value(std::string_view content, std::string_view section, std::string_view key);

// Returns `content` with `key` in `section` set to `value`, every other byte kept.
std::string profile_with_value(std::string_view content, std::string_view section,
                               std::string_view key, std::string_view value);

// Reads one value from the file at `path`; a missing or unreadable file reads as empty.
// Reading never creates the file.
Text read_profile_string(const std::filesystem::path& path, std::string_view section,
                         std::string_view key);

// Sets every key of `entries` in `section`, in order, in one update that replaces the file
// whole and atomically, so that an interrupted write leaves the previous file. False when the
// file could not be read or replaced (a missing or read-only folder, a file without write
// permission); the previous file then stays as it was and no temporary file is left. A file
// that is a symbolic link is written through: the file it points to is replaced, the link stays.
bool write_profile_strings(const std::filesystem::path& path, std::string_view section,
                           const std::vector<std::pair<Text, Text>>& entries);

} // namespace carousel
