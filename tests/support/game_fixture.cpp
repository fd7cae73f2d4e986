/*
 * Runs scenes over doubles that the fixture owns, so the store and clock carry over a restart
 * while the scene and captured log start afresh.
 */
#include "tests/support/game_fixture.h"

#include "platform/scene/scene.h"

namespace tiffinora::testing {

GameFixture::GameFixture() : prefs(engine::PreferencesStore::inMemory()), clock(kStart) {
    log.setCapture(true);
    scene = makeScene();
}

GameFixture::~GameFixture() {
    scene.reset();
}

void GameFixture::restart() {
    scene.reset();
    log.clear();
    scene = makeScene();
}

void GameFixture::step(int frames, engine::FrameInput input) {
    for (int i = 0; i < frames; ++i) {
        scene->step(input);
    }
}

std::unique_ptr<engine::Scene> GameFixture::makeScene() {
    auto made = std::make_unique<engine::Scene>(standIns.completed(platform()));
    engine::PreferencesStore* store = prefs.get();
    // The hook keeps a raw pointer, so each scene must go before `prefs`.
    made->addEndOfFrameHook([store] { store->commit(); });
    return made;
}

}  // namespace tiffinora::testing
