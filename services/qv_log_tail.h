#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace engine {
class Label;
}

namespace tiffinora {

// Keeps the on-screen log's text to its newest `maxEntries` entries: placed on the object
// whose Label holds the log, it appends each entry and drops the oldest ones from the front
// (their numbers are not reused; the console still gets every entry). Without it the text
// grows for the whole run. A text the label held before the first entry counts as one
// entry, the oldest.
class QVLogTail : public engine::Cloneable<QVLogTail> {
  public:
    // The setting that sets `maxEntries` when the scene is built.
    static constexpr std::string_view kMaxEntriesKey = "diagnostics.onScreenEntries";
    static constexpr int kDefaultMaxEntries = 500;
    // More would hold megabytes of text for nobody to read.
    static constexpr int kMostEntries = 100'000;

    int maxEntries = kDefaultMaxEntries;

    // Appends `entry` to `label`'s text, then drops whole entries from its front while there
    // are more than `maxEntries` (at least one is kept).
    void append(engine::Label& label, std::string_view entry);
    // How many entries the text holds now.
    std::size_t entries() const { return sizes_.size(); }

  private:
    std::deque<std::size_t> sizes_;  // bytes of each entry held, oldest first
    std::size_t held_ = 0;           // their sum
};

}  // namespace tiffinora
