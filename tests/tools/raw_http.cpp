/*
 * A small blocking HTTP client for tests, built on a plain socket to the loopback address.
 * Received bytes gather in pending_, from which readResponse cuts one answer at a time and leaves
 * the rest for the next call. A connection that could not be made keeps fd_ at -1, and each later
 * operation then reports failure instead of touching a socket. Waiting goes through poll with an
 * absolute deadline, so many small reads share one timeout. The free functions at the end build
 * request texts and run a single request on a fresh connection.
 */
#include "tests/tools/raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace tiffinora::testing {

namespace {

std::string lowerCase(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values a plain char may
    // have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace

// Gives an empty string for a missing header as well as for an empty one; has() tells them apart.
std::string RawResponse::header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

RawConnection::RawConnection(int port, const char* sourceAddress) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        return;
    }
    // The source port stays 0, which lets the system pick a free one, so many connections can
    // share one source address.
    if (sourceAddress != nullptr) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, sourceAddress, &source.sin_addr);
        if (bind(fd_, reinterpret_cast<const sockaddr*>(&source), sizeof(source)) != 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool RawConnection::send(std::string_view bytes) {
    size_t sent = 0;
    while (fd_ >= 0 && sent < bytes.size()) {
        // send may accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to a
        // closed connection into an error; without it SIGPIPE would end the whole test program.
        const ssize_t count = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return fd_ >= 0;
}

bool RawConnection::readMore(std::chrono::steady_clock::time_point deadline) {
    if (fd_ < 0) {
        return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a whole millisecond rounds down to 0 and counts as expired. A negative value must
    // not reach poll, which would wait without end.
    if (left.count() <= 0) {
        return false;
    }
    pollfd readable{fd_, POLLIN, 0};
    if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char buffer[16384];
    const ssize_t count = recv(fd_, buffer, sizeof(buffer), 0);
    // 0 is the peer's orderly close and a negative count an error; both mean that nothing more
    // will come.
    if (count <= 0) {
        return false;
    }
    pending_.append(buffer, static_cast<size_t>(count));
    return true;
}

std::optional<RawResponse> RawConnection::readResponse(std::chrono::milliseconds timeout, bool answerToHead) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    size_t headEnd = std::string::npos;
    while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore(deadline)) {
            return std::nullopt;
        }
    }
    RawResponse response;
    const std::string head = pending_.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, lineEnd);
    // Twelve characters are the least that holds a status: "HTTP/1.1 200" has the version in 0 to
    // 7, a space, and the code at 9 to 11.
    if (statusLine.size() < 12 || statusLine.compare(0, 5, "HTTP/") != 0) {
        return std::nullopt;
    }
    response.status = std::stoi(statusLine.substr(9, 3));
    // The head was cut before its final "\r\n\r\n", so the last header line has no line end of its
    // own. find then gives npos, the rest is taken as that line, and the loop ends. If a name
    // comes twice, the later value wins.
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line =
            head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            response.headers[lowerCase(line.substr(0, colon))] =
                trimmed(std::string_view(line).substr(colon + 1));
        }
    }
    pending_.erase(0, headEnd + 4);
    // An answer to HEAD may announce the length of a body it does not send; waiting for it would
    // run into the timeout. Without a Content-Length the body is empty too, so a "100 Continue"
    // comes back as an answer of its own and the final one is left for the next call.
    const bool bodyless = answerToHead || response.status == 204 || response.status == 304;
    const size_t length = bodyless || !response.has("content-length")
                              ? 0
                              : static_cast<size_t>(std::stoull(response.header("content-length")));
    while (pending_.size() < length) {
        if (!readMore(deadline)) {
            return std::nullopt;
        }
    }
    response.body = pending_.substr(0, length);
    pending_.erase(0, length);
    return response;
}

// Bytes that arrive meanwhile are thrown away, not added to pending_, so answers still wanted must
// be read before this. Without a connection the result is false.
bool RawConnection::closedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (fd_ >= 0 && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{fd_, POLLIN, 0};
        // The deadline may pass between the loop's check and this line. The lower bound of 0 keeps
        // poll from taking a negative rest as "wait forever".
        if (::poll(&readable, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) {
            return false;
        }
        char buffer[4096];
        if (recv(fd_, buffer, sizeof(buffer), 0) <= 0) {
            return true;
        }
    }
    return false;
}

// The timeout covers the reading only and starts once the request has been sent. The connection
// closes on return, so bytes after the first answer are lost.
std::optional<RawResponse> exchange(int port, std::string_view request, std::chrono::milliseconds timeout) {
    RawConnection connection(port);
    if (!connection.send(request)) {
        return std::nullopt;
    }
    return connection.readResponse(timeout, request.substr(0, 5) == "HEAD ");
}

// Content-Length counts the bytes of `body`: "a=1" gives 3. The blank line that ends the head is
// added here, so `extraHeaders` must not bring its own.
std::string formPost(std::string_view path, std::string_view body, std::string_view extraHeaders) {
    return "POST " + std::string(path) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n" + std::string(extraHeaders) + "\r\n" + std::string(body);
}

std::string plainRequest(std::string_view method, std::string_view path, std::string_view extraHeaders) {
    return std::string(method) + " " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           std::string(extraHeaders) + "\r\n";
}

}  // namespace tiffinora::testing
