/*
 * Derives world values by recursing through the parents on every call. Nothing is cached, so a
 * moved ancestor shows at once; the setters convert back and store only local values.
 */
#include "platform/scene/transform.h"

#include "platform/scene/scene_object.h"

namespace engine {

Affine Transform::localToWorld() const {
    const Affine local = Affine::trs(position_, rotation_, scale_);
    const SceneObject* parent = owner_->parent();
    return parent != nullptr ? parent->transform().localToWorld() * local : local;
}

void Transform::setPosition(Vec3 world) {
    const SceneObject* parent = owner_->parent();
    position_ = parent != nullptr ? parent->transform().inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const SceneObject* parent = owner_->parent();
    return parent != nullptr ? parent->transform().rotation() * rotation_ : rotation_;
}

void Transform::setRotation(Quat world) {
    const SceneObject* parent = owner_->parent();
    // World is parent times local, so the parent's inverse must stand on the left; rotations do
    // not commute.
    rotation_ = parent != nullptr ? parent->transform().rotation().inverse() * world : world;
}

// Multiplies scales only and leaves rotations out.
Vec3 Transform::lossyScale() const {
    const SceneObject* parent = owner_->parent();
    return parent != nullptr ? parent->transform().lossyScale().scaled(scale_) : scale_;
}

}  // namespace engine
