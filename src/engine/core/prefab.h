#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Torvane::Engine {

class GameObject;

/// A template object: a name and a builder that assembles a fresh tree under the root it
/// is given (components added, children created, fields wired). World::Instantiate names
/// the root after the prefab, runs the builder, and only then wakes the tree.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return !builder_; }
    void Build(GameObject& root) const { builder_(root); }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace Torvane::Engine
