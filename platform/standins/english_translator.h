#pragma once

#include "platform/os/translator.h"

namespace engine {

// The translator of a player who reads English, the language the game's texts are written
// in: every text stays as written.
class EnglishTranslator final : public Translator {
  public:
    std::string_view translate(std::string_view english) const override { return english; }
};

}  // namespace engine
