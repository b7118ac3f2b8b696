#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// The objects of one loaded scene (or of the runtime's persistent scene).
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::vector<Object*> roots() const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

  private:
    friend class Runtime;
    friend class Object;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;  // every object, in creation order
};

}  // namespace engine
