#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "tools/dev_server/http_answer.h"
#include "tools/dev_server/http_request.h"

namespace tiffinora::devserver {

// How long a connection may take, and how many there may be.
struct ConnectionLimits {
    double idleSeconds = 10;    // waiting for the first byte of a request
    double requestSeconds = 5;  // from a request's first byte to its last
    double writeSeconds = 10;   // an answer going out without any progress
    double lingerSeconds = 2;   // reading what a refused client still sends, before closing
    size_t maxConnections = 4096;
    size_t maxConnectionsPerAddress = 64;
};

// What the server does with the requests it reads.
struct RequestHandling {
    // The answer to a request that was read whole.
    std::function<HttpAnswer(const HttpRequest&)> answer;
    // The answer to a request refused unread (a status of RequestReader, 408, 503).
    std::function<HttpAnswer(int status)> refuse;
    // Called once per answered request.
    std::function<void(const HttpRequest&, const HttpAnswer&)> log;
};

// HTTP/1.1 on one thread: every connection is a socket in one epoll set, so a connection that
// is idle or slow costs a little memory and no thread, and never holds up another. Requests
// on a connection are answered in order (kept alive and pipelined); each connection has a
// deadline by what it is doing (see ConnectionLimits), checked ten times a second.
class HttpServer {
  public:
    // `listener` is a bound, listening socket; the server does not own it.
    HttpServer(int listener, ConnectionLimits connectionLimits, RequestLimits requestLimits,
               RequestHandling handling);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Serves until `stopFd` becomes readable. False when the event set cannot be made.
    bool run(int stopFd);

  private:
    using Clock = std::chrono::steady_clock;
    struct Connection;

    void acceptAll(Clock::time_point now);
    void onEvent(Connection& connection, uint32_t events, Clock::time_point now);
    void serve(Connection& connection, Clock::time_point now);
    // True when it stopped only because enough answers wait to go out.
    bool readRequests(Connection& connection, Clock::time_point now);
    void enqueue(Connection& connection, const HttpAnswer& answer, bool keepAlive, bool omitBody,
                 bool http10);
    bool flush(Connection& connection, Clock::time_point now);
    void startLingering(Connection& connection, Clock::time_point now);
    void expire(Connection& connection, Clock::time_point now);
    void watch(Connection& connection, uint32_t events);
    void close(uint64_t id);
    void refreshDeadline(Connection& connection, Clock::time_point now) const;
    const std::string& date();

    const int listener_;
    const ConnectionLimits connectionLimits_;
    const RequestLimits requestLimits_;
    const RequestHandling handling_;
    int epoll_ = -1;
    bool listenerPaused_ = false;
    Clock::time_point listenerResumes_{};
    uint64_t nextId_ = 2;
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, size_t> perAddress_;
    time_t dateSecond_ = 0;
    std::string dateText_;
};

}  // namespace tiffinora::devserver
