#pragma once
// A picture of the running scene as a player finds it: every object of the scene with what can
// be seen and used of it, the inventory and the progress store. A script's `cut` writes one to
// a file, and the next program run, continuing from the menu, compares its scene with it.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace engine {
class Runtime;
class Store;
class ContentLoader;
}  // namespace engine

namespace refugio {

// Format of the file; a file of another format is refused rather than misread.
inline constexpr int kSnapshotFormat = 1;

// The active scene's objects (not the objects kept across scene loads: they belong to the run,
// not to the scene), the inventory of the scene, every key of the store, and the language the
// texts were shown in. Each object lists under "notCompared" what a new program run sets anew
// by design (the inventory bar shut, the hand empty, the notebook on its first page, drawers
// and hinged doors closed).
engine::Json takeSnapshot(engine::Runtime& rt, const engine::Store& store,
                          const std::string& language);

// How near a value must come to count as the same: placements and colours come back from
// the save through the same end values, but as floats through other arithmetic.
struct SnapshotTolerances {
    double position = 1e-3;  // local position, in scene units
    double scale = 1e-3;
    double degrees = 0.1;   // the angle between the two local rotations
    double colour = 0.005;  // each channel, about one step of 255
    // An object with a camera: coming back from a view, the player's camera eases towards
    // its place and stops a few millimetres short; a camera left in a view is metres away.
    double cameraPosition = 0.05, cameraDegrees = 1;
};

struct SnapshotDifference {
    std::string path;  // the object's path, or "inventory", "store KEY"
    std::string what;  // "active", "localPosition", "enabled BoxCollider", "text"...
    engine::Json wanted, found;
};

// The shown texts of one language in another: every localized string the content knows (the
// text tables, the item names, the texts set on the components of the running scene).
class Translations {
  public:
    Translations() = default;
    Translations(engine::ContentLoader& content, engine::Runtime& rt);
    // Adds one localized text: its string in each language code ("ES", "EN"...).
    void add(const std::vector<std::pair<std::string, std::string>>& byLanguage);
    // The strings of language `to` whose `from` string is `text`; empty when no localized text
    // shows as `text` in `from` (a number, a name: shown the same in every language).
    std::vector<std::string> of(const std::string& text, const std::string& from,
                                const std::string& to) const;

  private:
    std::vector<std::vector<std::pair<std::string, std::string>>> texts_;
};

// Every difference between the snapshot written at the cut (`wanted`) and the one taken after
// continuing (`found`), in the order of the objects. Texts shown in another language than the
// cut's are compared through `translations`.
std::vector<SnapshotDifference> compareSnapshots(const engine::Json& wanted,
                                                 const engine::Json& found,
                                                 const Translations& translations,
                                                 const SnapshotTolerances& tolerances = {});

// Where a cut's snapshot goes: beside the save file, "SAVE.cut-NAME.json".
std::filesystem::path snapshotPath(const std::filesystem::path& save, const std::string& cut);
// Writes the snapshot whole or not at all (a new file moved over the old); false, with `why`.
bool writeSnapshot(const std::filesystem::path& file, const engine::Json& snapshot,
                   std::string& why);
// False, with `why`, when the file is missing, not JSON or of another format.
bool readSnapshot(const std::filesystem::path& file, engine::Json& out, std::string& why);

}  // namespace refugio
