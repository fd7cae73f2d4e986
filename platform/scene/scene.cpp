// Sections, in order (each begins with a "// --- name ---" line):
//   helpers    index upkeep, the copy's reference remapping
//   the scene  making, the current scene
//   objects
//   lifecycle
//   lookup
//   the frame

#include "platform/scene/scene.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/scene/ref_visitor.h"

namespace engine {

// --- helpers ---------------------------------------------------------------------------------

namespace {

// The live scenes, oldest first; the newest is the one singletons' static lookups see.
// Scenes may go in any order (a test keeps one while it makes another).
std::vector<Scene*> liveScenes;

// Takes `value` out of the list under `key`, keeping the order of the rest so that "first match"
// lookups stay stable. A key whose list runs empty is dropped, so names that come and go leave no
// entries behind; an unknown key is ignored.
template <class Map, class Value>
void eraseFromIndex(Map& index, const std::string& key, Value* value) {
    const auto it = index.find(key);
    if (it == index.end()) {
        return;
    }
    std::erase(it->second, value);
    if (it->second.empty()) {
        index.erase(it);
    }
}

// Points references into the original subtree at the matching thing in the copy.
class CopyRemapper final : public RefVisitor {
  public:
    explicit CopyRemapper(const std::unordered_map<const RefAnchor*, std::shared_ptr<const RefAnchor>>& map)
        : map_(map) {}
    // Matches by the address of the anchor, not by object, so one map serves references to objects
    // and to behaviours. A reference whose anchor is not in the map points outside the copied
    // subtree and stays as it is: the copy then shares that target with the original.
    void visit(RefBase& ref) override {
        if (!ref.anchor()) {
            return;
        }
        const auto it = map_.find(ref.anchor().get());
        if (it != map_.end()) {
            ref.rebind(it->second);
        }
    }

  private:
    // Held by reference, so the map must outlive the remapper; copy() keeps both as locals, with
    // the map declared first.
    const std::unordered_map<const RefAnchor*, std::shared_ptr<const RefAnchor>>& map_;
};

}  // namespace

// --- the scene -------------------------------------------------------------------------------

Scene::Scene(Platform platform) : platform_(platform) {
    // Checked before the scene enters liveScenes: a throwing constructor runs no destructor, so an
    // entry made earlier would be left dangling.
    if (const std::vector<std::string_view> unset = unsetMembers(platform_); !unset.empty()) {
        std::string names;
        for (const std::string_view name : unset) {
            names += names.empty() ? "" : ", ";
            names += name;
        }
        throw std::invalid_argument("a scene needs every platform service; not set: " + names);
    }
    liveScenes.push_back(this);
}

// The trees go while the scheduler, the indexes and the update list still exist, because the
// onDisable and onDestroy callbacks may use them. destroyNow takes the root out of roots_, so
// front() is a different object each time, and a root created by such a callback is picked up by
// the same loop.
Scene::~Scene() {
    shuttingDown_ = true;
    while (!roots_.empty()) {
        destroyNow(*roots_.front());
    }
    // Removed last, so the scene is still listed while its behaviours are told they go. If it was
    // the newest, current() falls back to the next older one.
    std::erase(liveScenes, this);
}

Scene* Scene::current() {
    return liveScenes.empty() ? nullptr : liveScenes.back();
}

// --- objects ---------------------------------------------------------------------------------

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> made(new SceneObject(*this, std::move(name)));
    SceneObject& object = *made;
    object.parent_ = parent;
    // The object has no behaviours yet, so the flag can be set directly, without a pass through
    // refreshHierarchy.
    object.activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(made));
    } else {
        roots_.push_back(std::move(made));
    }
    registerObject(object);
    return object;
}

void Scene::registerObject(SceneObject& object) {
    byName_[object.name_].push_back(&object);
    if (!object.tag_.empty()) {
        byTag_[object.tag_].push_back(&object);
    }
}

// Handles this object alone; destroyNow calls it for each node of a subtree. It looks under the
// current name and tag, so a change to either must go through renameObject or retagObject, or a
// stale pointer would remain under the old key.
void Scene::unregisterObject(SceneObject& object) {
    eraseFromIndex(byName_, object.name_, &object);
    if (!object.tag_.empty()) {
        eraseFromIndex(byTag_, object.tag_, &object);
    }
    for (const auto& behaviour : object.components_) {
        // typeid of the dereferenced pointer gives the dynamic type, the same key
        // registerBehaviour used. The behaviour must therefore still be alive here.
        const auto it = byType_.find(std::type_index(typeid(*behaviour)));
        if (it != byType_.end()) {
            std::erase(it->second, behaviour.get());
        }
    }
}

// Filed under its exact dynamic type only, so a lookup by a base class does not find it.
void Scene::registerBehaviour(Behaviour& behaviour) {
    byType_[std::type_index(typeid(behaviour))].push_back(&behaviour);
}

// Expects name_ to hold the new name already. The object joins the end of the new list, so one
// renamed away and back comes after the others of that name in find().
void Scene::renameObject(SceneObject& object, const std::string& oldName) {
    eraseFromIndex(byName_, oldName, &object);
    byName_[object.name_].push_back(&object);
}

// An empty tag is never indexed, here or in registerObject, so looking up the empty tag finds
// nothing.
void Scene::retagObject(SceneObject& object, const std::string& oldTag) {
    if (!oldTag.empty()) {
        eraseFromIndex(byTag_, oldTag, &object);
    }
    if (!object.tag_.empty()) {
        byTag_[object.tag_].push_back(&object);
    }
}

// Works in three stages: clone the tree while noting which new anchor replaces which old one,
// remap the references of the clones, then start the lifecycle. The map has to be complete before
// remapping, since a behaviour may refer to an object cloned after it.
SceneObject& Scene::copy(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<const RefAnchor*, std::shared_ptr<const RefAnchor>> map;
    std::vector<Behaviour*> clones;
    // While the hold is up, refreshHierarchy activates nothing, so it cannot run onCreate on a
    // clone whose references still point at the original.
    ++holdDepth_;
    const std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree =
        [&](const SceneObject& source, SceneObject* under) -> SceneObject& {
        SceneObject& made = createObject(source.name_, under);
        made.setTag(source.tag_);
        made.activeSelf_ = source.activeSelf_;
        // Parents are made before their children, so the flag of `under` is already final when it
        // is read.
        made.activeInHierarchy_ = made.activeSelf_ && (under == nullptr || under->activeInHierarchy_);
        made.transform_.setLocalPosition(source.transform_.localPosition());
        made.transform_.setLocalRotation(source.transform_.localRotation());
        made.transform_.setLocalScale(source.transform_.localScale());
        map[source.anchor_.get()] = made.anchor_;
        for (const auto& behaviour : source.components_) {
            Behaviour& cloned = made.attach(behaviour->clone());
            map[behaviour->anchor_.get()] = cloned.anchor_;
            clones.push_back(&cloned);
        }
        for (const auto& child : source.children_) {
            copyTree(*child, &made);
        }
        return made;
    };
    SceneObject& root = copyTree(original, parent);
    CopyRemapper remapper(map);
    for (Behaviour* cloned : clones) {
        cloned->visitRefs(remapper);
    }
    // Inside a build() the depth only falls from 2 to 1. The refresh below then sets flags but
    // activates nothing, and the outermost build does the activation.
    --holdDepth_;
    const Ref<SceneObject> copied(root);
    refreshHierarchy(root, parent == nullptr || parent->activeInHierarchy_);
    return copied ? *copied : root;
}

// Only queues the object; processDestructions does the work near the end of step(). The flag keeps
// a second request in the same frame from queuing it twice.
void Scene::destroy(SceneObject& object) {
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    pendingObjectDestructions_.emplace_back(object);
}

void Scene::destroy(Behaviour& behaviour) {
    if (behaviour.destroyRequested_) {
        return;
    }
    behaviour.destroyRequested_ = true;
    pendingBehaviourDestructions_.emplace_back(behaviour);
}

// Marks the topmost ancestor, since loadScene looks at roots only. Keeping a grandchild thus keeps
// its grandparent and the whole tree below it. The object stays where it is in roots_.
void Scene::keepAlive(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    root->persistent_ = true;
}

void Scene::build(const std::function<void(Scene&)>& build) {
    ++holdDepth_;
    build(*this);
    --holdDepth_;
    // In a nested build the outer one still holds the lifecycle and refreshes the roots when it
    // ends.
    if (holdDepth_ > 0) {
        return;
    }
    // Goes over roots that existed before as well; their behaviours get no second onCreate or
    // onEnable, because created_ and enableCalled_ guard those. The index loop copes with
    // callbacks that add roots and make the vector reallocate.
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        refreshHierarchy(*roots_[i], true);
    }
}

void Scene::loadScene(const std::function<void(Scene&)>& build) {
    for (std::size_t i = 0; i < roots_.size();) {
        if (roots_[i]->persistent_) {
            ++i;
        } else {
            // Destroying the root removes it from roots_ and moves the next one to index i, so i
            // does not advance. This happens at once, not at the end of the frame.
            destroyNow(*roots_[i]);
        }
    }
    // The parameter hides the member function of the same name, hence `this->`.
    this->build(build);
}

// Hands ownership to the caller, who decides when the object dies. The object must be in its
// parent's list, or in roots_ if it has no parent: the search has no answer for one that is not
// found.
std::unique_ptr<SceneObject> Scene::detach(SceneObject& object) {
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const std::unique_ptr<SceneObject>& s) { return s.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return owned;
}

// --- lifecycle -------------------------------------------------------------------------------

void Scene::refreshHierarchy(SceneObject& object, bool parentActive) {
    const bool nowActive = object.activeSelf_ && parentActive;
    const bool wasActive = object.activeInHierarchy_;
    // Nothing below an inactive object is active, so the subtree can be skipped. There is no such
    // shortcut for active to active: objects made under a hold already carry the active flag, yet
    // their behaviours still have to be activated.
    if (!nowActive && !wasActive) {
        return;
    }
    // Set before the callbacks, so they see the new state. If one of them deactivates this object,
    // the activation loop below notices and stops.
    object.activeInHierarchy_ = nowActive;
    const Ref<SceneObject> self(object);
    if (nowActive && !lifecycleHeld()) {
        for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
            activateBehaviour(*object.components_[i]);
        }
    } else if (!nowActive) {
        // Deactivation is not subject to the hold; only activation is.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            deactivateBehaviour(*object.components_[i]);
        }
    }
    // Callbacks may have destroyed the object, so `self` is tested before the children are
    // touched. The children get the object's present flag rather than nowActive, which a callback
    // may have overtaken.
    for (std::size_t i = 0; self && i < object.children_.size(); ++i) {
        refreshHierarchy(*object.children_[i], object.activeInHierarchy_);
    }
}

void Scene::activateBehaviour(Behaviour& behaviour) {
    // onCreate runs once in a behaviour's life, on first activation, even when the behaviour is
    // disabled.
    if (!behaviour.created_) {
        behaviour.created_ = true;
        behaviour.onCreate();
    }
    // Evaluated after onCreate, which may have disabled the behaviour, enabled it or deactivated
    // its owner.
    if (behaviour.enabled_ && !behaviour.enableCalled_ && behaviour.owner_->activeInHierarchy_) {
        enableBehaviour(behaviour);
    }
}

// Deactivating the object stops the routines, whereas disabling a behaviour through
// disableBehaviour alone does not. Delayed calls are not cancelled here, only on destruction.
void Scene::deactivateBehaviour(Behaviour& behaviour) {
    scheduler_.stopAll(behaviour);
    disableBehaviour(behaviour);
}

void Scene::enableBehaviour(Behaviour& behaviour) {
    if (behaviour.enableCalled_) {
        return;
    }
    // Set before onEnable, so a nested call returns early and the behaviour gets one slot in the
    // update list.
    behaviour.enableCalled_ = true;
    behaviour.updateSlot_ = updateList_.size();
    updateList_.push_back(&behaviour);
    if (!behaviour.started_) {
        pendingStarts_.emplace_back(behaviour);
    }
    behaviour.onEnable();
}

void Scene::disableBehaviour(Behaviour& behaviour) {
    if (!behaviour.enableCalled_) {
        return;
    }
    behaviour.enableCalled_ = false;
    // The slot is nulled, not erased, because step() may be walking the list. With [A, B, C],
    // disabling B leaves [A, null, C], and C keeps slot 2 until compactUpdateList closes the gap.
    if (behaviour.updateSlot_ < updateList_.size() && updateList_[behaviour.updateSlot_] == &behaviour) {
        updateList_[behaviour.updateSlot_] = nullptr;
    }
    // The largest size_t fails the range test above, so it stands for "no slot".
    behaviour.updateSlot_ = static_cast<std::size_t>(-1);
    behaviour.onDisable();
}

void Scene::destroyNow(SceneObject& object) {
    const Ref<SceneObject> self(object);
    object.destroyRequested_ = true;
    // Disable the whole subtree first, then tell every behaviour it goes.
    refreshHierarchy(object, false);
    if (!self) {
        return;
    }
    // Weak references, because one behaviour's onDestroy may destroy another in the list; get()
    // then returns null and that one is skipped.
    std::vector<Ref<Behaviour>> dying;
    const std::function<void(SceneObject&)> collect = [&](SceneObject& node) {
        for (const auto& behaviour : node.components_) {
            dying.emplace_back(*behaviour);
        }
        for (const auto& child : node.children_) {
            collect(*child);
        }
    };
    collect(object);
    for (const Ref<Behaviour>& ref : dying) {
        if (Behaviour* behaviour = ref.get()) {
            scheduler_.stopAll(*behaviour);
            scheduler_.cancelInvoke(*behaviour, {});
            // A behaviour that was never activated had no onCreate, so it gets no onDestroy
            // either.
            if (behaviour->created_) {
                behaviour->onDestroy();
            }
        }
    }
    if (!self) {
        return;
    }
    const std::function<void(SceneObject&)> unregisterTree = [&](SceneObject& node) {
        unregisterObject(node);
        for (const auto& child : node.children_) {
            unregisterTree(*child);
        }
    };
    // The indexes hold raw pointers, so the whole subtree leaves them before any of its memory is
    // freed.
    unregisterTree(object);
    std::unique_ptr<SceneObject> owned = detach(object);
    owned.reset();
}

void Scene::destroyBehaviourNow(Behaviour& behaviour) {
    const Ref<Behaviour> self(behaviour);
    disableBehaviour(behaviour);
    scheduler_.stopAll(behaviour);
    scheduler_.cancelInvoke(behaviour, {});
    if (behaviour.created_ && self) {
        behaviour.onDestroy();
    }
    if (!self) {
        return;
    }
    // Dropped from the type index first: the erase from the components below ends the behaviour's
    // life, and typeid needs it alive.
    const auto it = byType_.find(std::type_index(typeid(behaviour)));
    if (it != byType_.end()) {
        std::erase(it->second, &behaviour);
    }
    auto& components = behaviour.owner_->components_;
    std::erase_if(components, [&](const std::unique_ptr<Behaviour>& c) { return c.get() == &behaviour; });
}

void Scene::runPendingStarts() {
    // The size is read anew each round, so a behaviour enabled during an onStart is started in the
    // same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* behaviour = pendingStarts_[i].get();
        // One disabled before its start loses its entry here with started_ still false, so
        // enabling it later queues it again. The started_ test also covers a behaviour queued
        // twice by being enabled, disabled and enabled within a frame.
        if (behaviour != nullptr && !behaviour->started_ && behaviour->enableCalled_) {
            behaviour->started_ = true;
            behaviour->onStart();
        }
    }
    pendingStarts_.clear();
}

// Behaviours go before objects. Requests that callbacks append to the list being walked are met in
// the same pass; a behaviour requested during the object pass waits for the next frame, and until
// then secondsUntilWork() reports 0.
void Scene::processDestructions() {
    for (std::size_t i = 0; i < pendingBehaviourDestructions_.size(); ++i) {
        if (Behaviour* behaviour = pendingBehaviourDestructions_[i].get()) {
            destroyBehaviourNow(*behaviour);
        }
    }
    pendingBehaviourDestructions_.clear();
    for (std::size_t i = 0; i < pendingObjectDestructions_.size(); ++i) {
        if (SceneObject* object = pendingObjectDestructions_[i].get()) {
            destroyNow(*object);
        }
    }
    pendingObjectDestructions_.clear();
}

void Scene::compactUpdateList() {
    if (std::find(updateList_.begin(), updateList_.end(), nullptr) == updateList_.end()) {
        return;
    }
    std::erase(updateList_, nullptr);
    // Closing the gaps shifts entries, so the slots must be renumbered: [A, null, C] becomes [A,
    // C] and C moves from slot 2 to 1. A stale slot would make disableBehaviour miss its entry.
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        updateList_[i]->updateSlot_ = i;
    }
}

// --- lookup ----------------------------------------------------------------------------------

void Scene::forEachObjectOfType(std::type_index type, FunctionRef<void(Behaviour*)> visit) const {
    const auto it = byType_.find(type);
    if (it == byType_.end()) {
        return;
    }
    // `visit` must not add or remove behaviours of this type, as that would change the vector
    // being iterated. Callers that need to do so can walk the list from findObjectsOfType instead.
    for (Behaviour* behaviour : it->second) {
        if (behaviour->object().activeInHierarchy()) {
            visit(behaviour);
        }
    }
}

Behaviour* Scene::findObjectOfType(std::type_index type) const {
    const auto it = byType_.find(type);
    if (it == byType_.end()) {
        return nullptr;
    }
    for (Behaviour* behaviour : it->second) {
        // Tests only the object's active flag, so a disabled behaviour on an active object is
        // still found.
        if (behaviour->object().activeInHierarchy()) {
            return behaviour;
        }
    }
    return nullptr;
}

std::vector<Behaviour*> Scene::findObjectsOfType(std::type_index type) const {
    std::vector<Behaviour*> found;
    forEachObjectOfType(type, [&found](Behaviour* behaviour) { found.push_back(behaviour); });
    return found;
}

SceneObject* Scene::find(std::string_view name) const {
    const auto it = byName_.find(name);
    if (it != byName_.end()) {
        for (SceneObject* object : it->second) {
            if (object->activeInHierarchy_) {
                return object;
            }
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    const auto it = byTag_.find(tag);
    if (it != byTag_.end()) {
        for (SceneObject* object : it->second) {
            if (object->activeInHierarchy_) {
                found.push_back(object);
            }
        }
    }
    return found;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    const auto it = byTag_.find(tag);
    if (it != byTag_.end()) {
        for (SceneObject* object : it->second) {
            if (object->activeInHierarchy_) {
                return object;
            }
        }
    }
    return nullptr;
}

std::size_t Scene::countWithTag(std::string_view tag) const {
    return findAllWithTag(tag).size();
}

std::vector<SceneObject*> Scene::findAllByPathSuffix(std::string_view pathSuffix) const {
    std::vector<std::string_view> parts;
    // The `<=` lets a trailing slash yield an empty last part, which is rejected below. For "a/b",
    // start goes 0, 2, 4 and gives "a" and "b".
    for (std::size_t start = 0; start <= pathSuffix.size();) {
        const std::size_t slash = pathSuffix.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? pathSuffix.size() : slash;
        parts.push_back(pathSuffix.substr(start, end - start));
        start = end + 1;
    }
    std::vector<SceneObject*> found;
    if (parts.empty() || parts.back().empty()) {
        return found;
    }
    // Starts from the last name, which the index can look up, and then climbs the parents to check
    // the others.
    const auto it = byName_.find(parts.back());
    if (it == byName_.end()) {
        return found;
    }
    for (SceneObject* candidate : it->second) {
        if (!candidate->activeInHierarchy_) {
            continue;
        }
        const SceneObject* node = candidate->parent_;
        bool matches = true;
        // Compares from the innermost parent outwards: with three parts, i takes 1, then 0.
        // Ancestors above the first part are not checked, which is what makes this a suffix match.
        for (std::size_t i = parts.size() - 1; i-- > 0;) {
            if (node == nullptr || node->name_ != parts[i]) {
                matches = false;
                break;
            }
            node = node->parent_;
        }
        if (matches) {
            found.push_back(candidate);
        }
    }
    return found;
}

SceneObject* Scene::findByPathSuffix(std::string_view pathSuffix) const {
    const std::vector<SceneObject*> found = findAllByPathSuffix(pathSuffix);
    return found.empty() ? nullptr : found.front();
}

// --- the frame -------------------------------------------------------------------------------

void Scene::step(const FrameInput& input) {
    // The time scale affects deltaTime and time but not realTime: a 0.02 s frame at scale 0.5 adds
    // 0.01 to time and 0.02 to realTime. A scale changed by a callback counts from the next step.
    time_.unscaledDeltaTime = input.deltaSeconds;
    time_.deltaTime = input.deltaSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += input.deltaSeconds;
    ++time_.frameCount;
    input_ = input;

    if (inputHandler_) {
        // Runs before the pending starts, so a behaviour the handler enables can start and update
        // in this same frame.
        inputHandler_(*this, input_);
    }
    runPendingStarts();
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Behaviour* behaviour = updateList_[i];
        // A behaviour first enabled during this loop is appended and reached, but has not started,
        // so it waits for the next frame. The frame stamp keeps one that is disabled and enabled
        // again, and so has a new slot, from updating twice.
        if (behaviour != nullptr && behaviour->started_ && behaviour->updatedFrame_ != time_.frameCount) {
            behaviour->updatedFrame_ = time_.frameCount;
            behaviour->onUpdate();
        }
    }
    scheduler_.runDue(time_);
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Behaviour* behaviour = updateList_[i];
        if (behaviour != nullptr && behaviour->started_ && behaviour->lateUpdatedFrame_ != time_.frameCount) {
            behaviour->lateUpdatedFrame_ = time_.frameCount;
            behaviour->onLateUpdate();
        }
    }
    processDestructions();
    for (const auto& hook : endOfFrameHooks_) {
        hook();
    }
    compactUpdateList();
    // These events last one frame. They are cleared after the hooks, so input() shows them to each
    // stage of the step but not between steps.
    input_.backKeyDown = false;
    input_.pointer.clear();
    input_.keys.clear();
    input_.wheel.clear();
}

double Scene::secondsUntilWork() const {
    if (!pendingStarts_.empty() || !pendingObjectDestructions_.empty() ||
        !pendingBehaviourDestructions_.empty()) {
        return 0;
    }
    return hasBusyBehaviour() ? 0 : scheduler_.secondsUntilDue(time_);
}

bool Scene::hasBusyBehaviour() const {
    return std::any_of(updateList_.begin(), updateList_.end(), [](const Behaviour* behaviour) {
        // Slots can be null here, since a behaviour disabled between steps leaves a gap until the
        // next compaction.
        return behaviour != nullptr && behaviour->isBusy();
    });
}

void Scene::applicationPause(bool paused) {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        if (Behaviour* behaviour = updateList_[i]) {
            behaviour->onApplicationPause(paused);
        }
    }
}

}  // namespace engine
