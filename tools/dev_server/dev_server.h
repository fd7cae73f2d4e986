#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/dev_server/http_request.h"
#include "tools/dev_server/http_server.h"
#include "tools/dev_server/service_answers.h"

namespace tiffinora::devserver {

// The addresses the game uses below its server base ".../GSrvrsControl/".
inline constexpr std::string_view kServiceBase = "/GSrvrsControl/";
inline constexpr std::string_view kConfigurationPath = "/GSrvrsControl/ADN/Seladn.php";
inline constexpr std::string_view kPromoImagesPath = "/GSrvrsControl/ADN/PromoImages/";
inline constexpr std::string_view kPromoVideosPath = "/GSrvrsControl/ADN/PromoVideos/";

inline constexpr std::string_view kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 8765;
// Names the file that answered a request, when the server runs for development (--dev).
inline constexpr const char* kSourceHeader = "X-Tiffinora-Source";
inline constexpr std::string_view kDefaultAllowOrigin = "*";

struct ServerOptions {
    std::filesystem::path root;
    std::string host{kDefaultHost};
    int port = kDefaultPort;  // 0 picks a free port
    bool quiet = false;       // no line per request
    // Access-Control-Allow-Origin, configuration max-age and the source header (--dev).
    AnswerOptions answers;
    RequestLimits requests;
    ConnectionLimits connections;
    // Files kept in memory between requests, checked against the disk on every request.
    size_t fileCacheBytes = size_t{64} << 20;
};

// Serves until SIGINT or SIGTERM. Prints the address it listens on first, with the port it
// got when asked for port 0. Returns the process exit status.
int runServer(const ServerOptions& options);

}  // namespace tiffinora::devserver
