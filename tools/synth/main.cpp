// refugio-synth: renders the recipes of a sounds.json into WAV files, as the build does.
//   refugio-synth SOUNDS_JSON OUT_FOLDER [--levels]
// --levels also prints each clip's length, peak and loudness, and a rough outline of its
// envelope, for whoever is tuning a recipe by ear and eye.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/audio/synth.h"
#include "engine/content/json_files.h"

namespace {

double dbfs(double x) {
    return x > 0 ? 20 * std::log10(x / 32767.0) : -120;
}

void printLevels(const std::string& name, const engine::audio::Recipe& r) {
    auto s = engine::audio::render(r);
    double peak = 0, sum = 0;
    for (int16_t v : s) {
        peak = std::max(peak, std::abs(static_cast<double>(v)));
        sum += static_cast<double>(v) * v;
    }
    double rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    std::printf("%-18s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  ends %d..%d\n  ", name.c_str(),
                r.length(), dbfs(peak), dbfs(rms), s.empty() ? 0 : s.front(),
                s.empty() ? 0 : s.back());
    const size_t cells = 60;
    for (size_t c = 0; c < cells && !s.empty(); ++c) {
        double p = 0;
        for (size_t i = c * s.size() / cells; i < (c + 1) * s.size() / cells; ++i)
            p = std::max(p, std::abs(static_cast<double>(s[i])));
        std::putchar(" .:-=+*#%@"[std::min(9, static_cast<int>(p / 32768.0 * 10))]);
    }
    std::putchar('\n');
}

}  // namespace

int main(int argc, char** argv) {
    bool levels = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--levels")
            levels = true;
        else
            args.push_back(a);
    }
    if (args.size() != 2) {
        std::cerr << "usage: refugio-synth SOUNDS_JSON OUT_FOLDER [--levels]\n";
        return 2;
    }
    // Read as the game reads its content, within the same size and nesting limits: a value
    // quoted in an error is written out recursively.
    engine::content::Parsed parsed = engine::content::readJsonFile(args[0], args[0]);
    if (!parsed.doc) {
        std::cerr << parsed.error << "\n";
        return 1;
    }
    const nlohmann::json& table = *parsed.doc;
    engine::audio::FolderReport rep;
    try {
        rep = engine::audio::buildSoundFolder(table, args[1]);
    } catch (const std::exception& e) {
        std::cerr << "refugio-synth: " << e.what() << "\n";
        return 1;
    }
    for (auto& e : rep.errors) std::cerr << e << "\n";
    if (!rep.errors.empty()) return 1;
    std::cout << "sounds: " << rep.written.size() << " written, " << rep.unchanged.size()
              << " unchanged, " << rep.removed.size() << " removed\n";
    if (levels)
        for (auto& [name, entry] : table.items())
            if (entry.contains("recipe"))
                printLevels(name, engine::audio::parseClipRecipe(name, entry));
    return 0;
}
