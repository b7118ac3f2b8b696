/*
 * Registers the text, its colour, letter size and rich-text switch as named fields.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(TextMesh, t) {
    t.field("text", &TextMesh::text);
    t.field("color", &TextMesh::color);
    t.field("size", &TextMesh::size);
    t.field("richText", &TextMesh::richText);
}

}  // namespace engine
