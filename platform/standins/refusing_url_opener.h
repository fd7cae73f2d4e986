#pragma once

#include "platform/os/url_opener.h"

namespace engine {

// The URL opener of a place that opens nothing: every opening fails at once ("nothing opens
// addresses here"), so the caller says so as it would for any failed opening.
class RefusingUrlOpener final : public UrlOpener {
  public:
    UrlOpeningHandle open(std::string_view address) override;
};

}  // namespace engine
