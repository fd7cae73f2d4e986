#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tiffinora::devserver {

// What one request may bring at most; a larger one is refused before it is read further.
struct RequestLimits {
    size_t maxHeaderBytes = 8 * 1024;  // request line and header lines together
    size_t maxHeaders = 64;
    // A configuration request is three short fields; every route refuses a larger body,
    // chunked or not.
    size_t maxBodyBytes = 64 * 1024;
};

struct HttpRequest {
    std::string method;
    std::string target;                                        // as sent: path and query
    std::string path;                                          // the target up to "?", still percent-encoded
    int minorVersion = 1;                                      // HTTP/1.<minorVersion>
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;                                          // decoded when it came in chunks
    bool keepAlive = true;

    // The first header of that (lower-case) name, empty when there is none.
    std::string_view header(std::string_view lowerCaseName) const;
};

// `text` without the spaces and tabs around it, as a header's value or a list item is read.
std::string_view trimmedOfBlanks(std::string_view text);

// Reads requests one after the other from the bytes of one connection, as they arrive: the
// head once it is whole, then the body by its length or its chunks. Nothing beyond the limits
// is ever kept: a head, header count or body over them fails the request at once.
class RequestReader {
  public:
    enum class Progress {
        NeedMore,  // the request is not whole yet
        Complete,  // take() gives it
        Failed,    // failureStatus() says why; the connection cannot be read further
    };

    explicit RequestReader(const RequestLimits& limits) : limits_(limits) {}

    // Consumes from the front of `input` what belongs to the current request.
    Progress advance(std::string& input);
    // The finished request; the reader starts on the next one.
    HttpRequest take();
    // 400 malformed, 413 body too large, 431 head too large, 501 unknown transfer coding,
    // 505 unknown version.
    int failureStatus() const { return failureStatus_; }
    // True once per request whose head asked "Expect: 100-continue" and whose body is still
    // to come: the client waits for a "100 Continue" before it sends it.
    bool takeContinueWish();
    // True while a request has begun (a byte of it has arrived) but is not whole.
    bool started(const std::string& input) const { return stage_ != Stage::Head || !input.empty(); }

  private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };

    Progress fail(int status);
    Progress parseHead(std::string_view head);
    Progress readChunks(std::string& input);

    const RequestLimits limits_;
    Stage stage_ = Stage::Head;
    size_t scanned_ = 0;  // bytes of input already searched for the end of the head
    size_t bodyLength_ = 0;
    size_t chunkLeft_ = 0;
    size_t trailerBytes_ = 0;
    bool continueWish_ = false;
    int failureStatus_ = 0;
    HttpRequest request_;
};

}  // namespace tiffinora::devserver
