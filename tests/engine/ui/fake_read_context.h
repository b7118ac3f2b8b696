#pragma once
// A stand-in for the content loader when a test reads fields from JSON: it keeps the errors,
// and binds references by path once the test says the scene is complete.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"

namespace ui_test {

class FakeReadContext : public engine::ReadContext {
  public:
    explicit FakeReadContext(engine::Runtime& rt) : rt_(rt) {}
    engine::Runtime& runtime() override { return rt_; }
    void error(const std::string& message) override { errors.push_back(message); }
    void deferRef(const engine::Json& ref,
                  std::function<bool(engine::Object*, std::string& why)> bind) override {
        pending_.emplace_back(ref.at("ref").get<std::string>(), std::move(bind));
    }
    std::optional<std::string> text(std::string_view, std::string_view) override {
        return std::nullopt;
    }

    // Binds every deferred reference; a path to nothing or a refused binding is an error.
    void resolve() {
        for (auto& [path, bind] : pending_) {
            engine::Object* o = rt_.findPath(path);
            std::string why;
            if (!o)
                errors.push_back("'" + path + "' is not in the scene");
            else if (!bind(o, why))
                errors.push_back("'" + path + "' " + why);
        }
        pending_.clear();
    }

    std::vector<std::string> errors;

  private:
    engine::Runtime& rt_;
    std::vector<std::pair<std::string, std::function<bool(engine::Object*, std::string&)>>>
        pending_;
};

// Reads the named registered field of `c` from `j`.
inline void readField(engine::Component& c, const char* field, const engine::Json& j,
                      engine::ReadContext& ctx) {
    const engine::FieldInfo* f = c.type()->field(field);
    ASSERT_NE(f, nullptr) << field;
    f->read(c, j, ctx);
}

}  // namespace ui_test
