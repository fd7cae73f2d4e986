/*
 * Keeps the score both in memory and in the preferences store, and runs the daily bonus clock from
 * a stored time stamp. onStart() settles the score first, then makes sure there is a stamp, then
 * tests whether a day has passed. The methods that change the score end in SavePlayerScore(),
 * which writes to disk at once.
 */
#include "game/player.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/storage/preferences_store.h"

namespace tiffinora {

namespace {

constexpr std::string_view kScoreSetKey = "IsPlayerScoreSet";
constexpr std::string_view kScoreKey = "PlayerScore";
constexpr int kVideoBonusCount = 2;

// Callers add in 64 bits, so the sum is still exact when it gets here: 2147483647 + 1 comes back
// as 2147483647.
std::int32_t clampToInt32(long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void Player::onStart() {
    engine::PreferencesStore& prefs = *platform().prefs;
    // The flag tells a first run from a stored score of 0. It is set after the score is saved, so
    // a run that ends in between just saves the starting score again next time.
    if (prefs.getString(kScoreSetKey) != "True") {
        SavePlayerScore();
        prefs.setString(kScoreSetKey, "True");
        prefs.save();
    } else {
        score = prefs.getInt(kScoreKey);
    }
    initializeDailyVideoAdCount();
    IsBonusReady();
}

std::int32_t Player::GetPlayerScore() const {
    return platform().prefs->getInt(kScoreKey, 0);
}

void Player::SetPlayerScore(std::int32_t value) {
    score = value;
    SavePlayerScore();
}

void Player::UpdatePlayerScore(std::int32_t value) {
    score = clampToInt32(static_cast<long long>(score) + value);
    SavePlayerScore();
}

void Player::SavePlayerScore() {
    platform().prefs->setInt(kScoreKey, score);
    platform().prefs->save();
}

bool Player::DeductPlayerCoins(std::int32_t value) {
    platform().log->info(std::to_string(score));
    // With 5 coins, taking 5 leaves 0 and passes, while taking 6 gives -1 and is refused. A
    // negative `value` adds coins, hence the upper bound.
    const long long left = static_cast<long long>(score) - value;
    if (left < 0 || left > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    score = static_cast<std::int32_t>(left);
    SavePlayerScore();
    return true;
}

std::optional<engine::LocalDateTime> Player::storedStamp() const {
    const engine::PreferencesStore& prefs = *platform().prefs;
    if (!prefs.hasKey(GAME_LAST_OPENED)) {
        return std::nullopt;
    }
    return engine::parseLocalDateTime(prefs.getString(GAME_LAST_OPENED));
}

void Player::initializeDailyVideoAdCount() {
    const engine::LocalClock& clock = *platform().clock;
    // A stamp that is missing or no longer reads as a time (a damaged entry, an older text
    // form) counts as missing, and the clock starts again from now.
    const std::optional<engine::LocalDateTime> stamp = storedStamp();
    // The times are compared as text, so to the second. A stamp made within the current second is
    // written again, along with the bonus count.
    if (!stamp || engine::formatLocalDateTime(*stamp) == engine::formatLocalDateTime(clock.now())) {
        saveCurrentTime();
    }
}

void Player::saveCurrentTime() {
    engine::PreferencesStore& prefs = *platform().prefs;
    prefs.setString(GAME_LAST_OPENED, engine::formatLocalDateTime(platform().clock->now()));
    prefs.setInt(Video_Bonus_Index, kVideoBonusCount);
    prefs.save();
}

void Player::IsBonusReady() {
    engine::PreferencesStore& prefs = *platform().prefs;
    const engine::LocalDateTime now = platform().clock->now();
    // Without a readable stamp the span runs from now to now, which is 0 days and resets nothing.
    const engine::LocalDateTime stamp = storedStamp().value_or(now);
    const long long elapsedDays = engine::wholeDaysBetween(stamp, now);
    platform().log->info(std::to_string(elapsedDays));
    if (elapsedDays > 0) {
        // The new stamp is the current time, not the old one plus a day, so the next day counts
        // from this check.
        prefs.setString(GAME_LAST_OPENED, engine::formatLocalDateTime(now));
        prefs.setInt(Video_Bonus_Index, kVideoBonusCount);
    }
}

}  // namespace tiffinora
