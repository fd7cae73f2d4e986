#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/translator.h"

namespace engine {
class Behaviour;
class Tweener;
}  // namespace engine

namespace tiffinora {

// What the game's screens share: the click of every tap, the store addresses, the checked
// reading of the chosen shape and colour, and restarting a one-off tween.

// What a sign says after a picture was to be saved for the player.
inline constexpr std::string_view kPictureSavedText = engine::translatable("Picture saved");
inline constexpr std::string_view kPictureNotSavedText = engine::translatable("Could not save the picture");

// The click every button of the screens starts with, through the sound manager.
void playButtonSound();

// The music a screen is heard with.
enum class ScreenMusic { Menu, Building, End };
// Picks `music` on the sound manager and starts it when it is not what plays already.
void playScreenMusic(ScreenMusic music);

// This game's own page in the store the build is made for: "market://details?id=" (or, for
// Amazon, "amzn://apps/android?p=") and the hub's package identifier.
std::string gameStorePageAddress();
// The publisher's other games in the store the build is made for.
std::string publisherPageAddress();

// Leaves the game for `address` through the hub's one way out (the parental gate first);
// with no hub, an error line on the console of `caller` and nothing opens.
void openAddress(const engine::Behaviour& caller, std::string_view address);

// The 0-based index of a 1-based number kept as decimal text ("3" -> 2), when it is one and
// lies below `count`. Otherwise nothing, with an error line naming `what` on the console of
// `caller`: scene data that does not fit the choice must not be indexed with it.
std::optional<std::size_t> indexOfChoice(const engine::Behaviour& caller, std::string_view number,
                                         std::size_t count, std::string_view what);

// While the console of `caller` is debugging, the line "view " + `view`: what the child sees
// now (a screen, a view of a screen, a pop-up).
void showView(const engine::Behaviour& caller, std::string_view view);

// Plays a one-off tween (a bounce, a pop-in) from its start, whichever way it ran last.
void restartForward(engine::Tweener* tween);

}  // namespace tiffinora
