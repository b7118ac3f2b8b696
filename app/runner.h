#pragma once
// The headless runner: plays a scenario script against the game on the fixed clock and
// reports what happens as one JSON event a line.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "app/segments.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {
class Object;
class Runtime;
class FixedClock;
}  // namespace engine

namespace refugio {

class Session;
struct SessionOptions;

// Set by an interrupt or a termination request while a script runs (see runScriptFile): the
// runner stops at the next frame and the run ends on its way out, temporary save included.
void requestStop();
bool stopRequested();

// The longest stretch of game time one command may play (`wait`, `hold`, `holdkey`, `frames`):
// one day. Past it a number is a slip of the keyboard, not a wait anyone means to sit through.
inline constexpr double kMaxPlaySeconds = 24 * 60 * 60;

class Runner {
  public:
    Runner(Session& session, std::ostream& events);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Runs the whole script. Exit status: 0 when every expectation held, 1 when one failed,
    // 2 when the script itself is wrong (unknown command, bad argument, a path to nothing),
    // when the game stopped it with an error, or when the events could not be written;
    // kInterrupted when an interrupt (Ctrl-C) or a termination request stopped it.
    int run(const std::vector<ScriptLine>& script);
    static constexpr int kInterrupted = 130;

    // Plays segment `index` of the script alone (see segments.h). A segment after the first
    // starts as a new program run does: it continues from the menu, expects the scene the last
    // segment ended in and compares the whole scene with the snapshot written there, each
    // difference a failed expectation. A segment that ends at a cut writes its snapshot beside
    // `save` once the scene's animations have settled. Exit status as run().
    int runSegment(const std::vector<ScriptLine>& script, size_t index,
                   const std::filesystem::path& save);
    // The script lines that take a new program run from nothing to the game it continues,
    // short of the scene check; `language` is the code ("FR") the run is to be played in when
    // the save holds another, else "". The game's own: the title, Space, the menu's
    // "Continuar", by the options screen when the language changes. Tests put their own.
    std::function<std::string(const std::string& language)> continueSteps;
    // The most game time given to a scene's animations to settle before a snapshot.
    static constexpr double kSettleSeconds = 30;

    int met() const { return met_; }
    int failed() const { return failed_; }
    // Why the events could not be written ("" while they could); the run stops there.
    const std::string& writeError() const { return writeError_; }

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
    // Plays the lines; false when one was in error (told) or the events cannot be written.
    bool playLines(const std::vector<ScriptLine>& lines);
    // The summary and the exit status of a run that played as `scriptOk` says.
    int finish(bool scriptOk);
    // Plays frames until no tween that ends by itself runs and no delayed call waits, at most
    // kSettleSeconds; the game time it took.
    double settle();
    engine::Json snapshotNow();
    // Continues at cut `at` as a new program run and compares the scene with `wanted`: false
    // on a script error; `goOn` false when the segment cannot be played on (a wrong scene).
    bool continueAt(const ScriptLine& at, const engine::Json& wanted, bool& goOn);
    std::string language();
    // Prints the sounds started and the sources stopped since last time.
    void reportSounds();
    // A trailing "~TOL" of an expectation: taken off `w`, into `tolerance`.
    bool takeTolerance(Words& w, double& tolerance);
    long framesFor(double seconds) const;
    // A stretch of game time to play: a number of seconds from 0 to kMaxPlaySeconds.
    bool parseSeconds(const std::string& s, float& out);
    engine::Object* object(const std::string& path);
    // A component's field as its scene data would write it; a script error when there is none.
    bool fieldValue(const std::string& path, const std::string& component, const std::string& field,
                    engine::Json& out);
    bool pointAt(const std::string& path);

    bool parseFloat(const std::string& s, float& out);
    bool parseBool(const std::string& s, bool& out);
    bool parseInt(const std::string& s, long& out);

    // The runner's hooks on the running game: its log, scenes, messages, events and device.
    void hookRuntime();
    void unhookRuntime();
    engine::Runtime& rt() const;

    Session& session_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Command> expects_;
    const ScriptLine* current_ = nullptr;
    size_t logMark_ = 0;
    size_t soundMark_ = 0;     // sounds already matched by `expect sound`
    size_t soundEmitted_ = 0;  // sounds already printed
    // Events since the script's start or its last `mark`, for `expect count`.
    std::vector<engine::Json> counted_;
    bool scriptWriting_ = false;
    bool noticeTold_ = false;
    double timeBefore_ = 0;        // game time of the runs before the last `launch`
    std::optional<int> memoryMB_;  // the machine's memory, as a script set it
    std::optional<float>
        fps_;  // the script's frame rate  // the store writes now are the script's own `store` line
    int met_ = 0, failed_ = 0;
    std::set<std::string> cuts_;  // names of the cuts played, each used once
    // In a segment run: the save beside which snapshots go, and the cut the segment ends at.
    std::filesystem::path segmentSave_;
    std::string endCut_;
    std::string writeError_;
};

// `refugio run`: reads the script at `script` and plays it in a session made from `options`.
// The events go to `eventsFile`, or to `out` when none is given; with a file, `out` gets the
// count of expectations met and failed. Messages about the run itself go to `err`.
// Exit status as Runner::run; 2 also when the script cannot be read or parsed, the session
// cannot start or the events cannot be written.
int runScriptFile(const std::filesystem::path& script, const SessionOptions& options,
                  const std::filesystem::path& eventsFile, std::ostream& out, std::ostream& err);
// The same for several scripts played one after the other in one run (one session, one game),
// their failures naming their file. With `segment`, only that segment of their lines is
// played (Runner::runSegment), on the save file the options must name.
int runScriptFiles(const std::vector<std::filesystem::path>& scripts, const SessionOptions& options,
                   const std::filesystem::path& eventsFile, std::ostream& out, std::ostream& err,
                   std::optional<size_t> segment = std::nullopt);

}  // namespace refugio
