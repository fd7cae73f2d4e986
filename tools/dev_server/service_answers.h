#pragma once

#include <string>

#include "tools/dev_server/content_root.h"
#include "tools/dev_server/file_cache.h"
#include "tools/dev_server/http_answer.h"
#include "tools/dev_server/http_request.h"

namespace tiffinora::devserver {

struct AnswerOptions {
    // Access-Control-Allow-Origin of every answer.
    std::string allowOrigin = "*";
    // Cache-Control max-age of a configuration answer: how long a cache in front may keep it.
    int configurationMaxAgeSeconds = 60;
    // Names the file behind each answer in a header (kSourceHeader): for development only,
    // as it tells everyone how the content root is laid out.
    bool nameSources = false;
};

// What the game's addresses answer: the configuration POST and the promotion media, from the
// files of one content root, with the headers that let caches and other origins use them.
class ServiceAnswers {
  public:
    ServiceAnswers(const ContentRoot& content, FileCache& files, AnswerOptions options);

    HttpAnswer answer(const HttpRequest& request);
    // Adds the headers every answer carries, the refusals of unreadable requests included.
    void addCommonHeaders(HttpAnswer& answer) const;

  private:
    HttpAnswer configuration(const HttpRequest& request);
    HttpAnswer media(const HttpRequest& request, std::string_view folder, std::string_view encodedName);
    HttpAnswer fileAnswer(const std::filesystem::path& file, const FileVersion& version) const;

    const ContentRoot& content_;
    FileCache& files_;
    const AnswerOptions options_;
};

}  // namespace tiffinora::devserver
