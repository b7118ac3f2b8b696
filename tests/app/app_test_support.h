#pragma once
// Folders of their own for the program's tests, and the runner's events read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace app_test {

namespace fs = std::filesystem;

// A new empty folder under REFUGIO_TEST_TMP (else the system's temporary folder), removed when
// the value goes.
struct Folder {
    fs::path dir;
    explicit Folder(const std::string& prefix) {
        const char* base = std::getenv("REFUGIO_TEST_TMP");
        std::random_device rd;
        dir = (base ? fs::path(base) : fs::temp_directory_path()) /
              (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    fs::path write(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << bytes;
        return dir / rel;
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
        return out;
    }
};

// Each line of `text` as JSON; a line that is not valid JSON (or not UTF-8) fails the test.
inline std::vector<engine::Json> eventLines(const std::string& text) {
    std::vector<engine::Json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        try {
            out.push_back(engine::Json::parse(line));
        } catch (const engine::Json::exception& e) {
            ADD_FAILURE() << "not a JSON line: " << line << " (" << e.what() << ")";
        }
    }
    return out;
}

inline std::vector<engine::Json> eventsOf(const std::string& text, const std::string& kind) {
    std::vector<engine::Json> out;
    for (auto& e : eventLines(text))
        if (e.value("event", "") == kind) out.push_back(e);
    return out;
}

}  // namespace app_test
