/*
 * Trims a label's text to its newest entries by remembering the byte length of each, so the text
 * itself is not searched.
 */
#include "services/qv_log_tail.h"

#include <algorithm>

#include "platform/ui/label.h"

namespace tiffinora {

void QVLogTail::append(engine::Label& label, std::string_view entry) {
    const std::size_t size = label.textSize();
    if (size < held_) {
        // The text was replaced: what it holds now is one entry.
        sizes_.clear();
        held_ = 0;
    }
    if (size > held_) {
        sizes_.push_front(size - held_);
        held_ = size;
    }
    label.append(entry);
    sizes_.push_back(entry.size());
    held_ += entry.size();

    const std::size_t keep = static_cast<std::size_t>(std::max(1, maxEntries));
    std::size_t cut = 0;
    // With 2 to keep and sizes 5, 7 and 9, cut becomes 5 and held_ goes from 21 to 16; one erase
    // covers all dropped entries.
    while (sizes_.size() > keep) {
        cut += sizes_.front();
        sizes_.pop_front();
    }
    if (cut > 0) {
        label.eraseFront(cut);
        held_ -= cut;
    }
}

}  // namespace tiffinora
