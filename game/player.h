#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/os/local_clock.h"
#include "platform/scene/behaviour.h"

namespace tiffinora {

// The player's score, kept in the store under "PlayerScore", and the daily video-bonus clock:
// "VAOpened" holds the local time of its last reset ("YYYY-MM-DD HH:MM:SS", the same on every
// device), "VAIndex" the bonus count, 2 after each reset. Before its first frame the player
// creates or loads the score, stamps the clock when it has no readable stamp, and resets it
// once a whole day has passed.
class Player : public engine::Cloneable<Player> {
  public:
    std::int32_t score = 0;
    std::int32_t stars = 0;
    std::int32_t maxStars = 25;

    // The stored score (0 if missing), not `score`.
    std::int32_t GetPlayerScore() const;
    void SetPlayerScore(std::int32_t value);
    // Adds to the score; the sum stops at the ends of the 32-bit range.
    void UpdatePlayerScore(std::int32_t value);
    // Stores `score` and writes the store to disk.
    void SavePlayerScore();
    // Takes `value` coins when the score covers them (exactly 0 left is fine); false, and
    // nothing changed, when it does not.
    bool DeductPlayerCoins(std::int32_t value);
    // Resets the video-bonus clock when at least one whole day passed since its stamp.
    void IsBonusReady();

    void onStart() override;

  private:
    static constexpr std::string_view GAME_LAST_OPENED = "VAOpened";
    static constexpr std::string_view Video_Bonus_Index = "VAIndex";

    void initializeDailyVideoAdCount();
    void saveCurrentTime();
    // The stored stamp; nothing when it is missing or no longer reads as a time.
    std::optional<engine::LocalDateTime> storedStamp() const;
};

}  // namespace tiffinora
