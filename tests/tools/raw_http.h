#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tiffinora::testing {

// One HTTP answer as it came over the wire.
struct RawResponse {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string header(const std::string& lowerCaseName) const;
    bool has(const std::string& lowerCaseName) const { return headers.count(lowerCaseName) != 0; }
};

// A TCP connection to a loopback port that writes exactly the bytes it is given, so that a
// test can send what no well-behaved client would: half a request, a byte now and then.
class RawConnection {
  public:
    // From `sourceAddress` when given (any 127.x.y.z: each is a client address of its own).
    explicit RawConnection(int port, const char* sourceAddress = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False when the peer has gone.
    bool send(std::string_view bytes);
    // The next answer; nullopt when none arrived within `timeout` or the connection ended
    // before a whole one. An answer to HEAD has no body, whatever its Content-Length says.
    std::optional<RawResponse> readResponse(std::chrono::milliseconds timeout, bool answerToHead = false);
    // True when the peer closes the connection (or resets it) within `timeout`, reading and
    // dropping whatever it sends before.
    bool closedWithin(std::chrono::milliseconds timeout);

  private:
    // Reads more bytes into pending_; false at the end of the stream, an error or the deadline.
    bool readMore(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string pending_;
};

// A request sent on a connection of its own, answered within `timeout`.
std::optional<RawResponse> exchange(int port, std::string_view request,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(5));

// "POST <path> ..." with a form body, Content-Length set, and the given extra header lines
// (each ending in "\r\n").
std::string formPost(std::string_view path, std::string_view body, std::string_view extraHeaders = {});
// "<method> <path> HTTP/1.1" with a Host and the given extra header lines.
std::string plainRequest(std::string_view method, std::string_view path, std::string_view extraHeaders = {});

}  // namespace tiffinora::testing
