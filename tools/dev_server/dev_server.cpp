#include "tools/dev_server/dev_server.h"

#include <fmt/format.h>
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <regex>
#include <thread>

#include "tools/dev_server/content_root.h"
#include "tools/dev_server/form_fields.h"

namespace tiffinora::devserver {

namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusNoContent = 204;
constexpr int kStatusBadRequest = 400;
constexpr int kStatusNotFound = 404;
constexpr int kStatusMethodNotAllowed = 405;
// An idle connection is closed after this; stopping the server waits for it.
constexpr time_t kKeepAliveSeconds = 1;

// Route patterns are regular expressions: the addresses are matched literally, and a media
// name is one path segment (checked again as a plain name before any file is touched).
std::string literalPattern(std::string_view path) {
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(std::string(path), kSpecial, R"(\$&)");
}

std::string mediaPattern(std::string_view prefix) {
    return literalPattern(prefix) + "([^/]+)";
}

const char* contentTypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    if (extension == ".mp4") {
        return "video/mp4";
    }
    if (extension == ".webm") {
        return "video/webm";
    }
    return "application/octet-stream";
}

class RequestLog {
  public:
    explicit RequestLog(bool quiet) : quiet_(quiet) {}

    void line(std::string_view text) {
        const std::lock_guard lock(mutex_);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    void request(const httplib::Request& request, const httplib::Response& response) {
        if (quiet_) {
            return;
        }
        std::string text = fmt::format("{} {}", escapeForLog(request.method), escapeForLog(request.path));
        if (request.method == "POST") {
            for (const auto& [name, value] : parseForm(request.body)) {
                text += fmt::format(" {}={}", escapeForLog(name), quoteForLog(value));
            }
        }
        text += fmt::format(" -> {}", response.status);
        if (response.has_header(kSourceHeader)) {
            text += fmt::format(" ({})", response.get_header_value(kSourceHeader));
        }
        line(text);
    }

  private:
    const bool quiet_;
    std::mutex mutex_;
};

void answerWithFile(const ContentRoot& content, const std::filesystem::path& file,
                    httplib::Response& response) {
    const std::optional<std::string> bytes = readWholeFile(file);
    if (!bytes) {
        response.status = kStatusNotFound;
        return;
    }
    response.status = kStatusOk;
    response.set_header(kSourceHeader, std::filesystem::relative(file, content.path()).generic_string());
    response.set_content(*bytes,
                         file.extension() == ".xml" ? "text/xml; charset=utf-8" : contentTypeOf(file));
}

void answerConfiguration(const ContentRoot& content, const httplib::Request& request,
                         httplib::Response& response) {
    const FormFields fields = parseForm(request.body);
    const std::string_view bundle = formValue(fields, "bundle");
    const std::string_view platform = formValue(fields, "platform");
    if (!isPlainName(bundle) || (!platform.empty() && !isPlainName(platform))) {
        response.status = kStatusBadRequest;
        response.set_content("bundle and platform must be plain names\n", "text/plain");
        return;
    }
    const std::optional<std::filesystem::path> file = content.configurationFile(bundle, platform);
    if (!file) {
        response.status = kStatusNotFound;
        return;
    }
    answerWithFile(content, *file, response);
}

void answerMedia(const ContentRoot& content, std::string_view folder, const httplib::Request& request,
                 httplib::Response& response) {
    const std::optional<std::filesystem::path> file = content.mediaFile(folder, request.matches[1].str());
    if (!file) {
        response.status = kStatusNotFound;
        return;
    }
    answerWithFile(content, *file, response);
}

std::string addressOf(const std::string& host, int port) {
    const bool ipv6 = host.find(':') != std::string::npos;
    return fmt::format("http://{}{}{}:{}{}", ipv6 ? "[" : "", host, ipv6 ? "]" : "", port, kServiceBase);
}

}  // namespace

int runServer(const ServerOptions& options) {
    // Signals are taken by one waiting thread, which stops the server cleanly; every thread
    // started from here on inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const ContentRoot content(options.root);
    RequestLog log(options.quiet);
    httplib::Server server;
    server.set_payload_max_length(kMaxRequestBodyBytes);
    // Address reuse lets a restarted server take its port back at once; port sharing, which
    // the library would also turn on, would let a second server start on a taken port.
    server.set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    });
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    server.set_default_headers({{"Access-Control-Allow-Origin", options.allowOrigin}});
    // The preflight a browser sends before a request it may not make unasked.
    server.Options(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = kStatusNoContent;
        response.set_header("Access-Control-Allow-Methods", "GET, HEAD, POST, OPTIONS");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "86400");
    });
    server.Post(literalPattern(kConfigurationPath),
                [&](const httplib::Request& request, httplib::Response& response) {
                    answerConfiguration(content, request, response);
                });
    server.Get(literalPattern(kConfigurationPath), [](const httplib::Request&, httplib::Response& response) {
        response.status = kStatusMethodNotAllowed;
        response.set_header("Allow", "POST");
    });
    server.Get(mediaPattern(kPromoImagesPath),
               [&](const httplib::Request& request, httplib::Response& response) {
                   answerMedia(content, kPromoImagesFolder, request, response);
               });
    server.Get(mediaPattern(kPromoVideosPath),
               [&](const httplib::Request& request, httplib::Response& response) {
                   answerMedia(content, kPromoVideosFolder, request, response);
               });
    server.set_logger([&](const httplib::Request& request, const httplib::Response& response) {
        log.request(request, response);
    });

    int port = options.port;
    errno = 0;
    const bool bound = port == 0 ? (port = server.bind_to_any_port(options.host)) > 0
                                 : server.bind_to_port(options.host, options.port);
    if (!bound) {
        // Errors to standard error, the log (information) to standard output.
        const int cause = errno;
        fmt::print(stderr, "tiffinora-server: cannot listen on {}:{}{}\n", options.host, options.port,
                   cause != 0 ? std::string(": ") + std::strerror(cause) : std::string());
        return 1;
    }
    log.line(fmt::format("tiffinora-server: listening on {} (root {})", addressOf(options.host, port),
                         options.root.string()));

    std::atomic<bool> listeningEnded = false;
    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that comes before the listening loop runs must still stop it.
        while (!server.is_running() && !listeningEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        server.stop();
    });
    const bool served = server.listen_after_bind();
    listeningEnded = true;

    // When listening ended by itself, the waiter still waits: hand it a stop signal.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    return served ? 0 : 1;
}

}  // namespace tiffinora::devserver
