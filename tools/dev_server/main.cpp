// tiffinora-server: serves the configuration documents and promotion media of a content
// root to the game during development.

#include <CLI/CLI.hpp>

#include "tiffinora/version.h"
#include "tools/dev_server/dev_server.h"

int main(int argc, char** argv) {
    using namespace tiffinora::devserver;
    ServerOptions options;
    CLI::App app{"Development server for the game's remote configuration and promotion media"};
    app.set_version_flag("--version", std::string("tiffinora-server ") + tiffinora::kVersion);
    app.add_option("--root", options.root, "content root with config/, PromoImages/ and PromoVideos/")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port to listen on; 0 picks a free one and prints it")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--allow-origin", options.allowOrigin,
                   "Access-Control-Allow-Origin of every answer: the origin a web page may ask from")
        ->capture_default_str();
    app.add_flag("--quiet", options.quiet, "do not log a line per request");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 1;
    }
    return runServer(options);
}
