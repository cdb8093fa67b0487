/*
 * Checks where the application keeps its data, and how its static state and notification listeners
 * behave. The data path comes from an explicit override first, then from environment variables,
 * and its folder is created when asked for. State is process-wide, so the fixture resets it on
 * both sides of each test, and a scoped helper undoes environment changes.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "support/storage_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::TempDir;

namespace {

// Sets (or unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    // nullopt removes the variable while an empty string sets it to empty; the table below uses
    // both. The old value is copied before setenv, which may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer, so it must outlive the object.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
    TempDir dir;
};

}  // namespace

TEST_F(ApplicationTest, DataFolderPrecedenceAndCreation) {
    struct Case {
        bool setOverride;
        std::optional<std::string> dataDir, xdg, home;
        std::string expected;  // relative to the temp folder
    };
    const std::string d = dir.path().string();
    // Rows name several folders at once, and the expected one shows which setting wins. An empty
    // TORVANE_DATA_DIR counts as unset, and a relative XDG_DATA_HOME is passed over in favour of
    // HOME.
    const Case cases[] = {
        {true, d + "/env", d + "/xdg", d + "/home", "override"},
        {false, d + "/env", d + "/xdg", d + "/home", "env"},
        {false, "", d + "/xdg", d + "/home", "xdg/torvane"},
        {false, std::nullopt, std::nullopt, d + "/home", "home/.local/share/torvane"},
        {false, std::nullopt, "relative/xdg", d + "/home", "home/.local/share/torvane"},
    };
    for (const Case& c : cases) {
        ScopedEnv a("TORVANE_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        // Drops the first row's override, which would otherwise win in the rows after it.
        Application::Reset();
        if (c.setOverride) Application::SetPersistentDataPath(dir.path() / "override");
        std::string path = Application::persistentDataPath();
        EXPECT_EQ(path, (dir.path() / c.expected).string());
        EXPECT_TRUE(std::filesystem::is_directory(path)) << "created on first use: " << path;
    }
}

TEST_F(ApplicationTest, VersionIsTheBuildVersion) { EXPECT_EQ(Application::version(), TORVANE_VERSION); }

TEST_F(ApplicationTest, QuitAndReachabilityAreResetForTests) {
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, NotificationsReachListenersInOrderAndSkipOnesRemovedMidDelivery) {
    std::vector<std::string> calls;
    // Captured by reference and filled in below, before the first notice is sent, so the first
    // listener can remove one registered after it.
    Application::ListenerId second = 0;
    Application::AddNotificationListener([&](ApplicationNotification what, bool state) {
        calls.push_back("first " + std::to_string(static_cast<int>(what)) + (state ? " on" : " off"));
        Application::RemoveNotificationListener(second);
    });
    second = Application::AddNotificationListener([&](ApplicationNotification, bool) { calls.push_back("second"); });
    Application::AddNotificationListener([&](ApplicationNotification, bool) { calls.push_back("third"); });

    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyQuit();
    // The second listener is removed during the first delivery, before its turn, and so is never
    // heard. The digits are the enum's integer values, so reordering ApplicationNotification
    // breaks this line.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0 on", "third", "first 1 off", "third", "first 2 on", "third"}));
    EXPECT_THROW(Application::AddNotificationListener(nullptr), std::invalid_argument);
}
