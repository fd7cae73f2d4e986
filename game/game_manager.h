#pragma once

#include <string>

#include "game/catalog.h"
#include "game/singleton.h"

namespace tiffinora {

class Player;

// The game-wide state for the run: the shape and colour the player chose, the thirteen item
// catalogs, the pause switch and the corner menu's sound switch. The scene carries one, on
// an object tagged "GameManager", which survives scene loads; a later duplicate destroys
// itself.
class GameManager : public engine::Cloneable<GameManager, Singleton<GameManager>> {
  public:
    static constexpr const char* kTypeName = "GameManager";
    static constexpr const char* kTag = "GameManager";

    // Names of the tapped shape and colour objects ("1".."4"); empty until first chosen.
    std::string lunchboxIndex;
    std::string colorIndex;
    engine::Ref<Player> player;
    Catalog lunchboxDictionary;
    Catalog burgersDictionary;
    Catalog chipsDictionary;
    Catalog hotdogsDictionary;
    Catalog sandwichesDictionary;
    Catalog adonsDictionary;
    Catalog chocolatesDictionary;
    Catalog cookiesDictionary;
    Catalog cupcakesDictionary;
    Catalog donutsDictionary;
    Catalog spoonsDictionary;
    Catalog milkDictionary;
    Catalog ketchupsDictionary;
    bool isPaused = false;
    bool isSoundPaused = false;

    // Freeze and resume everything that runs on game time (the global time scale 0 and 1).
    void PauseGame();
    void UnPauseGame();

    void onCreate() override;
    // Replaces the base's: lookups end only when no tagged game manager is left, so a
    // destroyed duplicate does not stop them while the first one lives.
    void onDestroy() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    const engine::OperationTable& operations() const override;
};

}  // namespace tiffinora
