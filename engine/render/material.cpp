/*
 * Reads and writes a material's colours and its emission switch by property name. Two names map to
 * members of their own and the others go to the map.
 */
#include "engine/render/material.h"

namespace engine {

const std::vector<std::string>& Material::patternNames() {
    // The renderer numbers them from 1 in this order.
    static const std::vector<std::string> names = {
        "madera", "tarima", "papelPintado", "baldosas", "hormigon", "metal", "tela", "resplandor"};
    return names;
}

Color Material::getColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = colors.find(property);
    // A property that was never set reads as black, and looking it up adds no entry.
    return it == colors.end() ? Color::black() : it->second;
}

void Material::setColor(std::string_view property, const Color& c) {
    if (property == "_Color")
        color = c;
    else if (property == "_EmissionColor")
        emissionColor = c;
    else
        colors[std::string(property)] = c;
}

void Material::enableKeyword(std::string_view keyword) {
    // Other keywords are ignored and later report as disabled.
    if (keyword == "_EMISSION") emission = true;
}

void Material::disableKeyword(std::string_view keyword) {
    if (keyword == "_EMISSION") emission = false;
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return keyword == "_EMISSION" && emission;
}

}  // namespace engine
