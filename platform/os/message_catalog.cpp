/*
 * Reads a binary message catalog into a hash map and looks texts up in it. load reads the whole
 * file into memory and hands it to parse, which checks the header and the table bounds before it
 * touches an entry, then copies the usable pairs into messages_. One entry out of bounds rejects
 * the whole catalog, so a caller never gets a half-read one.
 */
#include "platform/os/message_catalog.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::size_t kHeaderSize = 28;

// Assembles the word byte by byte, so neither the host's byte order nor alignment matters: 00 00
// 00 1c gives 0x1c000000 unswapped and 28 swapped. The caller must know that at + 4 does not pass
// the end.
std::uint32_t readWord(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        word |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return word;
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::parse(std::string_view bytes, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<MessageCatalog> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    if (bytes.size() < kHeaderSize) {
        return fail("too short for a message catalog");
    }
    const std::uint32_t magic = readWord(bytes, 0, false);
    if (magic != kMagic && magic != kSwappedMagic) {
        return fail("not a message catalog (.mo)");
    }
    const bool swapped = magic == kSwappedMagic;
    if (readWord(bytes, 4, swapped) >> 16 != 0) {
        return fail("a message catalog of an unknown major revision");
    }
    const std::uint64_t count = readWord(bytes, 8, swapped);
    const std::uint64_t originals = readWord(bytes, 12, swapped);
    const std::uint64_t translations = readWord(bytes, 16, swapped);
    // The operands are 64-bit, so a huge count cannot wrap the sum around and pass: a 32-bit count
    // times 8 stays below 2^35.
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
        return fail("its table of messages lies outside the file");
    }
    // The string at the table entry: a length and an offset, the text NUL-terminated there.
    const auto text = [&](std::uint64_t table, std::uint64_t index) -> std::optional<std::string_view> {
        const std::uint64_t length = readWord(bytes, static_cast<std::size_t>(table + index * 8), swapped);
        const std::uint64_t offset =
            readWord(bytes, static_cast<std::size_t>(table + index * 8 + 4), swapped);
        // Equality fails too, because the terminating NUL needs a byte of its own: in 100 bytes,
        // offset 90 takes length 9 but not 10.
        if (offset + length >= bytes.size()) {
            return std::nullopt;
        }
        return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    };
    MessageCatalog catalog;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> original = text(originals, i);
        const std::optional<std::string_view> translation = text(translations, i);
        if (!original || !translation) {
            return fail("message " + std::to_string(i) + " lies outside the file");
        }
        // Contexts (EOT) and plural forms (a NUL inside) are not the game's; the header has
        // the empty message.
        if (original->empty() || translation->empty() ||
            original->find_first_of(std::string_view("\0\4", 2)) != std::string_view::npos) {
            continue;
        }
        // The map gets copies, since load's buffer is gone once it returns. For a repeated
        // original, emplace keeps the first translation.
        catalog.messages_.emplace(*original, *translation);
    }
    return catalog;
}

std::optional<MessageCatalog> MessageCatalog::load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = "cannot read " + file.string();
        }
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    std::optional<MessageCatalog> catalog = parse(bytes, &why);
    if (!catalog && error != nullptr) {
        *error = file.string() + ": " + why;
    }
    return catalog;
}

std::string_view MessageCatalog::translate(std::string_view english) const {
    const auto it = messages_.find(english);
    // The result views either the map's own string or the caller's text, so nothing is allocated.
    return it != messages_.end() ? std::string_view(it->second) : english;
}

}  // namespace engine
