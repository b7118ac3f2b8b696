/*
 * Helpers for the store tests: a throwaway folder, whole-file reading and writing, printing and
 * comparing of stored values, and a simulated full disk. TempDir and DiskFull work by scope, the
 * constructor making the change and the destructor undoing it. sameValue turns down an absent
 * value, leaves the comparison to sameBits and words a failure through describe. DiskFull acts on
 * the whole process, so a file that a test needs on disk has to be written before it is built or
 * after it is gone.
 */
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <bit>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/store/store_value.h"

namespace store_test {

// A fresh folder of its own for each test, under $REFUGIO_TEST_TMP or the system's temp
// folder, removed with everything in it when the test ends.
class TempDir {
  public:
    TempDir() {
        const char* root = std::getenv("REFUGIO_TEST_TMP");
        std::filesystem::path base = (root != nullptr && *root != '\0')
                                         ? std::filesystem::path(root)
                                         : std::filesystem::temp_directory_path();
        // mkdtemp makes just the last folder of the path, so the ones above it must exist first.
        // An existing folder is no error here.
        std::filesystem::create_directories(base);
        // mkdtemp writes the chosen name over the X's in place. That is why the pattern is a
        // string of our own, and why it holds the real path afterwards.
        std::string pattern = (base / "store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing, as a
        // destructor must not throw.
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string floatText(float f) {
    return fmt::format("{} (bits {:08x})", f, std::bit_cast<uint32_t>(f));
}

inline std::string describe(const engine::StoreValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "bool true" : "bool false";
            } else if constexpr (std::is_same_v<T, float>) {
                return "float " + floatText(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return fmt::format("string of {} bytes \"{}\"", v.size(), v.substr(0, 40));
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                return fmt::format("{} ints", v.size());
            } else {
                return fmt::format("vec3 {} {} {}", floatText(v.x), floatText(v.y), floatText(v.z));
            }
        },
        value);
}

// Equality with floats compared bit for bit, so that -0, NaN payloads and the like count.
inline bool sameBits(const engine::StoreValue& a, const engine::StoreValue& b) {
    // Values of different types are never equal. Past this check both hold the same alternative,
    // so the std::get calls on b below cannot throw.
    if (a.index() != b.index()) return false;
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (const auto* f = std::get_if<float>(&a)) return bits(*f) == bits(std::get<float>(b));
    if (const auto* v = std::get_if<glm::vec3>(&a)) {
        const auto& w = std::get<glm::vec3>(b);
        return bits(v->x) == bits(w.x) && bits(v->y) == bits(w.y) && bits(v->z) == bits(w.z);
    }
    // Bools, strings and int lists have no hidden bit patterns, so plain equality is exact for
    // them.
    return a == b;
}

inline ::testing::AssertionResult sameValue(const std::optional<engine::StoreValue>& got,
                                            const engine::StoreValue& want) {
    if (!got) return ::testing::AssertionFailure() << "absent, wanted " << describe(want);
    if (!sameBits(*got, want)) {
        return ::testing::AssertionFailure() << describe(*got) << ", wanted " << describe(want);
    }
    return ::testing::AssertionSuccess();
}

// Lets no file of this process grow, as a full disk would.
class DiskFull {
  public:
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Growing a file past the limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored the write fails with an error that the code under test can handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        // The soft limit alone drops to 0. An unprivileged process may not raise a lowered hard
        // limit, so lowering that too would leave the destructor unable to restore it.
        none.rlim_cur = 0;
        active_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
    bool active() const { return active_; }
    ~DiskFull() {
        // The limit goes back up before the old handler returns, so that no write in between can
        // raise the signal under it.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool active_ = false;
};

}  // namespace store_test
