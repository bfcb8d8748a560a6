// Whole-file reads and writes for tests, outside the code under test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace carousel::test_support {

// All bytes of the file; nothing when it cannot be read.
std::string file_bytes(const std::filesystem::path& path);

// Replaces the file's content with `bytes`.
void put_file(const std::filesystem::path& path, std::string_view bytes);

} // namespace carousel::test_support
