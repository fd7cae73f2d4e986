#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/math.h"
#include "platform/scene/operation.h"
#include "platform/ui/easing.h"

namespace engine {

class SceneObject;

// The value animation: scales its object from where it is to `to` in `duration` seconds of
// game time along `easing`, then makes the completion call. A completion with a target calls
// that behaviour; one with only an operation name calls it on every behaviour of the object
// that offers it. A new scaleTo on the same object replaces the running one, whose
// completion is then not called.
class ScaleAnimation : public Cloneable<ScaleAnimation> {
  public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};
    double duration = 1;
    Easing easing = Easing::Linear;
    Binding onComplete;

    static ScaleAnimation& scaleTo(SceneObject& object, Vec3 target, double seconds, Easing easing,
                                   Binding onComplete = {});
    // The same, calling `operation` on the object's behaviours when done.
    static ScaleAnimation& scaleTo(SceneObject& object, Vec3 target, double seconds, Easing easing,
                                   std::string operation);

    bool isRunning() const { return enabled(); }
    void stop() { setEnabled(false); }

    void onUpdate() override;
    bool isBusy() const override;
    void visitRefs(RefVisitor& visitor) override { onComplete.visitRefs(visitor); }

  private:
    void complete() const;
    double elapsed_ = 0;
};

}  // namespace engine
