#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiffinora {

// One publisher identity and the address of its privacy policy.
struct PublisherPrivacyPolicy {
    std::string domain;
    std::string address;
};

// The address of the first publisher whose identity equals `domain` exactly (letter case
// included), in table order; nothing when none does.
std::optional<std::string> privacyPolicyAddress(const std::vector<PublisherPrivacyPolicy>& table,
                                                std::string_view domain);

}  // namespace tiffinora
