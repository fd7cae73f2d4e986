#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tiffinora::devserver {

// The addresses the game uses below its server base ".../GSrvrsControl/".
inline constexpr std::string_view kServiceBase = "/GSrvrsControl/";
inline constexpr std::string_view kConfigurationPath = "/GSrvrsControl/ADN/Seladn.php";
inline constexpr std::string_view kPromoImagesPath = "/GSrvrsControl/ADN/PromoImages/";
inline constexpr std::string_view kPromoVideosPath = "/GSrvrsControl/ADN/PromoVideos/";

inline constexpr std::string_view kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 8765;
// A configuration request is three short fields; anything much larger is refused unread.
inline constexpr size_t kMaxRequestBodyBytes = 64 * 1024;
// Names the file that answered a request, for the log.
inline constexpr const char* kSourceHeader = "X-Tiffinora-Source";
inline constexpr std::string_view kDefaultAllowOrigin = "*";

struct ServerOptions {
    std::filesystem::path root;
    std::string host{kDefaultHost};
    int port = kDefaultPort;  // 0 picks a free port
    bool quiet = false;       // no line per request
    // Access-Control-Allow-Origin of every answer, so that a page on another origin (the web
    // build) may ask: "*" lets any page read the development content.
    std::string allowOrigin{kDefaultAllowOrigin};
};

// Serves until SIGINT or SIGTERM. Prints the address it listens on first, with the port it
// got when asked for port 0. Returns the process exit status.
int runServer(const ServerOptions& options);

}  // namespace tiffinora::devserver
