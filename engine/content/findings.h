#pragma once
// Content errors as designers read them: one line each, "FILE: OBJECT/PATH: Type.field: message",
// collected rather than stopping at the first.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

// "FILE: PATH: SUBJECT: message", leaving out the parts that are empty.
std::string findingLine(std::string_view file, std::string_view path, std::string_view subject,
                        std::string_view message);

class Findings {
  public:
    // A broken file can produce an error per value; past `cap` lines only a count is kept.
    explicit Findings(size_t cap = 1000) : cap_(cap) {}

    void add(std::string line);
    void add(std::string_view file, std::string_view path, std::string_view subject,
             std::string_view message) {
        add(findingLine(file, path, subject, message));
    }
    void addAll(const std::vector<std::string>& lines) {
        for (auto& l : lines) add(l);
    }
    bool empty() const { return lines_.empty(); }
    // The lines, with a last one counting those left out.
    std::vector<std::string> lines() const;
    // The lines joined by newlines.
    std::string text() const;

  private:
    size_t cap_;
    size_t dropped_ = 0;
    std::vector<std::string> lines_;
    std::set<std::string, std::less<>> seen_;  // a prefab used twice reports its own faults once
};

}  // namespace engine::content
