#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Body size caps of the callers: a larger body fails the request instead of filling memory.
inline constexpr size_t kConfigurationMaxBytes = size_t{1} << 20;
inline constexpr size_t kPictureMaxBytes = size_t{8} << 20;
inline constexpr size_t kVideoMaxBytes = size_t{64} << 20;

// The outcome of one request. `ok` holds only for a 2xx status with a non-empty body; every
// other outcome (error status, transport failure, body over the cap, empty body) has `ok`
// false, an empty `body` and a readable `error`, so a failure can never pass for content.
struct HttpResponse {
    bool ok = false;
    int status = 0;  // the HTTP status, 0 when no answer arrived
    std::string error;
    std::string body;
};

// Classifies a finished transfer by the rule above.
HttpResponse transferResponse(int status, std::string body);
// A request that got no usable answer; `status` is kept when the server did answer.
HttpResponse failedResponse(std::string error, int status = 0);
// The failure of a body that outgrew its cap.
HttpResponse oversizedResponse(size_t maxBytes, int status = 0);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One request in flight. The client marks it done on the main thread, during poll(), so a
// routine that waits on done() resumes there.
class HttpRequest {
  public:
    bool done() const { return done_; }
    // Meaningful once done(); before that it reads as a failure without error text.
    const HttpResponse& response() const { return response_; }

  private:
    friend class HttpClient;

    bool done_ = false;
    HttpResponse response_;
};

using HttpRequestHandle = std::shared_ptr<const HttpRequest>;

// HTTP for the behaviours: POST of a URL-encoded form and GET of bytes. Transfers run off the
// main thread; poll(), called once per frame by the main loop, completes the finished ones.
class HttpClient {
  public:
    virtual ~HttpClient() = default;

    virtual HttpRequestHandle post(std::string_view url, FormFields formFields, size_t maxBytes) = 0;
    virtual HttpRequestHandle get(std::string_view url, size_t maxBytes) = 0;
    virtual void poll() = 0;
    // Whether a request is still to be completed by poll().
    virtual bool hasRequestsInFlight() const { return false; }

  protected:
    static void finish(HttpRequest& request, HttpResponse response);
};

// Percent-encodes everything but the unreserved characters (letters, digits, "-", ".", "_",
// "~"), for names put into an address and for form fields.
std::string percentEncode(std::string_view text);

// "name=value&name=value" with both sides percent-encoded, in the given order.
std::string encodeForm(const FormFields& formFields);

}  // namespace engine
