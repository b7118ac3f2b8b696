/*
 * Reads the two field types made for these tests and registers the test components, so a content
 * file can fill every field kind CtProbe lists. The two readers fail in different ways: the text
 * one reports to the read context and leaves the slot as it was, while the fragile one lets the
 * JSON library's exception escape to its caller.
 */
#include "tests/engine/content/content_test_support.h"

using namespace content_test;

void engine::FieldCodec<CtText>::read(CtText& v, const Json& j, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a text id, found " + detail::describe(j));
        return;
    }
    std::string id = j.get<std::string>();
    // The languages are looked up separately: an id found in EN but not in ES fills en, keeps es
    // and reports one error.
    for (auto [lang, slot] : {std::pair{"EN", &v.en}, std::pair{"ES", &v.es}}) {
        if (auto s = ctx.text(id, lang))
            *slot = *s;
        else
            ctx.error("text \"" + id + "\" has no " + lang + " string");
    }
}

void engine::FieldCodec<CtFragile>::read(CtFragile& v, const Json& j, ReadContext&) {
    v.value = j.at("value").get<int>();  // throws on anything else
}

REFUGIO_TEST_COMPONENT(CtTarget, t) {
    t.field("value", &CtTarget::value);
}

REFUGIO_TEST_COMPONENT(CtOther, t) {}

REFUGIO_TEST_COMPONENT(CtAbstract, t) {}

REFUGIO_TEST_COMPONENT(CtProbe, t) {
    t.field("flag", &CtProbe::flag);
    t.field("count", &CtProbe::count);
    t.field("speed", &CtProbe::speed);
    t.field("label", &CtProbe::label);
    t.field("offset", &CtProbe::offset);
    t.field("tint", &CtProbe::tint);
    t.field("turn", &CtProbe::turn);
    t.field("numbers", &CtProbe::numbers);
    t.field("target", &CtProbe::target);
    t.field("targetComp", &CtProbe::targetComp);
    t.field("targets", &CtProbe::targets);
    t.field("material", &CtProbe::material);
    t.field("clip", &CtProbe::clip);
    t.field("greeting", &CtProbe::greeting);
    t.field("fragile", &CtProbe::fragile);
}
