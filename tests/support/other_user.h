// Checks run as an unprivileged user, for tests of what a file or folder refuses: root may read
// and write any of them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace carousel::test_support {

// Runs `body` in a child process and gives what it returned (0 to 99), or -1 when it threw or
// the child did not end normally. The child never returns into the test program it copies.
int in_child_process(const std::function<int()>& body);

// How a check run as another user ended.
struct OtherUserRun {
    // What the check returned (0 to 99), or -1 when it did not run, threw or did not end.
    int result = -1;
    // Why the check did not run, for the test to skip with; empty when it ran.
    std::string not_run;
};

// Runs `check` as the user nobody in a child process when the tests run as root, and in place
// otherwise, since any other user is unprivileged already and reaches the folders it made. The
// check does not run where root cannot become nobody, or where nobody cannot reach `folder`
// because a folder above it is closed to other users (a temporary folder in root's home, say).
OtherUserRun run_as_other_user(const std::filesystem::path& folder,
                               const std::function<int()>& check);

} // namespace carousel::test_support
