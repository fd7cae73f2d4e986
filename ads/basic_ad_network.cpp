#include "ads/basic_ad_network.h"

#include <typeinfo>

#include "hub/qv_utilities.h"
#include "platform/scene/scene_object.h"

namespace tiffinora {

QVUtilities* BasicAdNetwork::hub() const {
    return object().getComponent<QVUtilities>();
}

bool isSameNetwork(const BasicAdNetwork& a, const BasicAdNetwork& b) {
    return typeid(a) == typeid(b);
}

}  // namespace tiffinora
