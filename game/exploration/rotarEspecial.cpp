#include "game/exploration/rotarEspecial.h"

#include <memory>

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(rotarEspecial, t) {
    t.field("animando", &rotarEspecial::animando);
    t.field("sonido", &rotarEspecial::sonido);
    t.field("conLlave", &rotarEspecial::conLlave);
    t.field("sonidoRotar", &rotarEspecial::sonidoRotar);
    t.field("abierto", &rotarEspecial::abierto);
    t.field("duracion", &rotarEspecial::duracion);
    t.field("gradosX", &rotarEspecial::gradosX);
    t.field("gradosY", &rotarEspecial::gradosY);
    t.field("gradosZ", &rotarEspecial::gradosZ);
    t.op("liberar", &rotarEspecial::liberar);
    t.op("Interactuar", &rotarEspecial::Interactuar);
}

namespace {
// The opening turn played backwards. Adding the negated angles would not undo a turn about
// more than one axis (the axes compose in one order only), and the part would creep a little
// further askew with every open and close; this ends exactly where the opening began.
class GiroDeRegreso : public engine::Track {
  public:
    GiroDeRegreso(engine::Object& o, engine::Vec3 grados) : o_(o), grados_(grados) {}
    void begin() override {
        inicio_ = o_.localRotation() * glm::inverse(engine::quatFromEuler(grados_));
    }
    void apply(float e) override {
        o_.setLocalRotation(inicio_ * engine::quatFromEuler(grados_ * (1 - e)));
    }

  private:
    engine::Object& o_;
    engine::Vec3 grados_;
    engine::Quat inicio_{1, 0, 0, 0};  // where the opening turn began
};
}  // namespace

void rotarEspecial::start() {
    if (!sonido) sonido.reset(object().getComponent<engine::AudioSource>());
}

void rotarEspecial::onClick() {
    Interactuar();
}

void rotarEspecial::liberar() {
    animando = false;
}

void rotarEspecial::Interactuar() {
    using namespace engine;
    if (animando || conLlave) return;
    animando = true;
    const Vec3 grados(gradosX, gradosY, gradosZ);
    if (abierto) {
        abierto = false;
        tween::service(runtime())
            .create(object(), std::make_unique<GiroDeRegreso>(object(), grados), duracion,
                    Ease::OutExpo)
            .onComplete(this, &rotarEspecial::liberar);
    } else {
        abierto = true;
        tween::turnBy(object(), grados, duracion)
            .setEase(Ease::OutBack)
            .onComplete(this, &rotarEspecial::liberar);
    }
    if (sonidoRotar && sonido) sonido->playOneShot(sonidoRotar);
}
