// Scene data can create every physics component by name and fill its fields.

#include "engine/core/registry.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"

namespace {

using engine::Json;

// Collects errors; the physics fields hold no references or texts.
class Context : public engine::ReadContext {
  public:
    // The runtime is a member, so it lives exactly as long as the context that hands it out.
    engine::Runtime& runtime() override { return rt; }
    void error(const std::string& m) override { errors.push_back(m); }
    // The callback is dropped unrun, so a field that deferred a reference would stay unset here
    // without an error.
    void deferRef(const Json&, std::function<bool(engine::Object*, std::string&)>) override {}
    std::optional<std::string> text(std::string_view, std::string_view) override { return {}; }
    engine::Runtime rt;
    std::vector<std::string> errors;
};

// Creates `type` by name and reads `fields` into it as the scene loader would.
std::unique_ptr<engine::Component> load(const char* type, const Json& fields, Context& ctx) {
    // An unknown name and a known type without a factory both fail the test here and give the
    // caller null.
    const engine::TypeInfo* t = engine::Registry::instance().byName(type);
    if (!t || !t->create) {
        ADD_FAILURE() << type << " cannot be created by name";
        return nullptr;
    }
    auto c = t->create();
    // A field the type does not know fails the test but does not stop the loop, so one run names
    // every missing field.
    for (auto& [name, value] : fields.items()) {
        const engine::FieldInfo* f = t->field(name);
        if (!f) {
            ADD_FAILURE() << type << " has no field " << name;
            continue;
        }
        // Reading returns nothing to check: a value of the wrong kind shows up only in the
        // context's errors, which the tests look at after loading.
        f->read(*c, value, ctx);
    }
    return c;
}

TEST(PhysicsRegistry, BoxColliderWithItsBaseFields) {
    Context ctx;
    auto c = load("BoxCollider", Json::parse(R"({"size": [1, 2, 3], "center": [0, 0.5, 0],
                                                 "isTrigger": true})"),
                  ctx);
    // The pointer cast gives null both for a failed load and for another type, so the assertion
    // below stops the test before the first dereference.
    auto* box = dynamic_cast<engine::BoxCollider*>(c.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, engine::Vec3(1, 2, 3));
    EXPECT_EQ(box->center, engine::Vec3(0, 0.5f, 0));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_TRUE(ctx.errors.empty());
    // This asks the registry's own record of base types, which the C++ cast above does not touch.
    EXPECT_TRUE(engine::Registry::instance().byName("BoxCollider")->isA(typeid(engine::Collider)));
}

TEST(PhysicsRegistry, SphereAndCapsule) {
    Context ctx;
    auto s = load("SphereCollider", Json::parse(R"({"radius": 0.25})"), ctx);
    EXPECT_EQ(dynamic_cast<engine::SphereCollider&>(*s).radius, 0.25f);
    auto c = load("CapsuleCollider",
                  Json::parse(R"({"radius": 0.1, "height": 3, "direction": "Z"})"), ctx);
    auto& cap = dynamic_cast<engine::CapsuleCollider&>(*c);
    EXPECT_EQ(cap.height, 3);
    EXPECT_EQ(cap.direction, engine::Axis::Z);
    EXPECT_TRUE(ctx.errors.empty());
}

// X is 0 and Z is 2, which leaves 1 for Y. A 1.5 cut down to 1 would therefore look the same as a
// refusal that keeps Y, and only the error list tells the two apart. The cases also try both ends
// of the range, 3 and -1, and a lower-case letter.
TEST(PhysicsRegistry, CapsuleAxisAsNumberOrLetterAndNothingElse) {
    struct Case {
        const char* json;
        engine::Axis expected;  // stays Y when refused
        bool accepted;
    };
    for (const Case& k : {Case{"0", engine::Axis::X, true}, Case{"2", engine::Axis::Z, true},
                          Case{"\"X\"", engine::Axis::X, true}, Case{"3", engine::Axis::Y, false},
                          Case{"-1", engine::Axis::Y, false}, Case{"\"x\"", engine::Axis::Y, false},
                          Case{"1.5", engine::Axis::Y, false}}) {
        // A new context for each case keeps the error of a refused value from counting against the
        // next one.
        Context ctx;
        auto c = load("CapsuleCollider", Json{{"direction", Json::parse(k.json)}}, ctx);
        EXPECT_EQ(dynamic_cast<engine::CapsuleCollider&>(*c).direction, k.expected) << k.json;
        EXPECT_EQ(ctx.errors.empty(), k.accepted) << k.json;
    }
}

TEST(PhysicsRegistry, RigidbodyAndCamera) {
    Context ctx;
    auto b = load("Rigidbody", Json::parse(R"({"mass": 2.5, "drag": 0.1, "angularDrag": 0.2,
                                               "useGravity": false, "isKinematic": false})"),
                  ctx);
    auto& body = dynamic_cast<engine::Rigidbody&>(*b);
    // 2.5 is exact in a float, so plain equality holds. The two drags and the near clip are only
    // required to exist and to read without an error.
    EXPECT_EQ(body.mass, 2.5f);
    EXPECT_FALSE(body.useGravity);
    EXPECT_FALSE(body.isKinematic);
    auto c = load("Camera", Json::parse(R"({"fieldOfView": 40, "nearClip": 0.1, "farClip": 50,
                                            "isMain": true})"),
                  ctx);
    auto& cam = dynamic_cast<engine::Camera&>(*c);
    EXPECT_EQ(cam.fieldOfView, 40);
    EXPECT_EQ(cam.farClip, 50);
    EXPECT_TRUE(cam.isMain);
    EXPECT_TRUE(ctx.errors.empty());
}

TEST(PhysicsRegistry, WrongFieldTypesAreReported) {
    Context ctx;
    // Two errors are expected because reading goes on after the first bad field. The lone 3 is not
    // spread over the vector either: size keeps its 1, 1, 1.
    auto c = load("BoxCollider", Json::parse(R"({"size": 3, "isTrigger": "yes"})"), ctx);
    EXPECT_EQ(ctx.errors.size(), 2u);
    EXPECT_EQ(dynamic_cast<engine::BoxCollider&>(*c).size, engine::Vec3(1));
}

}  // namespace
