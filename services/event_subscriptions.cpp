/*
 * Runs the stored cancel functions in subscription order, then forgets them.
 */
#include "services/event_subscriptions.h"

namespace tiffinora {

void EventSubscriptions::cancelAll() {
    for (const auto& cancel : cancels_) {
        cancel();
    }
    cancels_.clear();
}

}  // namespace tiffinora
