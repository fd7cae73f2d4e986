#pragma once

#include "platform/scene/math.h"

namespace engine {

class SceneObject;

// Local position, rotation and scale of an object; world values derive from the parents.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 position) { position_ = position; }
    Quat localRotation() const { return rotation_; }
    void setLocalRotation(Quat rotation) { rotation_ = rotation; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 scale) { scale_ = scale; }

    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vec3 position() const { return localToWorld().translation(); }
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 lossyScale() const;
    // Points between this object's space and the world.
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().apply(world); }

  private:
    friend class SceneObject;
    SceneObject* owner_;
    Vec3 position_;
    Quat rotation_;
    Vec3 scale_{1, 1, 1};
};

}  // namespace engine
