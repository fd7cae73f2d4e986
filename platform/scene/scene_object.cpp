/*
 * Keeps a scene node's own state and passes its changes on to the Scene. Name, tag and active flag
 * are stored first, then the scene is told, so its callbacks see the new value on the object.
 * Lookups by child name or path walk only the owned child lists and ignore active flags.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), anchor_(std::make_shared<RefAnchor>()), name_(std::move(name)), transform_(*this) {
    anchor_->object = this;
}

SceneObject::~SceneObject() {
    // The anchor is shared and may outlive the object; clearing it lets remaining holders read
    // null instead of a dangling pointer.
    anchor_->object = nullptr;
}

void SceneObject::setName(std::string name) {
    if (name == name_) {
        return;
    }
    std::string old = std::exchange(name_, std::move(name));
    scene_->renameObject(*this, old);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    std::string old = std::exchange(tag_, std::move(tag));
    scene_->retagObject(*this, old);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // A root counts as having an active parent. Switching on a child below an inactive parent
    // passes false.
    scene_->refreshHierarchy(*this, parent_ == nullptr || parent_->activeInHierarchy());
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent == parent_ || parent == this) {
        return;
    }
    // Holding the owning pointer here keeps the object alive between leaving one list and joining
    // the other.
    std::unique_ptr<SceneObject> self = scene_->detach(*this);
    parent_ = parent;
    if (parent != nullptr) {
        persistent_ = false;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    scene_->refreshHierarchy(*this, parent_ == nullptr || parent_->activeInHierarchy());
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        node = node->findChild(path.substr(0, slash));
        // For "A/B" the first round finds A and leaves "B"; the second finds no slash, takes the
        // whole rest and ends the loop. An empty path yields this object itself, a missing name
        // null.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

std::size_t SceneObject::siblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

std::string SceneObject::path() const {
    return parent_ != nullptr ? parent_->path() + "/" + name_ : name_;
}

Behaviour& SceneObject::attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& added = *behaviour;
    added.owner_ = this;
    components_.push_back(std::move(behaviour));
    scene_->registerBehaviour(added);
    // While the lifecycle is held or the object is inactive, the behaviour is stored and
    // registered but not activated here.
    if (activeInHierarchy_ && !scene_->lifecycleHeld()) {
        scene_->activateBehaviour(added);
    }
    return added;
}

}  // namespace engine
