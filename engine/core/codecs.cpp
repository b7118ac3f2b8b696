/*
 * Implements the parts of the field codecs that need complete object types, along with the number
 * checks several codecs share and the colour reader. The component search and the path and type
 * name helpers serve references; the number helpers report a mismatch themselves before they
 * return false.
 */
#include <cmath>
#include <cstdlib>

#include "engine/core/basic_codecs.h"
#include "engine/core/json_text.h"
#include "engine/core/object.h"

namespace engine::detail {

Component* findComponentOn(Object& o, bool (*matches)(Component*)) {
    // The first match in the object's component order wins.
    for (auto& c : o.components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

Component* findComponentOn(Object& o, const std::string& typeName) {
    return o.getComponent(typeName);
}

std::string pathOf(const Object& o) {
    return o.path();
}
std::string pathOf(const Component& c) {
    return c.object().path();
}
std::string typeNameOf(const Component& c) {
    return c.typeName();
}

std::string describe(const Json& j) {
    return quoteJson(j);
}

bool readNumber(const Json& j, double& out, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number, found " + describe(j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool readFloats(const Json& j, float* out, size_t n, size_t minN, ReadContext& ctx,
                const char* what) {
    // Colours pass 3 and 4 here, so both [r, g, b] and [r, g, b, a] get through.
    if (!j.is_array() || j.size() < minN || j.size() > n) {
        ctx.error(std::string("expected ") + what + ", found " + describe(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        // The type test comes first because `get<double>` throws on a value such as a string.
        if (!j[i].is_number() || std::abs(j[i].get<double>()) > 3.4e38) {
            ctx.error(std::string("expected ") + what + ", found " + describe(j));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace engine::detail

namespace engine {

void FieldCodec<Color>::read(Color& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                auto byte = [&](size_t at) {
                    return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f;
                };
                // "#ff8000" gives 255/255, 128/255 and 0/255, so about (1, 0.5, 0), with alpha 1
                // because only the nine-character form carries one.
                v = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
                return;
            }
        }
        ctx.error("expected a colour [r, g, b, a] or \"#rrggbb\", found " + detail::describe(j));
        return;
    }
    // The preset 1 in the last slot is the alpha of a three-number colour.
    float f[4] = {1, 1, 1, 1};
    if (detail::readFloats(j, f, 4, 3, ctx, "a colour [r, g, b] or [r, g, b, a]"))
        v = Color(f[0], f[1], f[2], f[3]);
}

}  // namespace engine
