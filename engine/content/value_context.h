#pragma once
// The ReadContext that field readers get from the content loader: errors become finding lines
// under a prefix naming the file, the object and the field.

#include <string>

#include "engine/content/findings.h"
#include "engine/content/text_tables.h"
#include "engine/core/registry.h"

namespace engine::content {

class ValueContext : public ReadContext {
  public:
    ValueContext(Runtime& rt, Findings& out, const TextTables* texts)
        : rt_(rt), out_(out), texts_(texts) {}

    // "FILE: PATH: Type.field" of what is read next.
    void at(std::string file, std::string path, std::string subject) {
        file_ = std::move(file);
        path_ = std::move(path);
        subject_ = std::move(subject);
    }
    // Reads a value with a codec; a codec that throws is reported, not propagated.
    template <class Read>
    void read(Read&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            error(std::string("cannot be read: ") + e.what());
        }
    }

    Runtime& runtime() override { return rt_; }
    void error(const std::string& message) override { out_.add(file_, path_, subject_, message); }
    // Asset tables hold no references; the scene builder overrides this.
    void deferRef(const Json&, std::function<bool(Object*, std::string&)>) override {
        error("a reference cannot be used here");
    }
    std::optional<std::string> text(std::string_view id, std::string_view lang) override {
        return texts_ ? texts_->text(id, lang) : std::nullopt;
    }

  protected:
    Runtime& rt_;
    Findings& out_;
    const TextTables* texts_;
    std::string file_, path_, subject_;
};

}  // namespace engine::content
