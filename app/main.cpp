// The refugio program: plays the game in a window, runs scenario scripts headless, and
// checks the content.

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/chain.h"
#include "app/checker.h"
#include "app/fmt.h"
#include "app/monkey.h"
#include "app/runner.h"
#include "app/scenario.h"
#include "app/session.h"
#include "engine/core/registry.h"
#include "engine/store/store.h"
#include "game/register_game_types.h"

using namespace refugio;

namespace {

// The options that every command takes. One copy is filled from before the command's name and one
// from after it; given() merges the two. An empty string means the option was not given.
struct Common {
    std::string content;
    std::string save;
    uint64_t seed = 1;
    std::string language;
    bool log = false;
};

// The parser keeps references to the fields of `c` and writes them only while parsing, so `c` must
// outlive the parse.
void addCommon(CLI::App& cmd, Common& c) {
    cmd.add_option("--content", c.content, "content folder (default: the bundled content)");
    cmd.add_option("--save", c.save, "save file");
    cmd.add_option("--seed", c.seed, "seed of the game's random choices");
    cmd.add_option("--language", c.language,
                   "system language to assume, as a two-letter code (es, en, it, fr, de, ...)");
    cmd.add_flag("--log", c.log, "also write the developer log to standard error");
}

// The options of a command, given before it (`refugio --save F run S`) or after it (`refugio
// run --save F S`); after it wins where both are given.
Common given(const Common& before, const Common& after, const CLI::App& cmd) {
    Common c = before;
    // Asks whether the option was typed, not whether its value differs from the default: in
    // `refugio --seed 5 run --seed 1 S` the 1 wins although it is also the default. get_option
    // throws for an unknown name, so `cmd` must have been through addCommon.
    auto set = [&](const char* name) { return cmd.get_option(name)->count() > 0; };
    if (set("--content")) c.content = after.content;
    if (set("--save")) c.save = after.save;
    if (set("--seed")) c.seed = after.seed;
    if (set("--language")) c.language = after.language;
    // A flag can only be switched on, so either place is enough.
    c.log = before.log || after.log;
    return c;
}

// `defaultSave` picks the usual save path when --save is missing. Only playing the game asks for
// it; the other commands leave the path unset, so they do not take up the player's own save by
// default.
SessionOptions optionsFrom(const Common& c, bool defaultSave) {
    SessionOptions o;
    // Still empty when no --content was given and the search found nothing; fmt, chain and check
    // test for that before they go on.
    o.content = c.content.empty() ? defaultContentDir() : std::filesystem::path(c.content);
    if (!c.save.empty())
        o.save = c.save;
    else if (defaultSave)
        o.save = engine::Store::defaultPath();
    o.seed = c.seed;
    if (!c.language.empty()) o.systemLanguage = c.language;
    o.logToStderr = c.log;
    return o;
}

int runScript(const Common& c, const std::vector<std::filesystem::path>& scripts,
              const std::string& eventsFile, std::optional<size_t> segment) {
    return runScriptFiles(scripts, optionsFrom(c, false), eventsFile, std::cout, std::cerr,
                          segment);
}

}  // namespace

int main(int argc, char** argv) {
    // The component types are registered before anything can build a scene. A type registered
    // twice ends the program with 2 before the command line is even read.
    try {
        registerGameTypes();
    } catch (const engine::DuplicateType& e) {
        std::cerr << "refugio: " << e.what() << "\n";
        return 2;
    }
    CLI::App app{"Refugio: a point-and-click puzzle adventure"};
    // At most one command; with none, main falls through to playing the game.
    app.require_subcommand(0, 1);
    Common common;
    addCommon(app, common);

    auto* play = app.add_subcommand("play", "play the game in a window (the default)");
    Common playOpts;
    addCommon(*play, playOpts);
    bool fullScreen = false;
    play->add_flag("--fullscreen", fullScreen, "start full screen");
    PlayCapture capture;
    play->add_option("--capture", capture.file,
                     "write a PNG of the window after --frames frames and stop");
    play->add_option("--frames", capture.frames, "frames before the capture (default 120)");
    play->add_option("--scene", capture.scene, "start in this scene instead of the title");

    auto* run = app.add_subcommand("run", "play a scenario script headless, printing JSON events");
    Common runOpts;
    addCommon(*run, runOpts);
    std::vector<std::filesystem::path> scripts;
    std::string eventsFile;
    run->add_option("SCRIPT", scripts, "scenario scripts, played one after the other")->required();
    run->add_option("--events", eventsFile, "write the events to this file instead of stdout");
    size_t segment = 0;
    // The option itself is kept because its value cannot tell whether it was given: 0 is both the
    // default and a real segment. Its count decides below between a segment and nullopt.
    auto* segmentOption =
        run->add_option("--segment", segment,
                        "play only this segment of the script (0: up to the first `cut`, N: from "
                        "cut N), continuing from the menu on the --save file");

    auto* check = app.add_subcommand("check", "check the content, one line per finding");
    Common checkOpts;
    addCommon(*check, checkOpts);

    auto* chain = app.add_subcommand("chain", "follow the game's progression from the start");
    Common chainOpts;
    addCommon(*chain, chainOpts);
    ChainOptions chainWith;
    chain->add_option("--start", chainWith.start,
                      "the scene to start from (default: a new game's)");
    chain->add_option("--dot", chainWith.dot, "write the chain as Graphviz DOT to this file");
    chain->add_option("--svg", chainWith.svg, "draw the chain as SVG (runs Graphviz's dot)");
    chain->add_option("--png", chainWith.png, "draw the chain as PNG (runs Graphviz's dot)");

    auto* fmt = app.add_subcommand("fmt", "rewrite the content's JSON files in their one layout");
    Common fmtOpts;
    addCommon(*fmt, fmtOpts);
    bool fmtCheck = false;
    std::vector<std::filesystem::path> fmtFiles;
    fmt->add_flag("--check", fmtCheck, "write nothing; name the files out of layout (exit 1)");
    fmt->add_option("FILES", fmtFiles, "the files (default: every JSON file of the content)");

    auto* monkey = app.add_subcommand(
        "monkey", "play headless with random clicks, keys and waits; report what breaks");
    Common monkeyOpts;
    addCommon(*monkey, monkeyOpts);
    // The parser does not check the ranges of these: runMonkey refuses them with 2 when the
    // seconds are not above 0 or exceed a day, when the memory bound is not above 0, or when
    // --scene and --all are both given or both missing.
    MonkeyOptions monkeyWith;
    monkey->add_option("--scene", monkeyWith.scene, "the scene to start in");
    monkey->add_flag("--all", monkeyWith.all, "start in every scene of the content in turn");
    monkey->add_option("--seconds", monkeyWith.seconds,
                       "game time from each start scene (default 60)");
    monkey->add_option("--memory-bound", monkeyWith.memoryBoundMb,
                       "MB that resident memory may grow after the warm-up (default 64)");

    // Fills all the variables bound above. On a bad command line, and also for --help, the macro
    // returns from main with the parser's exit code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);

    // A command converts to true when it was named on the command line.
    if (*run)
        return runScript(given(common, runOpts, *run), scripts, eventsFile,
                         segmentOption->count() ? std::optional<size_t>(segment) : std::nullopt);
    if (*monkey)
        return runMonkey(optionsFrom(given(common, monkeyOpts, *monkey), false), monkeyWith,
                         std::cout, std::cerr);
    if (*fmt) {
        SessionOptions o = optionsFrom(given(common, fmtOpts, *fmt), false);
        // Files named on the command line are formatted without any content folder; the folder is
        // needed only to list the files when none are named.
        if (o.content.empty() && fmtFiles.empty()) {
            std::cerr << "refugio fmt: " << noContentMessage() << "\n";
            return 2;
        }
        return formatContent(o.content, fmtFiles, fmtCheck, std::cout, std::cerr);
    }
    if (*chain) {
        SessionOptions o = optionsFrom(given(common, chainOpts, *chain), false);
        if (o.content.empty()) {
            std::cerr << "refugio chain: " << noContentMessage() << "\n";
            return 2;
        }
        return chainContent(o.content, chainWith, std::cout);
    }
    if (*check) {
        SessionOptions o = optionsFrom(given(common, checkOpts, *check), false);
        // Caught here because checkContent would only say that there is no folder at "", while
        // this message tells where the search went.
        if (o.content.empty()) {
            std::cerr << "refugio check: " << noContentMessage() << "\n";
            return 2;
        }
        return checkContent(o.content, std::cout);
    }
    // Reached by `play` and by no command at all. Without a command only the options before it
    // exist, so `refugio --save F` plays on F, and `fullScreen` and `capture` keep their defaults
    // because their options belong to `play`.
    return playGame(optionsFrom(*play ? given(common, playOpts, *play) : common, true), fullScreen,
                    capture);
}
