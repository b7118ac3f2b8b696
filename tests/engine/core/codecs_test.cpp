// Field readers: values of the wrong kind are reported, references bind late and pick the
// named component when there are several of the field's kind.
#include "engine/core/codecs.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Two sibling types under one base give a Ref<Base> two candidates on the same object.
class Base : public Component {};
class First : public Base {};
class Second : public Base {};

// A context that resolves references by path in the runtime at once, and keeps errors.
struct Ctx : ReadContext {
    Runtime& rt;
    std::vector<std::string> errors;
    explicit Ctx(Runtime& r) : rt(r) {}
    Runtime& runtime() override { return rt; }
    void error(const std::string& m) override { errors.push_back(m); }
    void deferRef(const Json& ref, std::function<bool(Object*, std::string&)> bind) override {
        // The reference must be an object with a string under "ref"; looking up a key on const
        // JSON does not add a missing one.
        Object* o = rt.findPath(ref["ref"].get<std::string>());
        // bind fills this in when it refuses the object, and the text then becomes the reported
        // error.
        std::string why;
        if (!o)
            errors.push_back("no object");
        else if (!bind(o, why))
            errors.push_back(why);
    }
    // There are no text tables here, so each lookup comes back empty.
    std::optional<std::string> text(std::string_view, std::string_view) override { return {}; }
};

}  // namespace

REFUGIO_TEST_COMPONENT(Base, t) {}
REFUGIO_TEST_COMPONENT(First, t) {
    t.base<Base>();
}
REFUGIO_TEST_COMPONENT(Second, t) {
    t.base<Base>();
}

namespace {

TEST(Codecs, ComponentReferencesPickTheNamedOne) {
    Runtime rt;
    Object& o = rt.createObject("Caja");
    // First is added before Second, so it is the one a reference without a component name should
    // find.
    o.addComponent<First>();
    Second& second = o.addComponent<Second>();
    Ctx ctx(rt);
    Ref<Base> any, named, wrong;
    FieldCodec<Ref<Base>>::read(any, Json{{"ref", "Caja"}}, ctx);
    FieldCodec<Ref<Base>>::read(named, Json{{"ref", "Caja"}, {"component", "Second"}}, ctx);
    EXPECT_EQ(any.get(), o.getComponent<First>());
    EXPECT_EQ(named.get(), &second);
    // The object exists but has no component called "Nada": the reference must stay empty instead
    // of falling back to First.
    FieldCodec<Ref<Base>>::read(wrong, Json{{"ref", "Caja"}, {"component", "Nada"}}, ctx);
    // The errors add up over all three reads, so a count of one also shows that the first two
    // reported nothing.
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_FALSE(wrong);
}

TEST(Codecs, WrongKindsAreReportedAndLeaveTheDefault) {
    Runtime rt;
    Ctx ctx(rt);
    float f = 2;
    bool b = true;
    int i = 7;
    Vec3 v{1, 2, 3};
    Color c;
    // This is a number, but far above the largest float, about 3.4e38, so it must be refused and
    // not become infinity.
    FieldCodec<float>::read(f, Json(1e300), ctx);
    FieldCodec<float>::read(f, Json("3"), ctx);
    // A number does not stand for a truth value. The error count shows the refusal, since b would
    // be true either way.
    FieldCodec<bool>::read(b, Json(1), ctx);
    FieldCodec<int>::read(i, Json(1.5), ctx);
    // Two elements are too few for a Vec3, and x and y must not be overwritten before that is
    // noticed.
    FieldCodec<Vec3>::read(v, Json::array({1, 2}), ctx);
    FieldCodec<Color>::read(c, Json("#12345"), ctx);
    // Six bad reads give six errors: each is reported once and none stops the next.
    EXPECT_EQ(ctx.errors.size(), 6u);
    EXPECT_EQ(f, 2);
    EXPECT_TRUE(b);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v, Vec3(1, 2, 3));
    // Eight digits carry alpha in the last pair: 80 in hexadecimal is 128, so alpha is 128 / 255,
    // about 0.502.
    FieldCodec<Color>::read(c, Json("#ff000080"), ctx);
    EXPECT_NEAR(c.r, 1, 1e-6);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
}

}  // namespace
