/*
 * Steps through a list of sprite names against a real or game clock. Play enables the component,
 * and UpdateSprite draws the current frame and sets the deadline for the next; onUpdate waits for
 * that deadline, moves the index and calls UpdateSprite again. Being enabled doubles as the
 * playing state, so a one-shot run that is out of frames switches the component off.
 */
#include "presentation/sprite_animation.h"

#include <cmath>

#include "platform/scene/frame_time.h"
#include "platform/scene/ref_visitor.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/sprite_renderer.h"

namespace tiffinora {

int SpriteAnimation::RepeatIndex(int val, int max) {
    if (max < 1) {
        return 0;
    }
    // The remainder takes the sign of `val`: -1 with a max of 5 stays -1 and is moved up to 4,
    // while 5 gives 0.
    const int wrapped = val % max;
    return wrapped < 0 ? wrapped + max : wrapped;
}

float SpriteAnimation::now() const {
    const engine::FrameTime& time = engine::Behaviour::time();
    return static_cast<float>(ignoreTimeScale ? time.realTime : time.time);
}

void SpriteAnimation::Play() {
    if (frames.empty()) {
        return;
    }
    // A one-shot run of 5 frames that ended on index 4 would step to 5, so it starts over; one
    // paused on 2 resumes there.
    if (!enabled() && !loop) {
        const int next = nextIndex();
        if (next < 0 || next >= frameCount()) {
            mIndex = firstIndex();
        }
    }
    // Enabling comes first because UpdateSprite disables the component again when it finds nothing
    // to draw on.
    setEnabled(true);
    UpdateSprite();
}

void SpriteAnimation::Pause() {
    setEnabled(false);
}

void SpriteAnimation::ResetToBeginning() {
    if (frames.empty()) {
        return;
    }
    mIndex = firstIndex();
    UpdateSprite();
}

void SpriteAnimation::onUpdate() {
    if (frames.empty()) {
        setEnabled(false);
        return;
    }
    if (framerate == 0) {
        return;
    }
    const float t = now();
    if (!(mUpdate < t)) {
        return;
    }
    mUpdate = t;
    const int next = nextIndex();
    // The index stays on the last frame, which is how Play recognises a finished run.
    if (!loop && (next < 0 || next >= frameCount())) {
        setEnabled(false);
        return;
    }
    mIndex = RepeatIndex(next, frameCount());
    UpdateSprite();
}

void SpriteAnimation::UpdateSprite() {
    if (!mOmbrixSprite || !mOmbrixImage) {
        mOmbrixSprite = object().getComponent<engine::SpriteRenderer>();
        if (!mOmbrixSprite) {
            mOmbrixImage = object().getComponent<engine::SpriteImage>();
            if (!mOmbrixImage) {
                setEnabled(false);
                return;
            }
        }
    }
    if (framerate != 0) {
        // Counted from now, so a late frame delays the rest instead of being caught up; a rate of
        // 20 or -20 waits 0.05 s.
        mUpdate = now() + std::fabs(1.0f / static_cast<float>(framerate));
    }
    // An index left behind by a shorter list of frames shows nothing.
    if (mIndex < 0 || mIndex >= frameCount()) {
        return;
    }
    const std::string& frame = frames[static_cast<std::size_t>(mIndex)];
    if (mOmbrixSprite) {
        mOmbrixSprite->setSprite(frame);
    }
    if (mOmbrixImage) {
        mOmbrixImage->setSprite(frame);
    }
}

void SpriteAnimation::visitRefs(engine::RefVisitor& visitor) {
    visitor(mOmbrixSprite)(mOmbrixImage);
}

const engine::OperationTable& SpriteAnimation::operations() const {
    static const engine::OperationTable table =
        engine::OperationTable()
            .add("Play", &SpriteAnimation::Play)
            .add("Pause", &SpriteAnimation::Pause)
            .add("ResetToBeginning", &SpriteAnimation::ResetToBeginning)
            .add("UpdateSprite", &SpriteAnimation::UpdateSprite);
    return table;
}

// Playing while enabled, unless it has no frame rate or its game time stands still.
bool SpriteAnimation::isBusy() const {
    // An empty list counts as busy until onUpdate disables the component.
    return frames.empty() || (framerate != 0 && (ignoreTimeScale || time().timeScale != 0));
}

}  // namespace tiffinora
