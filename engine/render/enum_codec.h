#pragma once
// Scene data names the values of small enumerations by word ("Box", "MiddleCenter"). A field
// codec for such a type derives from EnumCodec and lists its words once:
//
//   template <> struct FieldCodec<Mesh> : EnumCodec<FieldCodec<Mesh>, Mesh> {
//       static constexpr const char* typeName = "mesh";
//       static constexpr EnumWord<Mesh> words[] = {{Mesh::Box, "Box"}, ...};
//   };

#include <string>

#include "engine/core/codecs.h"

namespace engine {

template <class E>
struct EnumWord {
    E value;
    const char* word;
};

template <class Self, class E>
struct EnumCodec {
    static const char* name() { return Self::typeName; }
    // The value of a word; false (v unchanged) when `j` is none of the words.
    static bool parse(E& v, const Json& j) {
        if (!j.is_string()) return false;
        const auto& s = j.get_ref<const std::string&>();
        for (const auto& w : Self::words)
            if (s == w.word) {
                v = w.value;
                return true;
            }
        return false;
    }
    static void read(E& v, const Json& j, ReadContext& ctx) {
        if (parse(v, j)) return;
        std::string known;
        for (const auto& w : Self::words) known += std::string(known.empty() ? "" : ", ") + w.word;
        ctx.error(std::string("expected a ") + Self::typeName + " (" + known + "), found " +
                  detail::describe(j));
    }
    static Json write(E v) { return wordOf(v); }
    static const char* wordOf(E v) {
        for (const auto& w : Self::words)
            if (w.value == v) return w.word;
        return "";
    }
};

}  // namespace engine
