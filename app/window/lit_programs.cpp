/*
 * Picks the shader program for a surface variant, compiling it on first request and falling back
 * to the general program when the variant has no slot or does not build.
 */
#include "app/window/lit_programs.h"

namespace refugio::window {

int LitPrograms::slotOf(const shaders::LitVariant& v) {
    int shadow = v.shadowTaps == 0 ? 0 : v.shadowTaps == 1 ? 1 : v.shadowTaps == 4 ? 2 : -1;
    if (v.pattern < 0 || v.pattern >= kPatterns || v.lights < 0 || v.lights > shaders::kMaxLights ||
        shadow < 0 || v.decals < 0 || v.decals > shaders::kMaxDecals)
        return -1;
    // Mixed-radix index, decals varying fastest: pattern 0, no lights, four taps and one decal
    // give 2 * (kMaxDecals + 1) + 1.
    return ((v.pattern * (shaders::kMaxLights + 1) + v.lights) * kShadowKinds + shadow) *
               (shaders::kMaxDecals + 1) +
           v.decals;
}

LitPrograms::Slot* LitPrograms::build(Slot& slot, const shaders::LitVariant& v,
                                      std::string& error) {
    // The failed flag keeps a broken variant from being compiled again on every request.
    if (!slot.program && !slot.failed) {
        slot.program =
            ShaderProgram::build(shaders::kLitVertex, shaders::litFragment(v).c_str(), error);
        slot.failed = !slot.program;
    }
    return slot.program ? &slot : nullptr;
}

LitPrograms::Slot* LitPrograms::get(const shaders::LitVariant& v, std::string& error) {
    int at = generalOnly ? -1 : slotOf(v);
    if (at >= 0) {
        if (Slot* p = build(variants_[static_cast<size_t>(at)], v, error)) return p;
    }
    return build(general_, shaders::LitVariant{}, error);
}

}  // namespace refugio::window
