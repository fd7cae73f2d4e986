#include "tools/dev_server/http_request.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tiffinora::devserver {

namespace {

constexpr int kBadRequest = 400;
constexpr int kPayloadTooLarge = 413;
constexpr int kHeadTooLarge = 431;
constexpr int kNotImplemented = 501;
constexpr int kVersionNotSupported = 505;
// A chunk-size line: the size in hex and perhaps extensions, which are ignored.
constexpr size_t kMaxChunkLineBytes = 1024;

bool isTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Whether a comma-separated header value lists `token`, in any letter case.
bool listsToken(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        const size_t comma = value.find(',');
        if (lowerCase(trimmedOfBlanks(value.substr(0, comma))) == token) {
            return true;
        }
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    return false;
}

}  // namespace

std::string_view trimmedOfBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view HttpRequest::header(std::string_view lowerCaseName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerCaseName) {
            return value;
        }
    }
    return {};
}

RequestReader::Progress RequestReader::fail(int status) {
    failureStatus_ = status;
    stage_ = Stage::Done;
    return Progress::Failed;
}

RequestReader::Progress RequestReader::advance(std::string& input) {
    if (failureStatus_ != 0) {
        return Progress::Failed;
    }
    if (stage_ == Stage::Done) {
        return Progress::Complete;
    }
    if (stage_ == Stage::Head) {
        const size_t end = input.find("\r\n\r\n", scanned_ > 3 ? scanned_ - 3 : 0);
        if (end == std::string::npos) {
            scanned_ = input.size();
            return input.size() > limits_.maxHeaderBytes ? fail(kHeadTooLarge) : Progress::NeedMore;
        }
        if (end + 4 > limits_.maxHeaderBytes) {
            return fail(kHeadTooLarge);
        }
        const Progress head = parseHead(std::string_view(input).substr(0, end));
        input.erase(0, end + 4);
        scanned_ = 0;
        if (head != Progress::NeedMore) {
            return head;
        }
    }
    if (stage_ == Stage::Body) {
        if (input.size() < bodyLength_) {
            return Progress::NeedMore;
        }
        request_.body = input.substr(0, bodyLength_);
        input.erase(0, bodyLength_);
        stage_ = Stage::Done;
        return Progress::Complete;
    }
    return readChunks(input);
}

RequestReader::Progress RequestReader::parseHead(std::string_view head) {
    request_ = HttpRequest();
    const size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos ||
        requestLine.find(' ', secondSpace + 1) != std::string_view::npos) {
        return fail(kBadRequest);
    }
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(secondSpace + 1);
    if (!isToken(method) || target.empty() ||
        std::any_of(target.begin(), target.end(), [](char c) { return c <= ' ' || c == 0x7F; })) {
        return fail(kBadRequest);
    }
    if (version.size() != 8 || version.substr(0, 7) != "HTTP/1.") {
        return fail(version.starts_with("HTTP/") ? kVersionNotSupported : kBadRequest);
    }
    if (version[7] != '0' && version[7] != '1') {
        return fail(kVersionNotSupported);
    }
    request_.method = std::string(method);
    request_.target = std::string(target);
    request_.path = std::string(target.substr(0, target.find('?')));
    request_.minorVersion = version[7] - '0';

    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const size_t colon = line.find(':');
        // No name without a colon, no space before it, no folded continuation lines.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
            return fail(kBadRequest);
        }
        if (request_.headers.size() == limits_.maxHeaders) {
            return fail(kHeadTooLarge);
        }
        request_.headers.emplace_back(lowerCase(line.substr(0, colon)),
                                      std::string(trimmedOfBlanks(line.substr(colon + 1))));
    }

    const bool http11 = request_.minorVersion == 1;
    if (http11 && request_.header("host").empty()) {
        return fail(kBadRequest);
    }
    const std::string_view connection = request_.header("connection");
    request_.keepAlive = http11 ? !listsToken(connection, "close") : listsToken(connection, "keep-alive");

    std::string_view length;
    bool chunked = false;
    for (const auto& [name, value] : request_.headers) {
        if (name == "content-length") {
            // Two different lengths leave the body's end in doubt.
            if (!length.empty() && length != value) {
                return fail(kBadRequest);
            }
            length = value;
        } else if (name == "transfer-encoding") {
            if (chunked || lowerCase(value) != "chunked") {
                return fail(kNotImplemented);
            }
            chunked = true;
        }
    }
    // A length beside the chunks, or chunks in HTTP/1.0, would let two readers of this
    // request disagree where it ends.
    if (chunked && (!length.empty() || !http11)) {
        return fail(kBadRequest);
    }
    size_t bodyLength = 0;
    if (!length.empty()) {
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bodyLength);
        if (error == std::errc::result_out_of_range) {
            return fail(kPayloadTooLarge);
        }
        if (error != std::errc() || end != length.data() + length.size()) {
            return fail(kBadRequest);
        }
        if (bodyLength > limits_.maxBodyBytes) {
            return fail(kPayloadTooLarge);
        }
    }
    const bool bodyFollows = chunked || bodyLength > 0;
    continueWish_ = bodyFollows && http11 && lowerCase(request_.header("expect")) == "100-continue";
    if (chunked) {
        stage_ = Stage::ChunkSize;
    } else if (bodyLength > 0) {
        bodyLength_ = bodyLength;
        stage_ = Stage::Body;
    } else {
        stage_ = Stage::Done;
        return Progress::Complete;
    }
    return Progress::NeedMore;
}

RequestReader::Progress RequestReader::readChunks(std::string& input) {
    for (;;) {
        switch (stage_) {
            case Stage::ChunkSize: {
                const size_t end = input.find("\r\n");
                if (end == std::string::npos) {
                    return input.size() > kMaxChunkLineBytes ? fail(kBadRequest) : Progress::NeedMore;
                }
                const std::string_view line =
                    std::string_view(input).substr(0, std::min(end, input.find(';')));
                const std::string_view digits = trimmedOfBlanks(line);
                size_t size = 0;
                const auto [last, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
                if (error == std::errc::result_out_of_range) {
                    return fail(kPayloadTooLarge);
                }
                if (error != std::errc() || last != digits.data() + digits.size()) {
                    return fail(kBadRequest);
                }
                if (size > limits_.maxBodyBytes - request_.body.size()) {
                    return fail(kPayloadTooLarge);
                }
                input.erase(0, end + 2);
                chunkLeft_ = size;
                stage_ = size == 0 ? Stage::Trailers : Stage::ChunkData;
                break;
            }
            case Stage::ChunkData: {
                const size_t taken = std::min(chunkLeft_, input.size());
                request_.body.append(input, 0, taken);
                input.erase(0, taken);
                chunkLeft_ -= taken;
                if (chunkLeft_ > 0) {
                    return Progress::NeedMore;
                }
                stage_ = Stage::ChunkEnd;
                break;
            }
            case Stage::ChunkEnd:
                if (input.size() < 2) {
                    return Progress::NeedMore;
                }
                if (input.compare(0, 2, "\r\n") != 0) {
                    return fail(kBadRequest);
                }
                input.erase(0, 2);
                stage_ = Stage::ChunkSize;
                break;
            case Stage::Trailers: {
                // Trailer lines are read and dropped, within the head's limit.
                const size_t end = input.find("\r\n");
                if (end == std::string::npos) {
                    return trailerBytes_ + input.size() > limits_.maxHeaderBytes ? fail(kHeadTooLarge)
                                                                                 : Progress::NeedMore;
                }
                trailerBytes_ += end + 2;
                if (trailerBytes_ > limits_.maxHeaderBytes) {
                    return fail(kHeadTooLarge);
                }
                input.erase(0, end + 2);
                if (end == 0) {
                    stage_ = Stage::Done;
                    return Progress::Complete;
                }
                break;
            }
            default:
                return Progress::NeedMore;
        }
    }
}

HttpRequest RequestReader::take() {
    HttpRequest finished = std::move(request_);
    request_ = HttpRequest();
    stage_ = Stage::Head;
    scanned_ = 0;
    bodyLength_ = 0;
    chunkLeft_ = 0;
    trailerBytes_ = 0;
    continueWish_ = false;
    return finished;
}

bool RequestReader::takeContinueWish() {
    const bool wish = continueWish_;
    continueWish_ = false;
    return wish;
}

}  // namespace tiffinora::devserver
