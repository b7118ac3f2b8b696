// The order of the frame's update step while components are enabled, disabled, added and
// destroyed, objects change scene, and components that never update sit among the others.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

std::vector<std::string> updates;

class Updater : public Component {
  public:
    std::string id;
    std::function<void()> during;  // what this update does besides writing its name
    void update() override {
        updates.push_back(id);
        if (during) during();
    }
};

class Idle : public Component {
  public:
    void awake() override {}
};

class InheritsUpdate : public Updater {};

class HidesUpdate : public Component {
  private:
    void update() override {}
};

class FrameOrder : public ::testing::Test {
  protected:
    void SetUp() override { updates.clear(); }
    Updater& add(Object& o, const std::string& id) {
        auto& u = o.addComponent<Updater>();
        u.id = id;
        return u;
    }
    std::vector<std::string> frame() {
        updates.clear();
        rt.frame(1 / 60.f);
        return updates;
    }
    using Names = std::vector<std::string>;
    Runtime rt;
};

TEST(UpdateOverride, OnlyTypesThatOverrideUpdateJoinTheUpdaters) {
    EXPECT_TRUE(overridesUpdate<Updater>());
    EXPECT_TRUE(overridesUpdate<InheritsUpdate>());
    EXPECT_TRUE(overridesUpdate<HidesUpdate>());  // out of view: counted, so never skipped
    EXPECT_FALSE(overridesUpdate<Idle>());
    EXPECT_FALSE(overridesUpdate<Component>());
}

TEST_F(FrameOrder, KeepsSceneObjectAndComponentOrderThroughChangesDuringAFrame) {
    Object& p = rt.createObject("P");
    p.dontDestroyOnLoad();
    add(p, "p");
    Object *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Updater *a1 = nullptr, *bu = nullptr, *cu = nullptr;
    rt.loadSceneNow("S", [&](Scene& s) {
        a = &rt.createObject("A", nullptr, &s);
        a1 = &add(*a, "a1");
        a->addComponent<Idle>();
        add(*a, "a2");
        b = &rt.createObject("B", nullptr, &s);
        bu = &add(*b, "b");
        c = &rt.createObject("C", nullptr, &s);
        cu = &add(*c, "c");
        d = &rt.createObject("D", nullptr, &s);
        add(*d, "d");
    });
    d->dontDestroyOnLoad();  // now after P, which joined the persistent objects first
    // The active scene's objects first, then the persistent ones.
    EXPECT_EQ(frame(), (Names{"a1", "a2", "b", "c", "p", "d"}));

    bu->setEnabled(false);
    a1->during = [&] {
        bu->setEnabled(true);   // waits for the next frame
        cu->setEnabled(false);  // skipped from now on
        d->destroy();           // gone from this frame's remaining updates
        add(*a, "n");           // starts next frame
        a1->during = nullptr;
    };
    EXPECT_EQ(frame(), (Names{"a1", "a2", "p"}));
    // The one added to A comes after A's own; B is back in its place.
    EXPECT_EQ(frame(), (Names{"a1", "a2", "n", "b", "p"}));

    cu->setEnabled(true);  // re-enabled, C goes back between B and P, not to the end
    EXPECT_EQ(frame(), (Names{"a1", "a2", "n", "b", "c", "p"}));

    // Deactivating an object takes its components out; reactivating puts them back in place.
    a->setActive(false);
    EXPECT_EQ(frame(), (Names{"b", "c", "p"}));
    a->setActive(true);
    EXPECT_EQ(frame(), (Names{"a1", "a2", "n", "b", "c", "p"}));

    // Put under a persistent object, B joins the persistent objects last.
    b->setParent(&p);
    EXPECT_EQ(frame(), (Names{"a1", "a2", "n", "c", "p", "b"}));

    // A scene change keeps only the persistent ones.
    rt.loadSceneNow("T", [&](Scene& s) { add(rt.createObject("E", nullptr, &s), "e"); });
    EXPECT_EQ(frame(), (Names{"e", "p", "b"}));
}

TEST_F(FrameOrder, AComponentThatThrowsInUpdateIsLeftOutAfterward) {
    rt.loadSceneNow("S", [&](Scene& s) {
        Object& o = rt.createObject("O", nullptr, &s);
        add(o, "first");
        add(o, "thrower").during = [] { throw std::runtime_error("boom"); };
        add(o, "last");
    });
    EXPECT_EQ(frame(), (Names{"first", "thrower", "last"}));
    EXPECT_EQ(frame(), (Names{"first", "last"}));
}

}  // namespace
