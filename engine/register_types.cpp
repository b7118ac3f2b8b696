#include "engine/register_types.h"

#include "engine/core/registry.h"

// Every component type of the engine, by folder. A new component adds its line here; a line
// whose declaration is gone does not link.
#define REFUGIO_ENGINE_TYPES(X) \
    X(AudioSource)              \
    X(BoxCollider)              \
    X(CapsuleCollider)          \
    X(Collider)                 \
    X(Rigidbody)                \
    X(SphereCollider)           \
    X(Animator)                 \
    X(Camera)                   \
    X(DecalProjector)           \
    X(Light)                    \
    X(LineRenderer)             \
    X(LiquidSurface)            \
    X(MeshRenderer)             \
    X(ParticleSystem)           \
    X(TextMesh)                 \
    X(PathAnimation)            \
    X(Button)                   \
    X(Canvas)                   \
    X(CanvasGroup)              \
    X(Graphic)                  \
    X(Image)                    \
    X(Text)                     \
    X(RectTransform)            \
    X(Selectable)               \
    X(Slider)                   \
    X(Toggle)

namespace engine {

#define X(Type) void registerType_##Type(Registry&);
REFUGIO_ENGINE_TYPES(X)
#undef X

void registerEngineTypes() {
    static const bool done = [] {
        Registry& r = Registry::instance();
#define X(Type) registerType_##Type(r);
        REFUGIO_ENGINE_TYPES(X)
#undef X
        return true;
    }();
    (void)done;
}

}  // namespace engine
