#include "tools/dev_server/dev_server.h"

#include <netdb.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/dev_server/content_root.h"
#include "tools/dev_server/file_cache.h"
#include "tools/dev_server/form_fields.h"

namespace tiffinora::devserver {

namespace {

// Descriptors kept free of connections: the listener, the event set, the signal, files.
constexpr size_t kSpareDescriptors = 32;

void printLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Method, path, the form fields of a POST in the order sent, the status and the file that
// answered, with everything from the request escaped.
std::string requestLine(const HttpRequest& request, const HttpAnswer& answer) {
    std::string text =
        fmt::format("{} {}", escapeForLog(request.method), escapeForLog(percentDecode(request.path)));
    if (request.method == "POST") {
        for (const auto& [name, value] : parseForm(request.body)) {
            text += fmt::format(" {}={}", escapeForLog(name), quoteForLog(value));
        }
    }
    text += fmt::format(" -> {}", answer.status);
    if (!answer.source.empty()) {
        text += fmt::format(" ({})", answer.source);
    }
    return text;
}

// A listening socket on the first address `host` names; -1, with the reason in `cause`, when
// none can be had.
int listenOn(const std::string& host, int port, int* boundPort, std::string* cause) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses);
        failure != 0) {
        *cause = gai_strerror(failure);
        return -1;
    }
    int listener = -1;
    for (const addrinfo* address = addresses; address != nullptr && listener < 0;
         address = address->ai_next) {
        const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            continue;
        }
        // Address reuse lets a restarted server take its port back at once; port sharing is
        // left off, so a second server cannot start on a taken port.
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        if (bind(fd, address->ai_addr, address->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
            listener = fd;
        } else {
            *cause = std::strerror(errno);
            close(fd);
        }
    }
    freeaddrinfo(addresses);
    sockaddr_storage bound{};
    socklen_t length = sizeof(bound);
    if (listener >= 0 && getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
        *boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                       : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    }
    return listener;
}

// Every connection is a descriptor: take the most the system allows this process, and hold
// the connection limit below it.
size_t raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1024;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    return static_cast<size_t>(limit.rlim_cur);
}

std::string addressOf(const std::string& host, int port) {
    const bool ipv6 = host.find(':') != std::string::npos;
    return fmt::format("http://{}{}{}:{}{}", ipv6 ? "[" : "", host, ipv6 ? "]" : "", port, kServiceBase);
}

}  // namespace

int runServer(const ServerOptions& options) {
    // SIGINT and SIGTERM arrive as events of the loop, which then stops cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);

    int port = options.port;
    std::string cause;
    const int listener = stopFd < 0 ? -1 : listenOn(options.host, options.port, &port, &cause);
    if (listener < 0) {
        // Errors to standard error, the log (information) to standard output.
        fmt::print(stderr, "tiffinora-server: cannot listen on {}:{}{}{}\n", options.host, options.port,
                   cause.empty() ? "" : ": ", cause);
        return 1;
    }
    ConnectionLimits connections = options.connections;
    const size_t descriptors = raiseDescriptorLimit();
    connections.maxConnections = std::min(
        connections.maxConnections, descriptors > kSpareDescriptors ? descriptors - kSpareDescriptors : 1);

    const ContentRoot content(options.root);
    FileCache files(options.fileCacheBytes);
    ServiceAnswers answers(content, files, options.answers);
    RequestHandling handling;
    handling.answer = [&](const HttpRequest& request) { return answers.answer(request); };
    handling.refuse = [&](int status) {
        HttpAnswer answer = refusal(status);
        answers.addCommonHeaders(answer);
        return answer;
    };
    handling.log = [&](const HttpRequest& request, const HttpAnswer& answer) {
        if (!options.quiet) {
            printLine(requestLine(request, answer));
        }
    };
    printLine(fmt::format("tiffinora-server: listening on {} (root {})", addressOf(options.host, port),
                          options.root.string()));

    HttpServer server(listener, connections, options.requests, std::move(handling));
    const bool served = server.run(stopFd);
    close(listener);
    close(stopFd);
    if (!served) {
        fmt::print(stderr, "tiffinora-server: the event loop failed\n");
    }
    return served ? 0 : 1;
}

}  // namespace tiffinora::devserver
