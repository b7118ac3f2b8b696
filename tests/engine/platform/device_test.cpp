/*
 * Checks the device service: opening web addresses, taking screenshots, quality, screen mode,
 * quitting and facts about the machine. The fixture swaps the launcher for one that records its
 * arguments, so its tests start no process; a separate test runs the default launcher against a
 * script on PATH. Screenshot and resolution requests wait in the device until a take call hands
 * them over once, and the tests make those calls in place of a front end. Refusals show in the
 * return value and as a line in the runtime's log, which the loops over refused input clear before
 * each case.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace {

class DeviceTest : public ::testing::Test {
  public:
    DeviceTest() {
        // The launcher's contract is to return true on success, or false with the reason in error.
        // Here a non-empty launchError makes every launch fail with that text.
        device.setLauncher([this](const std::vector<std::string>& argv, std::string& error) {
            launched.push_back(argv);
            error = launchError;
            return launchError.empty();
        });
    }
    // Declared before device, which is initialised from it: members are built in the order of
    // their declaration.
    engine::Runtime rt;
    engine::Device& device = rt.service<engine::Device>();
    std::vector<std::vector<std::string>> launched;
    std::string launchError;
};

TEST_F(DeviceTest, AWebAddressReachesTheOpenerUntouchedAsOneArgument) {
    // Spaces, quotes and shell characters must arrive unescaped and unsplit, and an upper-case
    // scheme counts as a web address too.
    const std::string addresses[] = {
        "https://x.test/a?b=1&c=$(rm -rf ~);echo hi",
        "http://x.test/`id`|cat'\"<>*",
        "HTTPS://X.TEST/Edicion Completa",
    };
    for (const std::string& url : addresses) {
        launched.clear();
        EXPECT_TRUE(device.openUrl(url)) << url;
        ASSERT_EQ(launched.size(), 1u) << url;
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(DeviceTest, AddressesThatAreNotWebPagesAreRefused) {
    // A web address further along in the text is not enough, as the one after -x shows, and a line
    // break refuses even an address that begins well.
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "--help",
                             "-x https://x.test",
                             "javascript:alert(1)",
                             "https://x.test/\nsecond line",
                             "x.test"};
    for (const char* url : refused) {
        rt.log().clear();
        EXPECT_FALSE(device.openUrl(url)) << url;
        EXPECT_EQ(rt.log().lines().size(), 1u) << url;
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(DeviceTest, AnOpenerThatCannotStartIsReported) {
    launchError = "No such file or directory";
    EXPECT_FALSE(device.openUrl("https://x.test/"));
    ASSERT_EQ(rt.log().lines().size(), 1u);
    EXPECT_NE(rt.log().lines()[0].find("No such file"), std::string::npos);
}

TEST(DeviceSpawn, TheDefaultLauncherRunsTheOpenerWithoutAShell) {
    // A stand-in "xdg-open" on PATH writes its arguments, one a line, to a file.
    namespace fs = std::filesystem;
    const char* base = std::getenv("REFUGIO_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) /
                   ("device-spawn-" + std::to_string(::getpid()));
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    fs::create_directories(dir);
    fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes to a .part file and renames it when done, so the wait below, which
        // looks only for the final name, cannot catch half-written output.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
               << ".part' && mv '" << out.string() << ".part' '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would run the touch inside $(...) and leave a file behind. Its absence, together
    // with the one unchanged argument, shows that no shell read the address.
    const std::string url =
        "https://x.test/a?b=1&c=$(touch " + (dir / "pwned").string() + ");echo hi";
    {
        engine::Runtime rt;
        EXPECT_TRUE(rt.service<engine::Device>().openUrl(url));
        // The opener is reaped at the frame's end once it is done; wait for its output here.
        for (int i = 0; i < 500 && !fs::exists(out); ++i) usleep(10000);
        // Half a second of frames gives the runtime the chance to reap the finished opener before
        // it is destroyed.
        for (int i = 0; i < 50; ++i) {
            rt.frame(1 / 60.f);
            usleep(10000);
        }
    }
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(out);
    std::string line;
    std::vector<std::string> args;
    while (std::getline(in, line)) args.push_back(line);
    EXPECT_EQ(args, std::vector<std::string>{url});
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

TEST_F(DeviceTest, ScreenshotNamesThatCouldLeaveTheFolderAreRefused) {
    // The list covers both kinds of slash, a leading dot, two dots inside a name, a line break and
    // a name of 300 characters.
    const std::string refused[] = {
        "",         "../Casa_Entrada1.png", "..",     "shots/EMENU1.png", "/tmp/x.png",
        "a\\b.png", ".hidden.png",          "a..png", "EMENU1.png\n",     std::string(300, 'a')};
    for (const std::string& name : refused) {
        rt.log().clear();
        EXPECT_FALSE(device.screenshot(name)) << name;
        EXPECT_EQ(rt.log().lines().size(), 1u) << name;
    }
    EXPECT_TRUE(device.screenshotsRequested().empty());
    EXPECT_TRUE(device.takeScreenshotRequests().empty());
}

TEST_F(DeviceTest, ScreenshotsAreQueuedForTheFrontEndAndKeptForTheRun) {
    std::vector<std::string> heard;
    device.onScreenshot = [&](const std::string& n) { heard.push_back(n); };
    EXPECT_TRUE(device.screenshot("EMENU1.png"));
    EXPECT_TRUE(device.screenshot("EMENU2.png"));
    EXPECT_TRUE(rt.log().lines().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"EMENU1.png", "EMENU2.png"}));
    // Taking empties the queue, so a second take finds nothing, while screenshotsRequested() still
    // holds both names. The callback has already run by then, once per accepted call.
    EXPECT_EQ(device.takeScreenshotRequests(),
              (std::vector<std::string>{"EMENU1.png", "EMENU2.png"}));
    EXPECT_TRUE(device.takeScreenshotRequests().empty());
    EXPECT_EQ(device.screenshotsRequested().size(), 2u);
}

TEST_F(DeviceTest, QualityStartsAtTheHighestAndStaysWithinThePresets) {
    // Levels are indices into the preset names, so the top one is the count less one; 99 and -1
    // are clamped to the ends rather than refused.
    int top = static_cast<int>(engine::Device::qualityNames().size()) - 1;
    EXPECT_EQ(device.qualityLevel(), top);
    device.setQualityLevel(0);
    EXPECT_EQ(device.qualityLevel(), 0);
    device.setQualityLevel(99);
    EXPECT_EQ(device.qualityLevel(), top);
    device.setQualityLevel(-1);
    EXPECT_EQ(device.qualityLevel(), 0);
}

TEST_F(DeviceTest, ResolutionChangesTheScreenAndWaitsForTheFrontEnd) {
    device.setDisplayMode({1920, 1080, 144});
    // The new size reaches the input service at once, while the request for the front end waits to
    // be taken, and only once.
    device.setResolution(1920, 1080, true, 30);
    EXPECT_EQ(rt.service<engine::Input>().screenSize(), engine::Vec2(1920, 1080));
    EXPECT_EQ(device.refreshRate(), 30);
    EXPECT_TRUE(device.fullScreen());
    auto request = device.takeResolutionRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->mode, (engine::DisplayMode{1920, 1080, 30}));
    EXPECT_FALSE(device.takeResolutionRequest());
    device.setResolution(800, 600, false);  // no rate: the display's
    EXPECT_EQ(device.refreshRate(), 144);
    // A width of 0 is refused with one log line and the 800 set before stays. The sync count below
    // is clamped instead, from 9 to 4.
    device.setResolution(0, 600, false);
    EXPECT_EQ(device.resolution().width, 800);
    EXPECT_EQ(rt.log().lines().size(), 1u);
    device.setVSyncCount(9);
    EXPECT_EQ(device.vSyncCount(), 4);
}

TEST_F(DeviceTest, HeadlessTheDisplayIsTheScreen) {
    rt.service<engine::Input>().setScreenSize({1024, 768});
    // No display mode was set, so the current resolution follows the input service's screen size,
    // at a rate of 60.
    EXPECT_EQ(device.currentResolution(), (engine::DisplayMode{1024, 768, 60}));
    // Setting the display's own mode again changes nothing (what a scene does at its start).
    engine::DisplayMode d = device.currentResolution();
    device.setResolution(d.width, d.height, true, 30);
    EXPECT_EQ(rt.service<engine::Input>().screenSize(), engine::Vec2(1024, 768));
    EXPECT_EQ(device.resolution(), (engine::DisplayMode{1024, 768, 30}));
}

TEST_F(DeviceTest, QuitIsARequestTheRunLoopReads) {
    int heard = 0;
    device.onQuit = [&] { ++heard; };
    EXPECT_FALSE(device.quitRequested());
    device.quit();
    // The second request changes nothing: the flag is already up and the callback is not run
    // again.
    device.quit();
    EXPECT_TRUE(device.quitRequested());
    EXPECT_EQ(heard, 1);
}

TEST(DeviceMemory, ReadFromMeminfo) {
    // Kilobytes are divided by 1024 and rounded down: 1535000 gives 1499.02 and so 1499, and
    // 16318220 gives 15935.76 and so 15935. The MemTotal line may stand anywhere; if it is missing
    // or holds no number, there is no value.
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemTotal:        1535000 kB\nMemFree: 1 kB\n"), 1499);
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemFree: 1 kB\nMemTotal: 16318220 kB\n"), 15935);
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemFree: 1 kB\n"), std::nullopt);
    EXPECT_EQ(engine::memoryMBFromMeminfo("MemTotal: lots\n"), std::nullopt);
}

TEST_F(DeviceTest, MachineFactsCanBeStoodInFor) {
    // The real figure depends on the machine, so it is only required to be positive, and it has to
    // be read before the override replaces it.
    EXPECT_GT(device.systemMemoryMB(), 0);
    device.setSystemMemoryMB(1499);
    EXPECT_EQ(device.systemMemoryMB(), 1499);
    device.setSystemLanguage("fr");
    EXPECT_EQ(device.systemLanguage(), "fr");
    EXPECT_EQ(device.platform(), "Linux");
    device.setPlatform("PS4");
    EXPECT_EQ(device.platform(), "PS4");
}

}  // namespace
