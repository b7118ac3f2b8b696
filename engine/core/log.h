#pragma once
// The developer log: the diagnostic lines the game writes for its developers, never shown to
// the player. One sink; tests capture it, the headless runner streams it as events.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    void write(const std::string& line);
    // Called for every line; when unset the lines are only kept.
    std::function<void(const std::string&)> sink;
    // Lines written so far (kept for tests and the runner's `expect log`).
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool echoToStderr = false;

  private:
    std::vector<std::string> lines_;
};

}  // namespace engine
