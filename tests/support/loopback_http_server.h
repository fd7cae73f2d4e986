#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct ReceivedHttpRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct ScriptedHttpReply {
    int status = 200;
    std::string body;
    // Keeps the connection open without a word until the server is destroyed.
    bool neverAnswer = false;
    // Header lines besides Content-Length and Connection ("Location", ...).
    std::vector<std::pair<std::string, std::string>> headers;
    // A slow link: the body goes out one byte at a time with this pause before each byte.
    std::chrono::milliseconds pauseBeforeEachByte{0};
    // A link that stops: after the headers and this many bytes of the body (its whole length
    // announced), nothing more until the server is destroyed.
    std::optional<size_t> silentAfterBytes;
};

// A tiny HTTP/1.1 server on a free loopback port for testing clients: every request is
// recorded and answered by the handler, one thread per connection.
class LoopbackHttpServer {
  public:
    using Handler = std::function<ScriptedHttpReply(const ReceivedHttpRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(std::string_view target) const;
    std::vector<ReceivedHttpRequest> received() const;

  private:
    void acceptLoop();
    void serve(int connection);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::vector<ReceivedHttpRequest> received_;
    std::vector<std::thread> connectionThreads_;
};

// A loopback port that nothing listens on, for connection failures.
int closedLoopbackPort();

}  // namespace testing_support
