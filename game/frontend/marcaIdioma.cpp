/*
 * The language test is an exact text match made in onEnable, so a language change shows at the
 * next enable.
 */
#include "game/frontend/marcaIdioma.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "game/core/GameManager.h"

REFUGIO_COMPONENT(marcaIdioma, t) {
    t.field("codigo", &marcaIdioma::codigo);
    t.field("marca", &marcaIdioma::marca);
    t.showsObject("marca");
}

void marcaIdioma::onEnable() {
    if (marca) marca->setActive(GameManager::Idioma == codigo);
}
