// tiffinora-server: serves the configuration documents and promotion media of a content
// root to the game during development.

#include <CLI/CLI.hpp>

#include "tiffinora/version.h"
#include "tools/dev_server/dev_server.h"

// Binds each command-line option to a field of one ServerOptions, lets CLI11 fill and check them,
// then hands the struct to runServer(), whose result becomes the exit code. An option that is not
// given leaves its field untouched, so the defaults are whatever the fields hold when the options
// are added.
int main(int argc, char** argv) {
    using namespace tiffinora::devserver;
    ServerOptions options;
    // Must come before the options are added: capture_default_str() reads the field at that moment
    // for the help text.
    options.answers.allowOrigin = std::string(kDefaultAllowOrigin);
    CLI::App app{"Development server for the game's remote configuration and promotion media"};
    app.set_version_flag("--version", std::string("tiffinora-server ") + tiffinora::kVersion);
    app.add_option("--root", options.root, "content root with config/, PromoImages/ and PromoVideos/")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port to listen on; 0 picks a free one and prints it")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--allow-origin", options.answers.allowOrigin,
                   "Access-Control-Allow-Origin of every answer: the origin a web page may ask from")
        ->capture_default_str();
    // The upper bound is 365 days of 86400 seconds. Zero is accepted and goes out as "max-age=0".
    app.add_option("--cache-seconds", options.answers.configurationMaxAgeSeconds,
                   "how long a cache may keep a configuration answer (Cache-Control max-age)")
        ->check(CLI::Range(0, 31536000))
        ->capture_default_str();
    app.add_flag("--dev", options.answers.nameSources,
                 "name the file behind each answer in an X-Tiffinora-Source header (development only)");
    app.add_flag("--quiet", options.quiet, "do not log a line per request");

    // References, not copies: CLI11 keeps the address of each bound variable and writes to it in
    // parse(), so these must lead into the options that runServer() receives.
    RequestLimits& requests = options.requests;
    ConnectionLimits& connections = options.connections;
    const char* limits = "Limits";
    app.add_option("--max-body-bytes", requests.maxBodyBytes, "largest request body, chunked or not")
        ->check(CLI::Range(size_t{0}, size_t{1} << 30))
        ->capture_default_str()
        ->group(limits);
    app.add_option("--max-header-bytes", requests.maxHeaderBytes, "largest request line and headers together")
        ->check(CLI::Range(size_t{256}, size_t{1} << 20))
        ->capture_default_str()
        ->group(limits);
    app.add_option("--max-headers", requests.maxHeaders, "most header lines in a request")
        ->check(CLI::Range(size_t{1}, size_t{10000}))
        ->capture_default_str()
        ->group(limits);
    // The lower bound rules out zero and equals one round of the server's deadline checks, which
    // run ten times a second.
    app.add_option("--idle-timeout", connections.idleSeconds,
                   "seconds a connection may wait before the first byte of a request")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str()
        ->group(limits);
    app.add_option("--request-timeout", connections.requestSeconds,
                   "seconds from the first byte of a request to its last")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str()
        ->group(limits);
    app.add_option("--write-timeout", connections.writeSeconds,
                   "seconds an answer may go out without any progress")
        ->check(CLI::Range(0.1, 3600.0))
        ->capture_default_str()
        ->group(limits);
    app.add_option("--max-connections", connections.maxConnections, "most open connections")
        ->check(CLI::Range(size_t{1}, size_t{1} << 20))
        ->capture_default_str()
        ->group(limits);
    app.add_option("--max-connections-per-address", connections.maxConnectionsPerAddress,
                   "most open connections from one client address (a proxy in front is one address)")
        ->check(CLI::Range(size_t{1}, size_t{1} << 20))
        ->capture_default_str()
        ->group(limits);
    // The shift needs size_t{1}: a plain 1 << 34 would overflow a 32-bit int. With a 64-bit size_t
    // the bound is 16 GiB.
    app.add_option("--file-cache-bytes", options.fileCacheBytes,
                   "bytes of files kept in memory (checked against the disk on every request)")
        ->check(CLI::Range(size_t{0}, size_t{1} << 34))
        ->capture_default_str()
        ->group(limits);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version also arrive as a ParseError; exit() prints their text and returns
        // 0. For a real error, such as a missing --root, it prints the message and returns a CLI11
        // code of its own, which becomes a plain 1 here.
        return app.exit(error) == 0 ? 0 : 1;
    }
    return runServer(options);
}
