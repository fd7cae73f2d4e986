// The game in a browser page. The page (platform/web/page) reads its address before the game
// starts: `?script=URL` runs that script first, as --script does in the window, and every
// `set=KEY=VALUE` overrides a setting, as --set does. The console goes to the browser's
// console; a script's last line is "script: done" or the failed line's message. The data
// directory is /data, the page's storage (IndexedDB), loaded before the game starts.

#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_runtime.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "scenes/first_scene.h"

extern "C" char* tiffinora_web_fetch_text(const char* url);

namespace {

// The page's settings overrides, one KEY=VALUE a line.
EM_JS(char*, tiffinora_web_page_settings, (),
      { return allocateUTF8((Module.tiffinoraSettings || []).join('\n')); });

// The address of the page's script; empty without one.
EM_JS(char*, tiffinora_web_page_script, (), { return allocateUTF8(Module.tiffinoraScript || ""); });

std::string takeText(char* text) {
    std::string taken = text != nullptr ? text : "";
    std::free(text);
    return taken;
}

}  // namespace

int main() {
    tiffinora::RuntimeOptions options;
    options.driver = "web";
    options.dataDirectory = "/data";
    options.buildScene = tiffinora::buildFirstScene;
    std::istringstream settings(takeText(tiffinora_web_page_settings()));
    for (std::string line; std::getline(settings, line);) {
        if (!line.empty()) {
            options.overrides.push_back(line);
        }
    }

    std::optional<tiffinora::Script> script;
    const std::string scriptAddress = takeText(tiffinora_web_page_script());
    if (!scriptAddress.empty()) {
        char* text = tiffinora_web_fetch_text(scriptAddress.c_str());
        if (text == nullptr) {
            // Line 0: the script failed before its first line.
            std::cerr << "script line 0 failed: cannot fetch the script " << scriptAddress << std::endl;
            return 1;
        }
        std::string error;
        script = tiffinora::parseScript(takeText(text), &error);
        if (!script) {
            // "script line N: why" is said as a failed line, as a line that fails when it runs.
            const std::size_t colon = error.find(": ");
            std::cerr << (colon == std::string::npos ? error : error.insert(colon, " failed")) << std::endl;
            return 1;
        }
    }

    std::unique_ptr<tiffinora::GameRuntime> runtime = tiffinora::GameRuntime::create(options, std::cerr);
    if (!runtime) {
        return 1;
    }
    if (script) {
        bool quitReached = false;
        std::ostringstream failure;
        const int status = tiffinora::runScript(*script, *runtime, failure, &quitReached);
        if (status != 0) {
            std::cerr << failure.str() << std::flush;
            return status;
        }
        std::cout << "script: done" << std::endl;
        if (quitReached) {
            return 0;
        }
    }
    return runtime->run();
}
