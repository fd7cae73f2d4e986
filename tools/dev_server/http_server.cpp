// Sections, in order (each begins with a "// --- name ---" line):
//   connections   what the server keeps per connection, deadlines
//   loop          the event loop, accepting, closing
//   requests      reading requests and queueing their answers
//   answers       writing answers out, lingering after a refusal

#include "tools/dev_server/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

namespace tiffinora::devserver {

namespace {

constexpr uint64_t kListenerId = 0;
constexpr uint64_t kStopId = 1;
constexpr int kStatusRequestTimeout = 408;
constexpr int kStatusServiceUnavailable = 503;
// Deadlines are checked this often; the event wait never sleeps longer.
constexpr std::chrono::milliseconds kSweepInterval{100};
// After running out of file descriptors, accepting waits this long before it tries again.
constexpr std::chrono::milliseconds kAcceptPause{100};
// Requests already read wait while this much of their answers is still unsent.
constexpr size_t kMaxQueuedBytes = 256 * 1024;
constexpr size_t kReadBytes = 16 * 1024;
constexpr int kMaxEvents = 256;
constexpr size_t kMaxSegments = 16;

std::chrono::steady_clock::duration secondsOf(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

// The client's address as bytes, the key of the per-address count; an IPv4 address seen
// through an IPv6 socket counts as itself.
std::string addressKey(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        const auto& ip4 = reinterpret_cast<const sockaddr_in&>(address);
        return std::string(reinterpret_cast<const char*>(&ip4.sin_addr), sizeof(ip4.sin_addr));
    }
    if (address.ss_family == AF_INET6) {
        const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(address);
        if (IN6_IS_ADDR_V4MAPPED(&ip6.sin6_addr)) {
            return std::string(reinterpret_cast<const char*>(&ip6.sin6_addr) + 12, 4);
        }
        return std::string(reinterpret_cast<const char*>(&ip6.sin6_addr), sizeof(ip6.sin6_addr));
    }
    return {};
}

}  // namespace

// --- connections -----------------------------------------------------------------------------

struct HttpServer::Connection {
    Connection(uint64_t id, int fd, std::string address, const RequestLimits& limits)
        : id(id), fd(fd), address(std::move(address)), reader(limits) {}

    struct Outgoing {
        std::string head;
        std::shared_ptr<const std::string> body;
        size_t sent = 0;  // of head, then body

        size_t size() const { return head.size() + (body ? body->size() : 0); }
    };

    const uint64_t id;
    const int fd;
    const std::string address;
    RequestReader reader;
    std::string input;
    std::deque<Outgoing> output;
    size_t queuedBytes = 0;
    uint32_t watched = 0;  // the epoll events asked for
    bool peerClosed = false;
    bool closeAfterOutput = false;
    bool refused = false;  // a request was refused unread: more of it may follow
    bool lingering = false;
    bool requestStarted = false;
    Clock::time_point requestStart{};
    Clock::time_point lastProgress{};  // of output, or when the connection last became idle
    Clock::time_point lingerEnd{};
    Clock::time_point deadline{};
};

void HttpServer::refreshDeadline(Connection& connection, Clock::time_point now) const {
    if (connection.lingering) {
        connection.deadline = connection.lingerEnd;
    } else if (!connection.output.empty()) {
        connection.deadline = connection.lastProgress + secondsOf(connectionLimits_.writeSeconds);
    } else if (connection.reader.started(connection.input)) {
        if (!connection.requestStarted) {
            connection.requestStarted = true;
            connection.requestStart = now;
        }
        connection.deadline = connection.requestStart + secondsOf(connectionLimits_.requestSeconds);
    } else {
        connection.requestStarted = false;
        connection.deadline = connection.lastProgress + secondsOf(connectionLimits_.idleSeconds);
    }
}

// --- loop ------------------------------------------------------------------------------------

HttpServer::HttpServer(int listener, ConnectionLimits connectionLimits, RequestLimits requestLimits,
                       RequestHandling handling)
    : listener_(listener),
      connectionLimits_(connectionLimits),
      requestLimits_(requestLimits),
      handling_(std::move(handling)) {}

HttpServer::~HttpServer() {
    for (auto& [id, connection] : connections_) {
        ::close(connection->fd);
    }
    if (epoll_ >= 0) {
        ::close(epoll_);
    }
}

bool HttpServer::run(int stopFd) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) {
        return false;
    }
    epoll_event listen{};
    listen.events = EPOLLIN;
    listen.data.u64 = kListenerId;
    epoll_event stop{};
    stop.events = EPOLLIN;
    stop.data.u64 = kStopId;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listen) != 0 ||
        epoll_ctl(epoll_, EPOLL_CTL_ADD, stopFd, &stop) != 0) {
        return false;
    }
    std::vector<epoll_event> events(kMaxEvents);
    Clock::time_point nextSweep = Clock::now() + kSweepInterval;
    for (;;) {
        const int ready =
            epoll_wait(epoll_, events.data(), kMaxEvents, static_cast<int>(kSweepInterval.count()));
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        const Clock::time_point now = Clock::now();
        for (int i = 0; i < ready; ++i) {
            const uint64_t id = events[i].data.u64;
            if (id == kStopId) {
                return true;
            }
            if (id == kListenerId) {
                acceptAll(now);
                continue;
            }
            // A connection closed earlier in this batch has no entry any more.
            const auto found = connections_.find(id);
            if (found != connections_.end()) {
                onEvent(*found->second, events[i].events, now);
            }
        }
        if (now < nextSweep) {
            continue;
        }
        nextSweep = now + kSweepInterval;
        if (listenerPaused_ && now >= listenerResumes_ &&
            epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listen) == 0) {
            listenerPaused_ = false;
        }
        std::vector<uint64_t> expired;
        for (const auto& [id, connection] : connections_) {
            if (connection->deadline <= now) {
                expired.push_back(id);
            }
        }
        for (const uint64_t id : expired) {
            const auto found = connections_.find(id);
            if (found != connections_.end()) {
                expire(*found->second, now);
            }
        }
    }
}

void HttpServer::acceptAll(Clock::time_point now) {
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        const int fd =
            accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: the queued connections wait until some close.
                epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
                listenerPaused_ = true;
                listenerResumes_ = now + kAcceptPause;
            }
            return;
        }
        std::string key = addressKey(address);
        size_t& fromAddress = perAddress_[key];
        if (connections_.size() >= connectionLimits_.maxConnections ||
            fromAddress >= connectionLimits_.maxConnectionsPerAddress) {
            // One try at saying why, never a wait: the connection is not served.
            const HttpAnswer refused = handling_.refuse(kStatusServiceUnavailable);
            const std::string bytes =
                answerHead(refused, date(), false) + (refused.body ? *refused.body : "");
            [[maybe_unused]] const ssize_t sent =
                send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            if (fromAddress == 0) {
                perAddress_.erase(key);
            }
            continue;
        }
        // Each answer goes out in one write, so nothing is gained by holding small ones back.
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        ++fromAddress;
        const uint64_t id = nextId_++;
        auto connection = std::make_unique<Connection>(id, fd, std::move(key), requestLimits_);
        connection->lastProgress = now;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = id;
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
            --fromAddress;
            ::close(fd);
            continue;
        }
        connection->watched = EPOLLIN;
        refreshDeadline(*connection, now);
        connections_.emplace(id, std::move(connection));
    }
}

void HttpServer::watch(Connection& connection, uint32_t events) {
    if (connection.watched == events) {
        return;
    }
    epoll_event event{};
    event.events = events;
    event.data.u64 = connection.id;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.fd, &event);
    connection.watched = events;
}

void HttpServer::close(uint64_t id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) {
        return;
    }
    const auto count = perAddress_.find(found->second->address);
    if (count != perAddress_.end() && --count->second == 0) {
        perAddress_.erase(count);
    }
    ::close(found->second->fd);
    connections_.erase(found);
}

void HttpServer::expire(Connection& connection, Clock::time_point now) {
    const uint64_t id = connection.id;
    // A request begun and not finished in time is told so; anything else just ends.
    if (!connection.lingering && connection.output.empty() && connection.reader.started(connection.input)) {
        enqueue(connection, handling_.refuse(kStatusRequestTimeout), false, false, false);
        connection.closeAfterOutput = true;
        connection.input.clear();
        if (!flush(connection, now)) {
            return;
        }
        if (connection.output.empty()) {
            startLingering(connection, now);
            return;
        }
    }
    close(id);
}

const std::string& HttpServer::date() {
    const time_t second = time(nullptr);
    if (second != dateSecond_) {
        dateSecond_ = second;
        dateText_ = httpDate(second);
    }
    return dateText_;
}

// --- requests --------------------------------------------------------------------------------

void HttpServer::onEvent(Connection& connection, uint32_t events, Clock::time_point now) {
    if ((events & (EPOLLIN | EPOLLERR | EPOLLHUP)) != 0 && (connection.watched & EPOLLIN) != 0) {
        char buffer[kReadBytes];
        const ssize_t count = recv(connection.fd, buffer, sizeof(buffer), 0);
        if (count < 0 && errno != EAGAIN && errno != EINTR) {
            close(connection.id);
            return;
        }
        if (count == 0) {
            connection.peerClosed = true;
        }
        if (connection.lingering) {
            if (count == 0) {
                close(connection.id);
            }
            return;
        }
        if (count > 0) {
            connection.input.append(buffer, static_cast<size_t>(count));
        }
    }
    if ((events & (EPOLLERR | EPOLLHUP)) != 0 && (connection.watched & EPOLLOUT) != 0) {
        close(connection.id);
        return;
    }
    serve(connection, now);
}

void HttpServer::serve(Connection& connection, Clock::time_point now) {
    for (;;) {
        const bool moreToRead = readRequests(connection, now);
        if (!flush(connection, now)) {
            return;
        }
        if (!connection.output.empty()) {
            watch(connection, EPOLLOUT);
            break;
        }
        if (connection.closeAfterOutput || connection.peerClosed) {
            // A refused client may still be sending, and so may one that sent more after asking
            // to close; one that asked to close and stopped is done.
            if ((connection.refused || !connection.input.empty()) && !connection.peerClosed) {
                startLingering(connection, now);
            } else {
                close(connection.id);
            }
            return;
        }
        watch(connection, EPOLLIN);
        // Requests that waited for the queue to drain are read now.
        if (!moreToRead) {
            break;
        }
    }
    refreshDeadline(connection, now);
}

bool HttpServer::readRequests(Connection& connection, Clock::time_point now) {
    while (!connection.closeAfterOutput) {
        if (connection.queuedBytes >= kMaxQueuedBytes) {
            return true;
        }
        const RequestReader::Progress progress = connection.reader.advance(connection.input);
        if (progress == RequestReader::Progress::NeedMore) {
            if (connection.reader.takeContinueWish()) {
                connection.output.push_back({"HTTP/1.1 100 Continue\r\n\r\n", nullptr});
                connection.queuedBytes += connection.output.back().size();
            }
            // A peer that has finished sending will never complete this request.
            if (connection.peerClosed) {
                connection.closeAfterOutput = true;
            }
            return false;
        }
        if (progress == RequestReader::Progress::Failed) {
            enqueue(connection, handling_.refuse(connection.reader.failureStatus()), false, false, false);
            connection.closeAfterOutput = true;
            connection.refused = true;
            connection.input.clear();
            return false;
        }
        const HttpRequest request = connection.reader.take();
        connection.requestStarted = false;
        const HttpAnswer answer = handling_.answer(request);
        handling_.log(request, answer);
        enqueue(connection, answer, request.keepAlive, request.method == "HEAD", request.minorVersion == 0);
        if (!request.keepAlive || answer.closeAfter) {
            connection.closeAfterOutput = true;
        }
        refreshDeadline(connection, now);
    }
    return false;
}

void HttpServer::enqueue(Connection& connection, const HttpAnswer& answer, bool keepAlive, bool omitBody,
                         bool http10) {
    if (connection.output.empty()) {
        connection.lastProgress = Clock::now();
    }
    std::string head = answerHead(answer, date(), keepAlive);
    // An HTTP/1.0 client keeps the connection only when told it may.
    if (http10 && keepAlive && !answer.closeAfter) {
        head.insert(head.size() - 2, "Connection: keep-alive\r\n");
    }
    connection.output.push_back({std::move(head), omitBody ? nullptr : answer.body});
    connection.queuedBytes += connection.output.back().size();
}

// --- answers ---------------------------------------------------------------------------------

// Writes what it can without waiting; false when the connection failed and was closed.
bool HttpServer::flush(Connection& connection, Clock::time_point now) {
    while (!connection.output.empty()) {
        iovec segments[kMaxSegments];
        size_t count = 0;
        for (const Connection::Outgoing& out : connection.output) {
            if (count + 2 > kMaxSegments) {
                break;
            }
            const size_t headLeft = out.sent < out.head.size() ? out.head.size() - out.sent : 0;
            if (headLeft > 0) {
                segments[count++] = {const_cast<char*>(out.head.data() + out.sent), headLeft};
            }
            if (out.body && !out.body->empty()) {
                const size_t bodySent = out.sent > out.head.size() ? out.sent - out.head.size() : 0;
                segments[count++] = {const_cast<char*>(out.body->data() + bodySent),
                                     out.body->size() - bodySent};
            }
        }
        msghdr message{};
        message.msg_iov = segments;
        message.msg_iovlen = count;
        const ssize_t sent = sendmsg(connection.fd, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                return true;
            }
            close(connection.id);
            return false;
        }
        connection.lastProgress = now;
        for (size_t left = static_cast<size_t>(sent); left > 0;) {
            Connection::Outgoing& front = connection.output.front();
            const size_t taken = std::min(left, front.size() - front.sent);
            front.sent += taken;
            left -= taken;
            if (front.sent == front.size()) {
                connection.queuedBytes -= front.size();
                connection.output.pop_front();
            }
        }
    }
    return true;
}

// After an answer that ends the connection, what the client still sends (the rest of a body
// refused as too large) is read and dropped for a moment, so that closing with unread bytes
// does not reset the connection before the client has read the answer.
void HttpServer::startLingering(Connection& connection, Clock::time_point now) {
    shutdown(connection.fd, SHUT_WR);
    connection.lingering = true;
    connection.input.clear();
    connection.input.shrink_to_fit();
    connection.lingerEnd = now + secondsOf(connectionLimits_.lingerSeconds);
    watch(connection, EPOLLIN);
    refreshDeadline(connection, now);
}

}  // namespace tiffinora::devserver
