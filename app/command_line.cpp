/*
 * Turns the arguments into one run: the preferences command, the category listing or the game, and
 * returns the process's exit status. Parsing fills local variables through references, and only
 * afterwards is the run chosen and the combination of options checked. For a game, the script is
 * parsed first, then the runtime is created, then the script or the game's own loop runs. Once a
 * runtime exists, its quit has the last word on the status.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/categories_command.h"
#include "app/game_runtime.h"
#include "app/prefs_command.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "platform/os/user_directories.h"
#include "platform/storage/data_directory.h"
#include "scenes/first_scene.h"
#include "tiffinora/version.h"

namespace tiffinora {

namespace {

// After the options in --help (and so in the manual page): the runs, and what the environment
// changes.
constexpr const char* kHelpFooter = R"(Runs:
  tiffinora                                    the game window
  tiffinora --headless --script FILE [--fast]  a script without a window
  tiffinora prefs list|get KEY|set KEY VALUE|set --int KEY N|clear [--data-dir DIR]
                                               the preferences store of a data directory

Environment:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG  the language, with app.language auto: LANGUAGE's
                                       list first (unless the locale is C), as gettext reads it
  XDG_DATA_HOME, XDG_CACHE_HOME        the data and cache directories' bases
  XDG_CONFIG_HOME, XDG_PICTURES_DIR    the pictures folder (user-dirs.dirs first), where the
                                       camera keeps its pictures unless game.picturesDir is set
  TIFFINORA_ASSETS                     another resource store

Information goes to standard output, warnings and errors to standard error.)";

// What the game's options are parsed into. An empty string means the option was not given, and the
// functions below choose the defaults by that.
struct GameOptions {
    bool headless = false;
    bool fast = false;
    std::string script;
    std::string dataDirectory;
    std::string cacheDirectory;
    std::string settingsFile;
    std::vector<std::string> overrides;
};

std::filesystem::path dataDirectoryOrDefault(const std::string& given) {
    return given.empty() ? engine::defaultDataDirectory() : std::filesystem::path(given);
}

RuntimeOptions runtimeOptionsFor(const GameOptions& options, std::string driver) {
    RuntimeOptions runtimeOptions;
    runtimeOptions.driver = std::move(driver);
    runtimeOptions.dataDirectory = dataDirectoryOrDefault(options.dataDirectory);
    // A data directory given on the command line keeps its cache with it (tests, a second
    // player); the default one has the desktop's cache folder.
    if (!options.cacheDirectory.empty()) {
        runtimeOptions.cacheDirectory = options.cacheDirectory;
    } else if (options.dataDirectory.empty()) {
        // Reached only when neither directory was given. With --data-dir alone, no branch sets
        // cacheDirectory and the runtime options keep their own initial value.
        runtimeOptions.cacheDirectory = engine::defaultCacheDirectory();
        // Without a default cache folder, the cache goes into a "cache" folder inside the data
        // directory.
        if (runtimeOptions.cacheDirectory.empty()) {
            runtimeOptions.cacheDirectory = runtimeOptions.dataDirectory / "cache";
        }
    }
    if (!options.settingsFile.empty()) {
        runtimeOptions.settingsFile = options.settingsFile;
    }
    runtimeOptions.overrides = options.overrides;
    runtimeOptions.paced = !options.fast;
    // The function is handed over, not called: the scene is built later, by the runtime.
    runtimeOptions.buildScene = buildFirstScene;
    return runtimeOptions;
}

// The script of --script, parsed whole; nothing (with the reason on standard error) when it
// cannot be read or a line is wrong.
std::optional<Script> readScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "tiffinora: cannot read the script '" << path << "'\n";
        return std::nullopt;
    }
    std::ostringstream text;
    // Reads the whole file at once. An empty file puts the string stream into a failed state but
    // leaves its text empty, so the parser simply gets an empty script.
    text << file.rdbuf();
    std::string error;
    std::optional<Script> script = parseScript(text.str(), &error);
    if (!script) {
        std::cerr << "tiffinora: " << path << ": " << error << "\n";
    }
    return script;
}

// The game headless or in its window; with a script, the window runs its lines first and
// ends at `quit` or a failed line, and otherwise plays on once the script is done.
int runGame(const GameOptions& options) {
    // Read before the runtime is created, so a script with a wrong line ends with 1 before any
    // window opens.
    std::optional<Script> script;
    if (!options.script.empty()) {
        script = readScript(options.script);
        if (!script) {
            return 1;
        }
    }
    std::unique_ptr<GameRuntime> runtime =
        GameRuntime::create(runtimeOptionsFor(options, options.headless ? "headless" : "desktop"), std::cerr);
    if (!runtime) {
        return 1;
    }
    if (!script) {
        return runtime->quit(runtime->run(), std::cerr);
    }
    bool quitReached = false;
    const int status = runScript(*script, *runtime, std::cerr, &quitReached);
    // A headless run ends with its script even when the script has no `quit`. In a window, a
    // script that finishes with status 0 and no `quit` falls through to the ordinary loop below.
    if (options.headless || status != 0 || quitReached) {
        return runtime->quit(status, std::cerr);
    }
    return runtime->quit(runtime->run(), std::cerr);
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    CLI::App app{"Tiffinora: build a lunchbox, pick the food, fill the box.", "tiffinora"};
    app.set_version_flag("--version", std::string("tiffinora ") + kVersion);
    app.footer(kHelpFooter);
    GameOptions options;
    app.add_flag("--headless", options.headless, "Run without a window (needs --script)");
    // The existence check is part of parsing, so a wrong path is a parse error and ends with 1
    // before anything else is done.
    app.add_option("--script", options.script,
                   "Script to run, headless or in the window (which plays on after it unless it quits)")
        ->check(CLI::ExistingFile);
    app.add_flag("--fast", options.fast,
                 "Run headless frames back to back instead of pacing them to the wall clock; each "
                 "still steps headless.frameSeconds of game time (1/60 s unless set)");
    app.add_option("--data-dir", options.dataDirectory,
                   "Data directory, the preferences store (default: $XDG_DATA_HOME/tiffinora, else "
                   "~/.local/share/tiffinora)");
    app.add_option("--cache-dir", options.cacheDirectory,
                   "Cache directory, the promotion videos (default: $XDG_CACHE_HOME/tiffinora, else "
                   "~/.cache/tiffinora; with --data-dir DIR, DIR/cache)");
    app.add_option("--settings", options.settingsFile, "Settings file (JSON, nested objects or dotted keys)")
        ->check(CLI::ExistingFile);
    app.add_option("--set", options.overrides,
                   "Override a setting: KEY=VALUE (repeatable; after --settings). README.md lists the keys");

    // The options and callbacks hold references to these locals, so they must stay in scope until
    // app.parse has returned.
    PrefsRequest prefs;
    std::string prefsDataDirectory;
    CLI::App* prefsCommand =
        app.add_subcommand("prefs", "Read and edit the preferences store of a data directory");
    // Exactly one action must follow: a bare `tiffinora prefs` is a parse error.
    prefsCommand->require_subcommand(1);
    prefsCommand->add_option("--data-dir", prefsDataDirectory, "Data directory");
    prefsCommand->add_subcommand("list", "Every entry: key, kind, value")->callback([&] {
        prefs.action = PrefsRequest::Action::List;
    });
    CLI::App* get = prefsCommand->add_subcommand("get", "One value");
    get->add_option("KEY", prefs.key)->required();
    get->callback([&] { prefs.action = PrefsRequest::Action::Get; });
    CLI::App* set = prefsCommand->add_subcommand("set", "Store a string, or an integer with --int");
    bool setInt = false;
    set->add_flag("--int", setInt, "Store an integer");
    // Positionals are filled in the order they are added, so KEY has to come before VALUE.
    set->add_option("KEY", prefs.key)->required();
    set->add_option("VALUE", prefs.value)->required();
    // Runs once the arguments of `set` are parsed, so setInt is final wherever --int stands.
    // `prefs set --int coins 5` gives SetInt with the key "coins" and the value still as the text
    // "5".
    set->callback([&] { prefs.action = setInt ? PrefsRequest::Action::SetInt : PrefsRequest::Action::Set; });
    prefsCommand->add_subcommand("clear", "Delete every entry")->callback([&] {
        prefs.action = PrefsRequest::Action::Clear;
    });
    // The empty filter selects all subcommands; a call without an argument would give only the
    // parsed ones, none so far. Giving each the option lets --data-dir stand before or after the
    // action, and both places fill the same string. The loop must follow the last add_subcommand
    // on prefs, or a later action would lack the option.
    for (CLI::App* sub : prefsCommand->get_subcommands({})) {
        sub->add_option("--data-dir", prefsDataDirectory, "Data directory");
    }
    CLI::App* categoriesCommand = app.add_subcommand(
        "categories", "The food categories, one a line: word, row of buttons, the items' lock keys");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints. The library's own code for the error is dropped, so
        // that all wrong command lines end with 1.
        app.exit(e);
        return 1;
    }

    // The subcommands return before the checks on game options, which therefore apply to game runs
    // only.
    if (prefsCommand->parsed()) {
        prefs.dataDir = dataDirectoryOrDefault(prefsDataDirectory);
        return runPrefsCommand(prefs, std::cout, std::cerr);
    }
    if (categoriesCommand->parsed()) {
        std::cout << foodCategoryListing();
        return 0;
    }
    // These two checks concern combinations, which the parser does not test: `--headless --script
    // FILE --fast` passes, while `--script FILE --fast` ends with 1 at the second.
    if (options.headless && options.script.empty()) {
        std::cerr << "tiffinora: --headless needs a script: tiffinora --headless --script FILE\n";
        return 1;
    }
    if (options.fast && !options.headless) {
        std::cerr << "tiffinora: --fast is for headless runs; the window's frames follow the display\n";
        return 1;
    }
    return runGame(options);
}

}  // namespace tiffinora
