#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "tools/asset_builders/synth.h"

namespace tiffinora {

// The sounds this builder makes, the game's every sound: the names of the recipes' table in
// sound_recipes.cpp, the one list of them (the store's sounds/<name>.wav).
std::span<const std::string_view> soundNames();

// The sound of that name, or nothing for a name it does not know.
std::optional<Track> makeSound(std::string_view name);

}  // namespace tiffinora
