#pragma once
// Shared by the window tests: a fresh scratch folder per test, the display check and the
// system's font.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/window/font_files.h"

namespace refugio::window::testing {

// A new empty folder under REFUGIO_TEST_TMP (or the system's temporary folder), named after
// the running test.
inline std::filesystem::path scratchDir() {
    const char* base = std::getenv("REFUGIO_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("window-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path dir = root / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A case's description as a test name: letters and digits kept, each run of anything else one
// '_' ("three and four bytes" is three_and_four_bytes). The table keeps the names unique.
inline std::string caseName(std::string_view what) {
    std::string name;
    for (char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

// True in a CI run: CI set, as CI services set it, to anything but "false" or "0".
inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string(ci) != "false" && std::string(ci) != "0";
}

// Skips the running test where no display can be made at all; in CI that fails it instead,
// since there it means the X server is missing, not the screen. With a display the caller
// goes on; otherwise it returns when IsSkipped() or HasFatalFailure().
inline void requireDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    std::string why = std::string("no display can be made (run under xvfb-run): ") + SDL_GetError();
    if (inCi()) FAIL() << why << "; in CI (CI=" << std::getenv("CI") << ") that is a failure";
    GTEST_SKIP() << why;
}

}  // namespace refugio::window::testing
