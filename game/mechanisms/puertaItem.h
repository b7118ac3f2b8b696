#pragma once
// What the doors that open with one item share. A door does not swing: it swaps click
// volumes, the one that leads through the doorway for the one that stood for the locked
// door. Its refusal is a shake of a part, guarded by `animando` so that a second refusal
// while the first runs plays nothing; `liberar()` clears it when the shake ends.

#include "engine/core/math.h"
#include "game/containers/contenedorItem.h"

class puertaItem : public contenedorItem {
  public:
    bool animando = false;  // a refusal (or, for the garage door, an opening) is running

    // The refusal is over. An opening held back by it (see retenerApertura) runs now.
    void liberar();

  protected:
    // The guarded refusal: ignored while animando; otherwise `clip` once and a shake of
    // `pieza` (vibrato 10, randomness 90, fading out), then liberar().
    void sacudir(const engine::Ref<engine::Object>& pieza, float segundos, engine::Vec3 fuerza,
                 const engine::ClipPtr& clip);
    // For a door that ignores openings while busy: true when the opening must not run now.
    // One that arrives during a refusal is kept and runs when the refusal ends, since the
    // usarItem has already used the item and saved the door as open.
    bool retenerApertura();

  private:
    bool rechazando_ = false;
    bool aperturaPendiente_ = false;
};
