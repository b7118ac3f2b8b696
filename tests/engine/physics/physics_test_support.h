#pragma once
// Scenes built in code for the physics tests: a main camera on +Z looking at the origin, boxes
// with a component that writes down every pointer and trigger event it hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace physics_test {

using engine::Object;
using engine::Ray;
using engine::Vec2;
using engine::Vec3;

using EventLog = std::vector<std::string>;

// Writes "<label>:<event>[:<other object>]" into a shared log.
class Recorder : public engine::Component {
  public:
    Recorder(EventLog& log, std::string label) : log_(&log), label_(std::move(label)) {}
    void onPointerDown() override { write("down"); }
    void onClick() override { write("click"); }
    void onPointerUp() override { write("up"); }
    void onTriggerEnter(Object& other) override { write("enter:" + other.name()); }
    void onTriggerExit(Object& other) override { write("exit:" + other.name()); }

    std::function<void(Object&)> onEnter;  // extra reaction to a trigger entering

  private:
    void write(const std::string& what) {
        log_->push_back(label_ + ":" + what);
        if (onEnter && what.rfind("enter:", 0) == 0) onEnter(object());
    }
    EventLog* log_;
    std::string label_;
};

class PhysicsScene : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    engine::Input& input() { return rt.service<engine::Input>(); }
    engine::Physics& physics() { return rt.service<engine::Physics>(); }

    void build(const std::function<void(engine::Scene&)>& fn) {
        rt.loadSceneNow("T", [&](engine::Scene& s) {
            Object& cam = rt.createObject("Camera", nullptr, &s);
            cam.setLocalPosition({0, 0, 10});
            cam.addComponent<engine::Camera>().isMain = true;
            fn(s);
        });
    }

    // A recorded box of edge `size` at `pos`; its recorder is labelled with its name.
    Object& box(engine::Scene& s, const std::string& name, Vec3 pos, Vec3 size = Vec3(1),
                bool trigger = false, Object* parent = nullptr) {
        Object& o = rt.createObject(name, parent, parent ? nullptr : &s);
        o.setLocalPosition(pos);
        auto& c = o.addComponent<engine::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        o.addComponent<Recorder>(events, name);
        return o;
    }

    Object& obj(const std::string& name) {
        Object* o = rt.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    Vec2 centre() { return input().screenSize() * 0.5f; }

    // Where a world point shows on screen.
    Vec2 pixelOf(Vec3 world) {
        auto p = engine::Camera::main(rt)->worldToScreenPoint(world);
        EXPECT_TRUE(p.has_value());
        return p ? Vec2(p->x, p->y) : Vec2(-1);
    }

    void press(Vec2 px) {
        input().setPointer(px);
        input().pointerDown();
        rt.frame(kFrame);
    }
    void releaseAt(Vec2 px) {
        input().setPointer(px);
        input().pointerUp();
        rt.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }

    EventLog events;  // outlives the runtime, whose teardown may still be heard
    engine::Runtime rt;
};

}  // namespace physics_test
