/*
 * Computes easing curves and translates between curves and their names. easeValue widens the
 * progress t to double, picks the formula in evaluate and narrows the result; it does not clamp t,
 * and some curves leave the range 0 to 1 on purpose. parseEase folds the spelling of a name before
 * it searches the same table that easeName reads, and the JSON codec goes through parseEase. A new
 * curve therefore needs both a case in evaluate and a row in kNames.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/codecs.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // the usual overshoot, about 10 %

// Four pieces of one parabola. As n is d squared, the first reaches 1 at t = 1/d; each later piece
// is centred on its own low point (0.75, 0.9375, 0.984375) and touches 1 at both ends, so the
// joins have no jump. For t = 0.5 the second piece applies: t * d - 1.5 is -0.125, whose square
// plus 0.75 gives 0.765625.
double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// t^p by multiplication: these run for every tween every frame.
double ipow(double t, int p) {
    // Starts at t itself, so p has to be at least 1; p = 3 multiplies twice.
    double r = t;
    while (--p > 0) r *= t;
    return r;
}

// The in, out and in-out forms of t^p.
double powIn(double t, int p) {
    return ipow(t, p);
}
double powOut(double t, int p) {
    // The in form turned half round: t = 0.5 with p = 2 gives 1 - 0.25 = 0.75.
    return 1 - ipow(1 - t, p);
}
double powInOut(double t, int p) {
    // The factor 2^(p-1) makes both halves meet at 0.5. With p = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625, and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5 ? ipow(2, p - 1) * ipow(t, p) : 1 - ipow(-2 * t + 2, p) / 2;
}

double evaluate(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return powIn(t, 2);
        case Ease::OutQuad:
            return powOut(t, 2);
        case Ease::InOutQuad:
            return powInOut(t, 2);
        case Ease::InCubic:
            return powIn(t, 3);
        case Ease::OutCubic:
            return powOut(t, 3);
        case Ease::InOutCubic:
            return powInOut(t, 3);
        case Ease::InQuart:
            return powIn(t, 4);
        case Ease::OutQuart:
            return powOut(t, 4);
        case Ease::InOutQuart:
            return powInOut(t, 4);
        case Ease::InQuint:
            return powIn(t, 5);
        case Ease::OutQuint:
            return powOut(t, 5);
        case Ease::InOutQuint:
            return powInOut(t, 5);
        case Ease::InExpo:
            // The power is still 2^-10, about 0.001, at t = 0, so the start is pinned to an exact
            // 0; OutExpo pins its end to 1 for the same reason.
            return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // A t slightly past 1 would make the root's argument negative and the result NaN; max
            // holds it at 0.
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * t * t))) / 2
                           : (std::sqrt(std::max(0.0, 1 - std::pow(-2 * t + 2, 2))) + 1) / 2;
        case Ease::InBack:
            // Falls below 0 before it rises: t = 0.5 gives about -0.088. At t = 1 the two terms
            // differ by exactly one unit of weight, so the curve ends at 1.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot too; the larger
            // constant brings it back to about 10 %.
            constexpr double c = kBack * 1.525;
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The envelope doubles with every 0.1 of t, and the sine repeats every 0.3. The shift
            // of 10.75 puts the sine at -1 for t = 1, so the curve arrives at 1.
            return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // Shared by both halves: at t = 0.5 the sine is -1, and both formulas give 0.5 there.
            double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2
                           : (std::pow(2, -20 * t + 10) * s) / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that has no case above, which then moves linearly.
    return t;
}

struct Named {
    Ease ease;
    const char* name;
};
// Searched in both directions. The names are string literals, so the view easeName returns stays
// valid for the whole run.
constexpr std::array<Named, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

// The long family names, folded onto the short ones.
constexpr std::array<std::pair<const char*, const char*>, 6> kLongNames{{
    {"quadratic", "quad"},
    {"quartic", "quart"},
    {"quintic", "quint"},
    {"exponential", "expo"},
    {"circular", "circ"},
    {"sinusoidal", "sine"},
}};

// Makes "In-Out_Quad" and "inOutQuad" the same key. The cast to unsigned char is needed because
// tolower is undefined for negative char values other than EOF.
std::string fold(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

float easeValue(Ease e, float t) {
    return static_cast<float>(evaluate(e, t));
}

std::optional<Ease> parseEase(std::string_view name) {
    std::string key = fold(name);
    for (const auto& [from, to] : kLongNames) {
        std::string_view longName(from);
        // Only a proper suffix is replaced: "out-quadratic" becomes "outquad", while a bare
        // "quadratic" has no direction, stays as it is and matches no curve.
        if (key.size() > longName.size() && key.ends_with(longName))
            key = key.substr(0, key.size() - longName.size()) + to;
    }
    for (const Named& n : kNames)
        if (fold(n.name) == key) return n.ease;
    return std::nullopt;
}

std::string_view easeName(Ease e) {
    for (const Named& n : kNames)
        if (n.ease == e) return n.name;
    // Agrees with evaluate, which also treats a value it does not know as linear.
    return "Linear";
}

void FieldCodec<Ease>::read(Ease& v, const Json& j, ReadContext& ctx) {
    // A value that is not a string and a name that is not known both fall through to the one error
    // below, and v keeps what it held.
    if (j.is_string())
        if (auto e = parseEase(j.get_ref<const std::string&>())) {
            v = *e;
            return;
        }
    ctx.error("expected an easing name such as \"OutQuad\" or \"InOutBack\", found " +
              detail::describe(j));
}

}  // namespace engine
