#pragma once
// `refugio monkey`: plays the game headless as a careless player would, with random clicks on
// what a scene offers and on random points of the screen, random keys and random waits,
// following the doors wherever they lead, and reports what broke: a component that threw, a
// scene that would not load, objects that outlive their scenes and keep piling up.

#include <cstdint>
#include <ostream>
#include <string>

namespace refugio {

struct SessionOptions;

struct MonkeyOptions {
    std::string scene;    // start here ("" with all: every scene of the content in turn)
    bool all = false;     // every scene of the content, each for `seconds`
    double seconds = 60;  // game time per start scene
};

// Exit status 0 when nothing broke, 1 with findings (one line each on `out`), 2 when the
// session cannot start or the options make no sense.
int runMonkey(const SessionOptions& session, const MonkeyOptions& options, std::ostream& out,
              std::ostream& err);

}  // namespace refugio
