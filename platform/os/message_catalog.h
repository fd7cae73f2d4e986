#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/os/translator.h"

namespace engine {

// One language's messages, read from a GNU gettext .mo file (as msgfmt writes it from a .po
// file): for each English message its translation. Entries with plural forms or contexts are
// not used by the game and are ignored; an entry with an empty translation is the file's
// header and is skipped too.
class MessageCatalog final : public Translator {
  public:
    // The catalog in `bytes` (a whole .mo file, either byte order); nothing when it is not
    // one, with the reason in `error`.
    static std::optional<MessageCatalog> parse(std::string_view bytes, std::string* error);
    // The catalog in `file`; nothing, with the reason, when it cannot be read or is not one.
    static std::optional<MessageCatalog> load(const std::filesystem::path& file, std::string* error);

    std::string_view translate(std::string_view english) const override;
    std::size_t size() const { return messages_.size(); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> messages_;
};

}  // namespace engine
