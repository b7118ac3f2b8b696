/*
 * Registers the scene fields of pictures and texts; both take colour and hit flag from the shared
 * base, so a field added there reaches both.
 */
#include "engine/ui/graphic.h"

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(Graphic, t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

REFUGIO_COMPONENT(Image, t) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite, FieldKind::Picture);
}

REFUGIO_COMPONENT(Text, t) {
    t.base<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("richText", &Text::richText);
}

}  // namespace engine
