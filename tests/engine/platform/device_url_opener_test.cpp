// A URL opener of the program's own (the headless runner's records the address) takes the
// place of the system's opener; the address is checked before it gets there.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace {

// Both ways out of openUrl are replaced by recorders, so a test can tell which one was used.
// device is a service of rt, so rt has to be declared before it.
class UrlOpener : public ::testing::Test {
  protected:
    UrlOpener() {
        device.setLauncher([this](const std::vector<std::string>& argv, std::string&) {
            launched.push_back(argv);
            return true;
        });
        // openError is the switch: empty makes the opener succeed, and other text makes it fail
        // with that text as its error.
        device.setUrlOpener([this](const std::string& url, std::string& error) {
            opened.push_back(url);
            error = openError;
            return openError.empty();
        });
    }
    engine::Runtime rt;
    engine::Device& device = rt.service<engine::Device>();
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> opened;
    std::string openError;
};

TEST_F(UrlOpener, TakesTheAddressAndNoProgramIsStarted) {
    // The & and the $(id) must arrive unchanged, neither escaped nor expanded.
    const std::string url = "https://x.test/a?b=1&c=$(id)";
    EXPECT_TRUE(device.openUrl(url));
    EXPECT_EQ(opened, std::vector<std::string>{url});
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(rt.log().lines().empty());
}

TEST_F(UrlOpener, RefusedAddressesNeverReachIt) {
    // One address has a scheme that is not for the web, one would read as a command line option,
    // and one hides a line break after a good start. Each leaves one log line, hence the 3 below.
    for (const char* url : {"file:///etc/passwd", "--help", "https://x.test/\nsecond"})
        EXPECT_FALSE(device.openUrl(url)) << url;
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(rt.log().lines().size(), 3u);
}

TEST_F(UrlOpener, ItsFailureIsLoggedAndWithoutItTheSystemOpenerIsBack) {
    openError = "no browser";
    EXPECT_FALSE(device.openUrl("https://x.test/"));
    ASSERT_EQ(rt.log().lines().size(), 1u);
    EXPECT_EQ(rt.log().lines()[0], "Web page not opened: no browser");

    // openError is still set here, but with the opener gone it no longer has a say. The address
    // goes to the launcher as an argument of its own.
    device.setUrlOpener(nullptr);
    EXPECT_TRUE(device.openUrl("https://x.test/"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://x.test/"}));
}

}  // namespace
