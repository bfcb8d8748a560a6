/*
 * Makes a uniquely named folder in the system's temporary folder when constructed, and removes it
 * with everything in it when destroyed.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

namespace carousel::test_support {

TempDir::TempDir()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "carousel-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so afterwards pattern holds the name of the folder it
    // made.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The owner's rights come back first, so a test that closed the folder still has it removed;
    // errors are ignored so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace carousel::test_support
