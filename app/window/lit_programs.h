#pragma once
// The lit shader's programs, one for each kind of surface drawn: made on first use and kept.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/window/shader_program.h"
#include "app/window/shaders.h"

namespace refugio::window {

class LitPrograms {
  public:
    // The most a variant's fields can be: patterns 0..8, lights 0..kMaxLights, shadow taps
    // 0, 1 or 4, decals 0..kMaxDecals. Values outside these get the general program.
    static constexpr int kPatterns = 9;

    struct Slot {
        std::unique_ptr<ShaderProgram> program;
        bool failed = false;
        uint64_t stamp = 0;  // the frame whose shared uniforms the program last received
    };
    // The variant's program, or the general one when the variant is out of range, when
    // `generalOnly` is set, or when it does not build (its message then goes to `error`, once).
    // Null only when the general program does not build either.
    Slot* get(const shaders::LitVariant& v, std::string& error);
    // When set, every surface is drawn with the general program (to compare pictures).
    bool generalOnly = false;

  private:
    static constexpr int kShadowKinds = 3;  // no shadow, one tap, four taps
    static constexpr int kSlots =
        kPatterns * (shaders::kMaxLights + 1) * kShadowKinds * (shaders::kMaxDecals + 1);
    static int slotOf(const shaders::LitVariant& v);  // -1: the general program
    static Slot* build(Slot& slot, const shaders::LitVariant& v, std::string& error);
    std::array<Slot, kSlots> variants_;
    Slot general_;
};

}  // namespace refugio::window
