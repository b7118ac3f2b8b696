#pragma once
// Materials are content assets shared by name. A renderer that changes its material's colour
// gets its own copy first; changing the shared asset changes it everywhere it is used.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::white();          // "_Color"
    std::string texture;                   // main picture, by content name ("" for none)
    bool emission = false;                 // the "_EMISSION" keyword
    Color emissionColor = Color::black();  // "_EmissionColor"
    std::map<std::string, Color, std::less<>> colors;  // any other named colour property
    // A surface drawn over the colour by the renderer ("" for none): one of patternNames().
    std::string pattern;

    // The surface patterns a material may ask for.
    static const std::vector<std::string>& patternNames();

    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, const Color& c);
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
