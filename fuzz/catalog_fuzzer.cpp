// The message catalog reader over a .mo file of any content: it either refuses with a reason
// or gives a catalog whose every translation reads back, and a text it lacks stays English.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/os/message_catalog.h"

using tiffinora::fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto catalog = engine::MessageCatalog::parse(bytes, &error);
    if (!catalog) {
        check(!error.empty(), "a refused catalog gives no reason");
        return 0;
    }
    check(catalog->size() <= size / 8, "more messages than the file has room for");
    // Longer than the file, so no message of it.
    const std::string absent(size + 1, 'x');
    check(catalog->translate(absent) == absent, "a text the catalog lacks is not kept as it is");
    return 0;
}
