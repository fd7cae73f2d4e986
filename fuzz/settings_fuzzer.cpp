// The settings loader over the game's own defaults. The input up to its first NUL byte is the
// settings file (none when that part is empty); each NUL-separated part after it is one
// "--set" override.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/default_settings.h"
#include "fuzz/fuzz_support.h"
#include "platform/os/settings.h"
#include "tests/support/temporary_directory.h"

namespace {

using tiffinora::fuzzing::check;

struct Inputs {
    std::string_view file;
    std::vector<std::string> overrides;
};

// For "{}", NUL, "a=1", NUL, "b=2" the file is "{}" and the overrides are "a=1" and "b=2". Without
// a NUL the whole text is the file, and a NUL at the very end adds one empty override. The file
// part is a view into the fuzzer's bytes, so it is valid only during that run.
Inputs split(std::string_view text) {
    Inputs inputs;
    std::size_t nul = text.find('\0');
    inputs.file = text.substr(0, nul);
    while (nul != std::string_view::npos) {
        const std::size_t start = nul + 1;
        nul = text.find('\0', start);
        inputs.overrides.emplace_back(text.substr(start, nul == std::string_view::npos ? nul : nul - start));
    }
    return inputs;
}

struct Fixture {
    std::string defaults = tiffinora::defaultSettingsJson();
    std::vector<std::string> defaultKeys;
    engine::TemporaryDirectory directory;
    // Built from `directory`, which must therefore stay declared above it.
    std::filesystem::path file = directory.path() / "settings.json";

    Fixture() {
        std::string error;
        const auto settings = engine::Settings::load(defaults, std::nullopt, {}, &error);
        check(settings.has_value(), "the defaults do not load: " + error);
        defaultKeys = settings->keys();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made on the first input and kept, so the defaults are loaded for their keys only once and
    // later inputs share one directory.
    static Fixture fixture;
    const Inputs inputs = split(tiffinora::fuzzing::asText(data, size));
    std::optional<std::filesystem::path> file;
    // With no file part the path stays unset, so a settings.json left by an earlier input is not
    // read.
    if (!inputs.file.empty()) {
        tiffinora::fuzzing::writeFile(fixture.file, inputs.file);
        file = fixture.file;
    }
    std::string error;
    const auto settings = engine::Settings::load(fixture.defaults, file, inputs.overrides, &error);
    if (!settings) {
        check(!error.empty(), "refused settings come without a reason");
        return 0;
    }
    // Neither the file nor an override may add or drop a key.
    check(settings->keys() == fixture.defaultKeys, "loaded settings do not have the defaults' keys");
    return 0;
}
