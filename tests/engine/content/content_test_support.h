#pragma once
// A content folder of its own for each test, and small component types with a field of every
// kind the loader fills.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/content/content_loader.h"
#include "engine/core/codecs.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace content_test {

// A localized text of the tests: looked up by id in the EN and ES tables.
struct CtText {
    std::string en, es;
};

// A field type whose reader fails by throwing, as a careless codec might.
struct CtFragile {
    int value = 0;
};

struct CtTarget : engine::Component {
    int value = 0;
};

struct CtOther : engine::Component {};

struct CtProbe : engine::Component {
    static inline int awakes = 0;
    void awake() override { ++awakes; }

    bool flag = true;
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    engine::Vec3 offset{1, 2, 3};
    engine::Color tint = engine::Color::white();
    engine::Quat turn{1, 0, 0, 0};
    std::vector<int> numbers{4, 5};
    engine::Ref<engine::Object> target;
    engine::Ref<CtTarget> targetComp;
    std::vector<engine::Ref<engine::Object>> targets;
    engine::MaterialPtr material;
    engine::ClipPtr clip;
    CtText greeting;
    CtFragile fragile;
};

// Registered, but with nothing the loader could create.
struct CtAbstract : engine::Component {
    virtual void mustOverride() = 0;
};

// A fresh content folder under $REFUGIO_TEST_TMP or the system's temp folder, removed after.
class ContentDir {
  public:
    ContentDir() {
        const char* root = std::getenv("REFUGIO_TEST_TMP");
        std::filesystem::path base = (root != nullptr && *root != '\0')
                                         ? std::filesystem::path(root)
                                         : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        std::string pattern = (base / "content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& rel, const std::string& text) const {
        std::filesystem::path file = path_ / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    void remove(const std::string& rel) const { std::filesystem::remove(path_ / rel); }

  private:
    std::filesystem::path path_;
};

// A content folder with a loader attached to a runtime.
class ContentTest : public ::testing::Test {
  protected:
    ContentDir dir;
    engine::ContentLoader loader{dir.path()};
    engine::Runtime rt;

    void write(const std::string& rel, const std::string& text) { dir.write(rel, text); }
    void scene(const std::string& name, const std::string& objects) {
        write("scenes/" + name + ".json",
              R"({"name": ")" + name + R"(", "objects": )" + objects + "}");
    }
    // Loads `name` for real (hooks run); on failure errors() has the lines.
    bool load(const std::string& name) {
        loader.attach(rt);
        return rt.loadSceneNow(name);
    }
    std::vector<std::string> errors() const { return lines(rt.lastLoadError); }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    engine::Object* at(const std::string& path) const { return rt.findPath(path); }
    template <class T>
    T* comp(const std::string& path) const {
        engine::Object* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace content_test

template <>
struct engine::FieldCodec<content_test::CtText> {
    static const char* name() { return "test text"; }
    static void read(content_test::CtText& v, const Json& j, ReadContext& ctx);
    static Json write(const content_test::CtText& v) { return Json::array({v.en, v.es}); }
};

template <>
struct engine::FieldCodec<content_test::CtFragile> {
    static const char* name() { return "fragile"; }
    static void read(content_test::CtFragile& v, const Json& j, ReadContext& ctx);
    static Json write(const content_test::CtFragile& v) { return v.value; }
};
