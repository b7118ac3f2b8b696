#pragma once
// A primitive mesh drawn with its materials. Shown while the component is enabled.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/enum_codec.h"
#include "engine/render/material.h"

namespace engine {

// RoundedBox: the unit box with its edges and corners rounded, so furniture reads soft.
enum class Mesh { None, Box, Sphere, Cylinder, Capsule, Plane, Quad, RoundedBox };

class MeshRenderer : public Component {
  public:
    Mesh mesh = Mesh::Box;
    std::vector<MaterialPtr> materials;  // shared assets until a renderer-own copy is made

    // The first material as shared (may be null).
    MaterialPtr sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void setSharedMaterial(MaterialPtr m);
    // The first material as this renderer's own copy, made on first use after a share.
    Material& material();
    bool ownsMaterial() const { return owned_; }
    // Shown: enabled on an active object.
    bool visible() const { return isActiveAndEnabled(); }

  private:
    bool owned_ = false;
};

template <>
struct FieldCodec<Mesh> : EnumCodec<FieldCodec<Mesh>, Mesh> {
    static constexpr const char* typeName = "mesh";
    static constexpr EnumWord<Mesh> words[] = {
        {Mesh::None, "None"},       {Mesh::Box, "Box"},
        {Mesh::Sphere, "Sphere"},   {Mesh::Cylinder, "Cylinder"},
        {Mesh::Capsule, "Capsule"}, {Mesh::Plane, "Plane"},
        {Mesh::Quad, "Quad"},       {Mesh::RoundedBox, "RoundedBox"}};
};

}  // namespace engine
