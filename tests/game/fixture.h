#pragma once
// A small harness for game component tests: a runtime on the fixed 60 Hz clock, a scene built
// in code, frames and seconds, and clicks delivered as the picking service delivers them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "game/core/GameManager.h"

class GameFixture : public ::testing::Test {
  protected:
    engine::Runtime rt;  // with settings of its own: GameManager's start afresh in every test

    // Builds a scene named `name`; `build` makes its objects with make().
    void scene(const std::string& name, const std::function<void()>& build) {
        rt.loadSceneNow(name, [&](engine::Scene& s) {
            building_ = &s;
            build();
            building_ = nullptr;
        });
    }
    engine::Object& make(const std::string& name, engine::Object* parent = nullptr) {
        return rt.createObject(name, parent, parent ? nullptr : building_);
    }
    engine::Object& at(const std::string& path) {
        engine::Object* o = rt.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    float dt() const { return 1.0f / static_cast<float>(fps); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(dt());
    }
    // Whole frames covering `seconds`.
    void wait(double seconds) { frames(static_cast<int>(std::llround(seconds * fps))); }

    // The player clicks the object's volume: every component hears it, as picking does,
    // within the next frame's input stage.
    void click(engine::Object& o) {
        rt.deferringDestroys([&] {
            std::vector<engine::Ref<engine::Component>> list;
            for (auto& c : o.components()) list.emplace_back(c.get());
            for (auto& r : list)
                if (r) r->onPointerDown();
            for (auto& r : list)
                if (r) r->onClick();
            for (auto& r : list)
                if (r) r->onPointerUp();
        });
    }
    void key(const std::string& name) {
        auto& in = rt.service<engine::Input>();
        in.keyDown(name);
        frames(1);
        in.keyUp(name);
        frames(1);
    }

    engine::Store& store() { return rt.store(); }

    double fps = 60;

  private:
    engine::Scene* building_ = nullptr;
};
