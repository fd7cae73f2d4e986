#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tiffinora::devserver {

// One answer, before it goes out: the status line and Content-Length are written from it.
struct HttpAnswer {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::shared_ptr<const std::string> body;  // may be null: no body
    // The file that answered, relative to the content root, for the log; empty when none.
    std::string source;
    // The connection ends after this answer.
    bool closeAfter = false;

    size_t bodySize() const { return body ? body->size() : 0; }
};

// A text answer of `status`, with that text as its body.
HttpAnswer textAnswer(int status, std::string text);
// The answer to a request that could not be read: the connection ends after it.
HttpAnswer refusal(int status);

// The head of `answer`: status line, `date`, the answer's headers, Content-Length (the body's,
// also when `omitBody`, as for HEAD) and Connection: close when the connection ends after it.
std::string answerHead(const HttpAnswer& answer, std::string_view date, bool keepAlive);

const char* reasonPhrase(int status);

// IMF-fixdate, as in "Sun, 06 Nov 1994 08:49:37 GMT".
std::string httpDate(time_t time);
// Nothing when `text` is not an IMF-fixdate.
std::optional<time_t> parseHttpDate(std::string_view text);

}  // namespace tiffinora::devserver
