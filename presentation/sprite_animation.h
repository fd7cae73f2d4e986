#pragma once

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class SpriteImage;
class SpriteRenderer;
}  // namespace engine

namespace tiffinora {

// Plays `frames` (sprite names of the resource store) at `framerate` frames per second on the
// object's SpriteRenderer or, when it has none, its SpriteImage; a negative rate plays them
// backwards. Playing is being enabled: a one-shot run disables the component on its last
// frame, which stays shown. At most one frame advances per rendered frame.
class SpriteAnimation : public engine::Cloneable<SpriteAnimation> {
  public:
    int framerate = 20;
    // Real time, so the animation runs while the game is paused; game time when cleared.
    bool ignoreTimeScale = true;
    bool loop = true;
    std::vector<std::string> frames;
    engine::Ref<engine::SpriteRenderer> mOmbrixSprite;
    engine::Ref<engine::SpriteImage> mOmbrixImage;
    int mIndex = 0;
    // The clock's time before which the next frame does not come.
    float mUpdate = 0;

    bool isPlaying() const { return enabled(); }
    int framesPerSecond() const { return framerate; }
    void setFramesPerSecond(int value) { framerate = value; }

    // Plays on from the frame shown; a one-shot run that has ended starts again.
    void Play();
    void Pause();
    void ResetToBeginning();
    // Shows frame `mIndex` and sets the time of the next one.
    void UpdateSprite();

    // `val` wrapped into 0 .. max - 1; 0 when max < 1.
    static int RepeatIndex(int val, int max);

    void onStart() override { Play(); }
    void onUpdate() override;
    bool isBusy() const override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;

  private:
    int frameCount() const { return static_cast<int>(frames.size()); }
    int firstIndex() const { return framerate < 0 ? frameCount() - 1 : 0; }
    int nextIndex() const { return framerate > 0 ? mIndex + 1 : mIndex - 1; }
    float now() const;
};

}  // namespace tiffinora
