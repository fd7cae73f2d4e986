#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "tools/asset_builders/synth.h"

namespace tiffinora {

// The sounds this builder makes: click, pop, chime, success, music_menu, music_game.
std::span<const std::string_view> soundNames();

// The sound of that name, or nothing for a name it does not know.
std::optional<Track> makeSound(std::string_view name);

}  // namespace tiffinora
