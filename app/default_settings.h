#pragma once

#include <string>

namespace tiffinora {

// Every setting the game knows, with its default, as one JSON object. A settings file and
// --set overrides may change these values but not add keys.
std::string defaultSettingsJson();

}  // namespace tiffinora
