#include "tools/dev_server/http_answer.h"

#include <ctime>

#include <fmt/format.h>

namespace tiffinora::devserver {

HttpAnswer textAnswer(int status, std::string text) {
    HttpAnswer answer;
    answer.status = status;
    answer.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
    answer.body = std::make_shared<const std::string>(std::move(text));
    return answer;
}

HttpAnswer refusal(int status) {
    HttpAnswer answer = textAnswer(status, std::string(reasonPhrase(status)) + "\n");
    answer.closeAfter = true;
    return answer;
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Unknown";
    }
}

std::string answerHead(const HttpAnswer& answer, std::string_view date, bool keepAlive) {
    std::string head =
        fmt::format("HTTP/1.1 {} {}\r\nDate: {}\r\n", answer.status, reasonPhrase(answer.status), date);
    for (const auto& [name, value] : answer.headers) {
        head += name;
        head += ": ";
        head += value;
        head += "\r\n";
    }
    // 204 and 304 answers have no body and say no length.
    if (answer.status != 204 && answer.status != 304) {
        head += fmt::format("Content-Length: {}\r\n", answer.bodySize());
    }
    if (!keepAlive || answer.closeAfter) {
        head += "Connection: close\r\n";
    }
    head += "\r\n";
    return head;
}

std::string httpDate(time_t time) {
    tm parts{};
    gmtime_r(&time, &parts);
    char text[40];
    const size_t length = strftime(text, sizeof(text), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return std::string(text, length);
}

std::optional<time_t> parseHttpDate(std::string_view text) {
    const std::string copy(text);
    tm parts{};
    const char* end = strptime(copy.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &parts);
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return timegm(&parts);
}

}  // namespace tiffinora::devserver
