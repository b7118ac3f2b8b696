#pragma once
// Shared by the window tests: a fresh scratch folder per test and the system's font.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace refugio::window::testing
