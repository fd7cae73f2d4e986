#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace engine {

class Scene;

// A named node of the scene: tag, own active flag, parent, ordered children and ordered
// behaviours. It is active in the hierarchy when it and every ancestor are active.
// Objects are made, copied and destroyed through the Scene, which owns them.
class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True once destruction was requested; the object still answers until the frame ends.
    bool isDestroyRequested() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    // Moves this object below `parent` (null: to the scene's root) as its last child.
    void setParent(SceneObject* parent);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;
    // Slash-separated child names below this object, active or not: "Buttons1/BurgersButton".
    SceneObject* findPath(std::string_view path) const;
    std::size_t siblingIndex() const;
    // The names from the root down to this object, joined by '/'.
    std::string path() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    const std::shared_ptr<RefAnchor>& refAnchor() const { return anchor_; }

  private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name);
    Behaviour& attach(std::unique_ptr<Behaviour> behaviour);

    Scene* scene_;
    std::shared_ptr<RefAnchor> anchor_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    Transform transform_;
};

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = getComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    for (T* own : getComponents<T>()) {
        found.push_back(own);
    }
    for (const auto& child : children_) {
        for (T* below : child->getComponentsInChildren<T>(includeInactive)) {
            found.push_back(below);
        }
    }
    return found;
}

}  // namespace engine
