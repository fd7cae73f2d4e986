/*
 * Supplies the empty default for adapters without setting rules, and compares two adapters by
 * their dynamic class.
 */
#include "ads/basic_ad_network.h"

#include <typeinfo>

#include "platform/os/setting_rules.h"

namespace tiffinora {

std::vector<engine::SettingRule> BasicAdNetwork::settingRules() {
    return {};
}

bool isSameNetwork(const BasicAdNetwork& a, const BasicAdNetwork& b) {
    return typeid(a) == typeid(b);
}

}  // namespace tiffinora
