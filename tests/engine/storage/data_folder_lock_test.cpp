/*
 * Takes the lock on a data folder, then forks a child that must be refused the same folder but
 * granted another. The child reports through its exit status, and once the parent drops its lock
 * the folder can be taken again.
 */
#include "engine/storage/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/storage_fixture.h"

using Torvane::Engine::DataFolderLock;
using Torvane::Testing::TempDir;

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    TempDir dir;
    std::string why;
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(dir / "data", why);
    ASSERT_TRUE(first) << why;

    // Another process, as a second game would be.
    const pid_t child = ::fork();
    // The child leaves through _exit, so it neither runs the remaining tests nor destroys its copy
    // of dir, which would clean up the folder under the parent.
    if (child == 0) {
        std::string childWhy;
        const bool refused = !DataFolderLock::Acquire(dir / "data", childWhy) &&
                             childWhy.find("another game is already running") != std::string::npos &&
                             childWhy.find(std::to_string(::getppid())) != std::string::npos &&
                             childWhy.find((dir / "data").string()) != std::string::npos;
        const bool otherFolder = DataFolderLock::Acquire(dir / "other", childWhy).has_value();
        ::_exit(refused && otherFolder ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused with a message naming folder and holder";

    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir / "data", why)) << why;
}
