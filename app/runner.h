#pragma once
// The headless runner: plays a scenario script against the game on the fixed clock and
// reports what happens as one JSON event a line.

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {
class Object;
class Runtime;
class FixedClock;
}  // namespace engine

namespace refugio {

class Session;

class Runner {
public:
    Runner(Session& session, std::ostream& events);
    // Runs the whole script. Exit status: 0 when every expectation held, 1 when one failed,
    // 2 when the script itself is wrong (unknown command, bad argument, a path to nothing).
    int run(const std::vector<ScriptLine>& script);

    int met() const { return met_; }
    int failed() const { return failed_; }

private:
    using Words = std::vector<std::string>;
    struct Command {
        size_t minArgs, maxArgs;
        const char* usage;
        std::function<bool(const Words&)> run;  // false: the line is in error (already told)
    };
    void defineCommands();
    void defineExpectations();

    void emit(const std::string& kind, engine::Json data);
    bool scriptError(const std::string& message);
    void expectation(bool held, const std::string& what, engine::Json wanted, engine::Json found);

    void frames(long n);
    long framesFor(double seconds) const;
    engine::Object* object(const std::string& path);
    bool pointAt(const std::string& path);

    bool parseFloat(const std::string& s, float& out);
    bool parseBool(const std::string& s, bool& out);
    bool parseInt(const std::string& s, long& out);

    Session& session_;
    engine::Runtime& rt_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Command> expects_;
    const ScriptLine* current_ = nullptr;
    size_t logMark_ = 0;
    size_t soundMark_ = 0;     // sounds already matched by `expect sound`
    size_t soundEmitted_ = 0;  // sounds already printed
    int met_ = 0, failed_ = 0;
};

}  // namespace refugio
