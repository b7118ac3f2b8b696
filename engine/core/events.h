#pragma once
// A stream of notable game events for outside observers (the headless runner prints them as
// JSON lines). Publishing costs nothing when nobody listens.

#include <functional>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/service.h"

namespace engine {

class EventStream : public Service {
  public:
    explicit EventStream(Runtime& rt) : Service(rt) {}
    std::function<void(const std::string& kind, const Json& data)> sink;
    void emit(const std::string& kind, const Json& data) {
        if (sink) sink(kind, data);
    }
};

}  // namespace engine
