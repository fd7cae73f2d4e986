/*
 * Answers HTTP clients over real sockets, with one thread accepting and one more for each
 * connection, which serves a single request and closes. Every wait on a socket or a pause also
 * watches a stop pipe. The destructor writes one byte there that nobody reads, so the pipe stays
 * readable and wakes all the threads. The list of received requests is shared between threads and
 * guarded by the mutex.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

namespace {

// The caller owns the returned descriptor; `port` is written only on success.
int listenOnFreeLoopbackPort(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, which getsockname reads back after bind.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("cannot listen on a loopback port");
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// Waits until `fd` is readable; false when the stop pipe fired first.
bool waitReadable(int fd, int stopFd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            return false;
        }
        // The stop pipe is looked at first, so a stop wins even when a connection or data is
        // waiting too.
        if (fds[1].revents != 0) {
            return false;
        }
        // Any event counts, a hang-up or error included; the accept or read that follows then
        // reports it.
        if (fds[0].revents != 0) {
            return true;
        }
    }
}

// Waits `pause` unless the stop pipe fires first; false when it did.
bool pauseUnlessStopped(int stopFd, std::chrono::milliseconds pause) {
    pollfd fds[1] = {{stopFd, POLLIN, 0}};
    // poll returns 0 only when the whole time passed without an event.
    return ::poll(fds, 1, static_cast<int>(pause.count())) == 0;
}

bool sendAll(int connection, std::string_view bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return, where SIGPIPE would end the test process.
        const ssize_t count = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            // Keeps the status line complete for other codes, so 503 goes out as "503 Status".
            return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = listenOnFreeLoopbackPort(&port_);
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
        // The destructor does not run when the constructor throws, so the listener is closed by
        // hand.
        close(listener_);
        throw std::runtime_error("pipe failed");
    }
    // Started last, because the thread uses the listener and the stop pipe at once.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = write(stopPipe_[1], &stop, 1);
    // The accept thread is joined first, so connectionThread_ entries can no longer be added while
    // the loop below walks them. The descriptors are closed last, since the threads poll them
    // until they end. A handler that blocks holds up the join.
    acceptThread_.join();
    for (std::thread& thread : connectionThreads_) {
        thread.join();
    }
    close(listener_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

std::string LoopbackHttpServer::url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

std::vector<ReceivedHttpRequest> LoopbackHttpServer::received() const {
    const std::lock_guard lock(mutex_);
    // A copy made under the lock, so a test can walk it while further requests arrive.
    return received_;
}

void LoopbackHttpServer::acceptLoop() {
    while (waitReadable(listener_, stopPipe_[0])) {
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        const std::lock_guard lock(mutex_);
        connectionThreads_.emplace_back([this, connection] {
            // serve returns from many places; closing here covers them all.
            serve(connection);
            close(connection);
        });
    }
}

void LoopbackHttpServer::serve(int connection) {
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    char buffer[4096];
    for (;;) {
        // Checked before waiting, since a request that came whole in one read is followed by no
        // more bytes. With the header end at 60 and a length of 5 it is complete at 60 + 4 + 5 =
        // 69 bytes. Without a Content-Length the body counts as empty.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) {
            break;
        }
        if (!waitReadable(connection, stopPipe_[0])) {
            return;
        }
        const ssize_t count = read(connection, buffer, sizeof(buffer));
        // A client that leaves before its request is complete is neither recorded nor passed to
        // the handler.
        if (count <= 0) {
            return;
        }
        data.append(buffer, static_cast<size_t>(count));
        if (headerEnd == std::string::npos) {
            // Searches all the data so far, so a blank line split between two reads is still
            // found.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string lowered = lowerCase(data.substr(0, headerEnd));
                // The leading line break ties the match to the start of a line, so a longer name
                // ending in "content-length" does not match. The pattern is 17 characters long,
                // and stoul skips the space after it.
                const size_t at = lowered.find("\r\ncontent-length:");
                if (at != std::string::npos) {
                    contentLength = std::stoul(lowered.substr(at + 17));
                }
            }
        }
    }

    ReceivedHttpRequest request;
    const std::string head = data.substr(0, headerEnd);
    const size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from
    // index 4.
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    size_t at = lineEnd;
    // `at` stands on the line break before each header, hence the steps of 2. A line without a
    // colon is skipped, and a repeated name keeps its last value.
    while (at != std::string::npos && at < head.size()) {
        const size_t next = head.find("\r\n", at + 2);
        const std::string line =
            head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const size_t valueStart = line.find_first_not_of(' ', colon + 1);
            request.headers[lowerCase(line.substr(0, colon))] =
                valueStart == std::string::npos ? "" : line.substr(valueStart);
        }
        at = next;
    }
    request.body = data.substr(headerEnd + 4, contentLength);
    {
        // The lock ends before the handler runs, so a handler may call received(), and a request
        // shows up there even if it is never answered.
        const std::lock_guard lock(mutex_);
        received_.push_back(request);
    }

    // Runs on the connection's thread, so with several connections the handler can be called at
    // the same time from different threads.
    const ScriptedHttpReply reply = handler_(request);
    if (reply.neverAnswer) {
        // With the stop pipe in both places this returns only when the server stops; until then
        // the connection stays open.
        waitReadable(stopPipe_[0], stopPipe_[0]);
        return;
    }
    std::string answer =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        answer += name + ": " + value + "\r\n";
    }
    // Announces the full length even if the body is cut below: with 10 bytes and silence after 4,
    // the client keeps waiting for 6 more.
    answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::string_view body =
        std::string_view(reply.body).substr(0, reply.silentAfterBytes.value_or(reply.body.size()));
    if (!sendAll(connection, answer)) {
        return;
    }
    if (reply.pauseBeforeEachByte.count() > 0) {
        for (size_t at = 0; at < body.size(); ++at) {
            // The pause comes before the first byte too, so 10 bytes at 50 ms take at least half a
            // second. A stop ends it midway.
            if (!pauseUnlessStopped(stopPipe_[0], reply.pauseBeforeEachByte) ||
                !sendAll(connection, body.substr(at, 1))) {
                return;
            }
        }
    } else if (!sendAll(connection, body)) {
        return;
    }
    if (reply.silentAfterBytes) {
        waitReadable(stopPipe_[0], stopPipe_[0]);
    }
}

int closedLoopbackPort() {
    int port = 0;
    // Binding and closing at once yields a port number that was free a moment ago.
    close(listenOnFreeLoopbackPort(&port));
    return port;
}

}  // namespace testing_support
