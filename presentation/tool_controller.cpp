/*
 * Records a home pose, makes its position the glide target after a delay, and moves the released
 * tool towards that target on each update. Recording sets initialPosition and initialRotation at
 * once, but startPos changes only when SetStartPosition runs. The press flag decides whether
 * onUpdate touches the transform.
 */
#include "presentation/tool_controller.h"

#include "platform/scene/scene_object.h"

namespace tiffinora {

namespace {
// The part of the remaining way home covered every frame.
constexpr float kGlidePerFrame = 0.08f;
// The delay after a recording at start-up; the one below follows a recording on request.
constexpr double kStartUpDelay = 1.0;
constexpr double kRequestDelay = 2.0;
}  // namespace

void ToolController::recordHome() {
    const engine::Transform& transform = object().transform();
    initialPosition = transform.localPosition();
    initialRotation = transform.localRotation();
    // From here on onUpdate holds the recorded rotation, even before the position takes effect.
    hasRecordedHome_ = true;
}

void ToolController::onStart() {
    if (!initial_pos_flag) {
        return;
    }
    recordHome();
    invoke("SetStartPosition", kStartUpDelay);
}

void ToolController::SeeToolInitialPosition() {
    recordHome();
    invoke("SetStartPosition", kRequestDelay);
}

void ToolController::SetStartPosition() {
    // Until this runs, a released tool glides to the earlier target.
    startPos = initialPosition;
}

void ToolController::onPress(bool isPressed) {
    isPress = isPressed;
}

void ToolController::onUpdate() {
    if (isPress) {
        return;
    }
    engine::Transform& transform = object().transform();
    const engine::Vec3 position = transform.localPosition();
    // From x = 100 with home at 0, the tool goes to 92, then 84.64. Its z is kept.
    transform.setLocalPosition({position.x + (startPos.x - position.x) * kGlidePerFrame,
                                position.y + (startPos.y - position.y) * kGlidePerFrame, position.z});
    if (hasRecordedHome_) {
        // The rotation is set in one step, with no glide.
        transform.setLocalRotation(initialRotation);
    }
}

const engine::OperationTable& ToolController::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("SeeToolInitialPosition", &ToolController::SeeToolInitialPosition)
            .add("SetStartPosition", &ToolController::SetStartPosition);
    return table;
}

// Busy while the next glide step would still move the tool or its rotation is not its home's.
bool ToolController::isBusy() const {
    if (isPress) {
        return false;
    }
    const engine::Transform& transform = object().transform();
    const engine::Vec3 position = transform.localPosition();
    // Must stay the same sum as in onUpdate. Close to home a step can round to no change, so
    // comparing with startPos itself could report busy for ever.
    const bool gliding = position.x + (startPos.x - position.x) * kGlidePerFrame != position.x ||
                         position.y + (startPos.y - position.y) * kGlidePerFrame != position.y;
    return gliding || (hasRecordedHome_ && !(transform.localRotation() == initialRotation));
}

}  // namespace tiffinora
