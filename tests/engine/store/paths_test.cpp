/*
 * Checks which folder the player's data and save file go to. Each case sets XDG_DATA_HOME and HOME
 * for its own duration, then compares the data home, the game's folder in it and the default save
 * path. The last test takes both variables away and expects the home folder from the account
 * database.
 */
#include "engine/platform/paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets a variable for one test and puts the old value back.
class EnvVar {
  public:
    // The old value is copied because the text from getenv may not survive the setenv that
    // follows. The name is kept as a pointer, so it must outlive the object, as a string literal
    // does.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A copy would put the old value back a second time, at the wrong moment.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty when the variable was not set, which is different from being set to an empty text.
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

TEST(Paths, DataHomeFollowsTheBaseDirectoryRules) {
    const PathCase cases[] = {
        {"set and absolute", "/srv/datos", "/home/ana", "/srv/datos"},
        {"unset", nullptr, "/home/ana", "/home/ana/.local/share"},
        {"empty", "", "/home/ana", "/home/ana/.local/share"},
        {"relative is ignored", "datos/refugio", "/home/ana", "/home/ana/.local/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards end with each turn of the loop, so no case sees the variables of the one
        // before.
        EnvVar xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(engine::xdgDataHome(), fs::path(c.expected));
        EXPECT_EQ(engine::userDataDir(), fs::path(c.expected) / "refugio");
        EXPECT_EQ(engine::Store::defaultPath(), fs::path(c.expected) / "refugio" / "save.db");
    }
}

TEST(Paths, WithoutHomeTheAccountsHomeIsUsed) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    EXPECT_EQ(engine::xdgDataHome(), fs::path(account->pw_dir) / ".local" / "share");
}

}  // namespace
