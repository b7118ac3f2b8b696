#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to how far the
// value has gone. Scene data names them by their usual names ("OutBack", "inOutQuart",
// "linear", "out-back").

#include <optional>
#include <string_view>

#include "engine/core/registry.h"

namespace engine {

enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when no easing is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for progress t in [0, 1]. Back and Elastic leave [0, 1] on the way;
// every curve gives 0 at 0 and 1 at 1.
float easeValue(Ease e, float t);

// "OutBack", "outBack", "out-back", "OUT_BACK", "InOutQuartic", "linear". Case, '-', '_' and
// spaces do not matter; the long names (quadratic, cubic, quartic, quintic, exponential,
// circular, sinusoidal) are accepted beside the short ones. nullopt for anything else.
std::optional<Ease> parseEase(std::string_view name);
// The canonical name: "OutBack".
std::string_view easeName(Ease e);

template <>
struct FieldCodec<Ease> {
    static const char* name() { return "easing"; }
    static void read(Ease& v, const Json& j, ReadContext& ctx);
    static Json write(Ease v) { return std::string(easeName(v)); }
};

}  // namespace engine
