// Requests as the development server reads them off a connection: whatever the bytes and
// however they are split, the reader keeps to its limits, consumes what it reads and reads
// the same requests whole or in pieces.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/dev_server/http_request.h"

namespace {

using tiffinora::devserver::HttpRequest;
using tiffinora::devserver::RequestLimits;
using tiffinora::devserver::RequestReader;
using tiffinora::fuzzing::check;

constexpr RequestLimits kLimits{2048, 16, 4096};

struct Outcome {
    std::vector<std::string> requests;  // method, target and body of each request read
    int failure = 0;
};

// Reads `bytes` handed over `step` bytes at a time (all at once when 0).
Outcome readAll(std::string_view bytes, size_t step) {
    RequestReader reader(kLimits);
    std::string input;
    Outcome outcome;
    size_t at = 0;
    for (;;) {
        const RequestReader::Progress progress = reader.advance(input);
        if (progress == RequestReader::Progress::Failed) {
            outcome.failure = reader.failureStatus();
            check(outcome.failure >= 400 && outcome.failure < 600, "a refusal without an error status");
            return outcome;
        }
        if (progress == RequestReader::Progress::Complete) {
            const HttpRequest request = reader.take();
            check(request.body.size() <= kLimits.maxBodyBytes, "a body over the limit");
            check(request.headers.size() <= kLimits.maxHeaders, "more headers than the limit");
            check(request.target.size() <= kLimits.maxHeaderBytes, "a target longer than the head's limit");
            outcome.requests.push_back(request.method + " " + request.target + "\n" + request.body);
            continue;
        }
        check(input.size() <= kLimits.maxHeaderBytes + kLimits.maxBodyBytes + 1024 + step,
              "the unread input outgrew the limits");
        if (at == bytes.size()) {
            return outcome;
        }
        const size_t piece = step == 0 ? bytes.size() - at : std::min(step, bytes.size() - at);
        input.append(bytes.substr(at, piece));
        at += piece;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t step = 1 + data[0] % 16;
    const std::string_view bytes = tiffinora::fuzzing::asText(data + 1, size - 1);
    const Outcome whole = readAll(bytes, 0);
    const Outcome pieces = readAll(bytes, step);
    check(whole.requests == pieces.requests, "the requests read depend on how the bytes were split");
    check(whole.failure == pieces.failure, "the refusal depends on how the bytes were split");
    return 0;
}
