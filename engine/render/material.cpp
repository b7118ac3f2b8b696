#include "engine/render/material.h"

namespace engine {

Color Material::getColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = colors.find(property);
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
    if (keyword == "_EMISSION") emission = true;
}

void Material::disableKeyword(std::string_view keyword) {
    if (keyword == "_EMISSION") emission = false;
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return keyword == "_EMISSION" && emission;
}

}  // namespace engine
