/*
 * Copies the saved flag into activo and onto objeto's active state; a flag not yet saved counts as
 * false, so objeto is then hidden.
 */
#include "game/inventory/estadoItem.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(estadoItem, t) {
    t.field("llaveSalvado", &estadoItem::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("objeto", &estadoItem::objeto);
    t.showsObject("objeto");
}

void estadoItem::onEnable() {
    activo = runtime().store().getBool(llaveSalvado, false);
    if (objeto) objeto->setActive(activo);
}
