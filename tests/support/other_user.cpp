#include "support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace carousel::test_support {
namespace {

constexpr uid_t kNobody = 65534;

// Exit codes of the child beside the check's own results.
constexpr int kNotDropped = 100;
constexpr int kFolderOutOfReach = 101;
constexpr int kCheckThrew = 102;

// Only the folders above `folder` must be searchable; the folder's own permissions are the
// test's to set.
bool reaches(const std::filesystem::path& folder)
{
    return ::access(folder.c_str(), F_OK) == 0;
}

} // namespace

OtherUserRun run_as_other_user(const std::filesystem::path& folder,
                               const std::function<int()>& check)
{
    if (::geteuid() != 0) {
        return {check(), {}};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            ::_exit(kNotDropped);
        }
        if (!reaches(folder)) {
            ::_exit(kFolderOutOfReach);
        }
        // Whatever happens, the child must not return into the test program it is a copy of.
        try {
            ::_exit(check());
        } catch (...) {
            ::_exit(kCheckThrew);
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return {};
    }
    switch (WEXITSTATUS(status)) {
    case kNotDropped:
        return {-1, "root cannot become the user nobody (65534) here"};
    case kFolderOutOfReach:
        return {-1, "the user nobody cannot reach " + folder.string() +
                        ": a folder above it is closed to other users"};
    case kCheckThrew:
        return {};
    default:
        return {WEXITSTATUS(status), {}};
    }
}

} // namespace carousel::test_support
