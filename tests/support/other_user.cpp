/*
 * Runs test code in a forked child, so a body that changes the process, such as dropping root to
 * the user nobody, leaves the test program as it was. The child's exit code carries the body's
 * result. Codes from 100 up tell the parent that the check could not drop to nobody, could not
 * reach the folder or threw, and run_as_other_user turns the first two into a reason to skip.
 */
#include "support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace carousel::test_support {
namespace {

constexpr uid_t kNobody = 65534;

// Exit codes of the child beside the results of what it runs.
constexpr int kNotDropped = 100;
constexpr int kFolderOutOfReach = 101;
constexpr int kThrew = 102;

// Only the folders above `folder` must be searchable; the folder's own permissions are the
// test's to set.
bool reaches(const std::filesystem::path& folder)
{
    return ::access(folder.c_str(), F_OK) == 0;
}

} // namespace

int in_child_process(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Stays kThrew when body throws, and the parent turns that code into -1.
        int result = kThrew;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kThrew) {
        return -1;
    }
    return WEXITSTATUS(status);
}

OtherUserRun run_as_other_user(const std::filesystem::path& folder,
                               const std::function<int()>& check)
{
    if (::geteuid() != 0) {
        return {check(), {}};
    }
    const int result = in_child_process([&] {
        // The groups go first and the user last: once the user ID is nobody, the process may no
        // longer change its groups or group IDs.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            return kNotDropped;
        }
        return reaches(folder) ? check() : kFolderOutOfReach;
    });
    switch (result) {
    case kNotDropped:
        return {-1, "root cannot become the user nobody (65534) here"};
    case kFolderOutOfReach:
        return {-1, "the user nobody cannot reach " + folder.string() +
                        ": a folder above it is closed to other users"};
    default:
        return {result, {}};
    }
}

} // namespace carousel::test_support
