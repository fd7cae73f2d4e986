/*
 * Returns each opening already failed, so a caller never waits for an outcome.
 */
#include "platform/standins/refusing_url_opener.h"

namespace engine {

UrlOpeningHandle RefusingUrlOpener::open(std::string_view) {
    auto opening = std::make_shared<UrlOpening>();
    opening->fail("nothing opens addresses here");
    return opening;
}

}  // namespace engine
