/*
 * Scans the table from its start and returns a copy of the address, so an earlier row wins over a
 * duplicate.
 */
#include "services/privacy_policy.h"

namespace tiffinora {

std::optional<std::string> privacyPolicyAddress(const std::vector<PublisherPrivacyPolicy>& table,
                                                std::string_view domain) {
    for (const PublisherPrivacyPolicy& publisher : table) {
        if (publisher.domain == domain) {
            return publisher.address;
        }
    }
    return std::nullopt;
}

}  // namespace tiffinora
