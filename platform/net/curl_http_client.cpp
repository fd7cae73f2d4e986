/*
 * Runs HTTP transfers on one worker thread with curl's multi interface and completes the requests
 * on the thread that polls. start() files a request under a new id and queues a job; the worker
 * turns it into a transfer, drives it and publishes a response; poll() matches responses to
 * requests by id. The mutex guards the queues, the stop flag and the setting of the library
 * pointers, while running transfers belong to the worker alone. The client's own members have no
 * lock, so its calls, poll() and its destruction belong on one thread.
 */
#include "platform/net/curl_http_client.h"

#include "platform/net/curl_library.h"

#include <fmt/format.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Only the web: an address from outside must not reach files or other protocols.
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kUserAgent = "tiffinora/0.1";
// Longest sleep of an idle worker; new work and shutdown wake it at once.
constexpr int kIdleWaitMilliseconds = 1000;

}  // namespace

class CurlHttpClient::Worker {
  public:
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        // Absent means GET; an empty string is still a POST, with an empty body.
        std::optional<std::string> postBody;
        size_t maxBytes = 0;
    };
    using Result = std::pair<std::uint64_t, HttpResponse>;

    // The library is opened on the worker thread, so the first request costs the main loop
    // no frame; requests made meanwhile wait in `incoming_`.
    explicit Worker(const HttpTransferLimits& limits) : limits_(limits), thread_([this] { run(); }) {}

    // The order matters: set the flag, wake the worker, join it, and only then free the multi
    // handle it was using. If the library is still being opened there is nothing to wake, and
    // run() sees the flag on its first pass.
    ~Worker() {
        const CurlLibrary* curl = nullptr;
        CURLM* multi = nullptr;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            curl = curl_;
            multi = multi_;
        }
        if (multi != nullptr) {
            curl->multi_wakeup(multi);
        }
        thread_.join();
        if (multi_ != nullptr) {
            curl_->multi_cleanup(multi_);
        }
    }

    void add(Job job) {
        const CurlLibrary* curl = nullptr;
        CURLM* multi = nullptr;
        {
            const std::lock_guard lock(mutex_);
            // After a failed start the worker thread has ended and would never take the job, so it
            // is answered here.
            if (!startError_.empty()) {
                finished_.emplace_back(job.id, failedResponse("HTTP client could not start: " + startError_));
                return;
            }
            incoming_.push_back(std::move(job));
            curl = curl_;
            multi = multi_;
        }
        // curl lets this one multi call come from another thread. A wakeup sent while the worker
        // is not waiting makes its next wait return at once, so the job is not left until the idle
        // time is over.
        if (multi != nullptr) {
            curl->multi_wakeup(multi);
        }
    }

    std::vector<Result> takeFinished() {
        const std::lock_guard lock(mutex_);
        // Swaps the list out, so the lock is not held while the caller works through the results.
        return std::exchange(finished_, {});
    }

  private:
    // Worker-thread only: one running transfer.
    struct Transfer {
        const CurlLibrary* curl = nullptr;
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        std::string url;
        std::string postBody;
        std::string body;
        size_t maxBytes = 0;
        bool oversized = false;
        // curl keeps bare pointers to this buffer, to `postBody` and to the transfer itself, so a
        // Transfer stays at one heap address until its handle is gone.
        char errorText[CURL_ERROR_SIZE] = {};

        // The handle must already be off the multi handle when this runs. The strings it points to
        // are members and still exist in the destructor's body.
        ~Transfer() {
            if (easy != nullptr) {
                curl->easy_cleanup(easy);
            }
        }
    };

    // Counts the bytes that really arrive, which also holds for a response that declares no
    // length. With a cap of 100 and 90 received, 10 more are taken but 20 abort the transfer.
    static size_t receive(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->maxBytes) {
            transfer->oversized = true;
            return 0;  // a short count aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // Opens the library and makes the multi handle; on failure every waiting request fails
    // and so does each later one.
    bool startLibrary() {
        std::string error;
        // Done before taking the lock, so add() does not wait while the library loads.
        const CurlLibrary* const curl = CurlLibrary::shared(&error);
        CURLM* const multi = curl != nullptr ? curl->multi_init() : nullptr;
        const std::lock_guard lock(mutex_);
        if (multi == nullptr) {
            startError_ = curl == nullptr ? error : "no transfer handle";
            // The error is set and the queue emptied under one lock, so a job is failed either
            // here or in add(), never in both and never in neither.
            for (const Job& job : incoming_) {
                finished_.emplace_back(job.id, failedResponse("HTTP client could not start: " + startError_));
            }
            incoming_.clear();
            return false;
        }
        curl_ = curl;
        multi_ = multi;
        return true;
    }

    void run() {
        if (!startLibrary()) {
            return;
        }
        // Keyed by the easy handle, because that is how curl names a finished transfer.
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
        for (;;) {
            std::vector<Job> jobs;
            {
                const std::lock_guard lock(mutex_);
                // Jobs still queued at this point are dropped; the client's destructor finishes
                // their requests.
                if (stopping_) {
                    break;
                }
                jobs.swap(incoming_);
            }
            for (Job& job : jobs) {
                std::unique_ptr<Transfer> transfer = begin(std::move(job));
                if (transfer) {
                    CURL* easy = transfer->easy;
                    running.emplace(easy, std::move(transfer));
                }
            }
            int stillRunning = 0;
            curl_->multi_perform(multi_, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_->multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                const auto found = running.find(message->easy_handle);
                if (found == running.end()) {
                    continue;
                }
                // The result is read before the handle is removed, since curl's message does not
                // survive the removal. Erasing comes last because it destroys the transfer whose
                // id is published.
                HttpResponse response = conclude(*found->second, message->data.result);
                curl_->multi_remove_handle(multi_, message->easy_handle);
                publish(found->second->id, std::move(response));
                running.erase(found);
            }
            // Returns early when a socket is ready or a wakeup arrives; the idle time is only the
            // upper limit.
            curl_->multi_poll(multi_, nullptr, 0, kIdleWaitMilliseconds, nullptr);
        }
        // Shutdown: the transfers still running are abandoned.
        for (auto& [easy, transfer] : running) {
            curl_->multi_remove_handle(multi_, easy);
        }
    }

    // Sets up one transfer and hands it to curl. Null means that the failure has already been
    // published, so the caller has nothing more to do; otherwise the caller must keep the transfer
    // alive while curl uses it.
    std::unique_ptr<Transfer> begin(Job job) {
        auto transfer = std::make_unique<Transfer>();
        transfer->curl = curl_;
        transfer->id = job.id;
        transfer->url = std::move(job.url);
        transfer->maxBytes = job.maxBytes;
        transfer->easy = curl_->easy_init();
        if (transfer->easy == nullptr) {
            publish(job.id, failedResponse("HTTP transfer could not start"));
            return nullptr;
        }
        CURL* easy = transfer->easy;
        curl_->easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
        // Keeps curl from using signals for its timeouts, which do not mix with several threads.
        curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
        // A redirect ends the transfer, and conclude() reports it as a failure with its target.
        curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_->easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
        curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits_.connectTime.count()));
        // Together with the next option this ends a transfer that stays below the given speed for
        // the stall time. No total time is set, so a long download that keeps moving is not cut
        // off.
        curl_->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.stallBytesPerSecond);
        curl_->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stallTime.count()));
        // Refuses early when the declared length is over the cap; receive() covers the other
        // cases.
        curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
        curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::receive);
        curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        if (job.postBody) {
            // curl does not copy these fields, so the body moves into the transfer before its
            // pointer is taken. The explicit size lets it hold zero bytes.
            transfer->postBody = std::move(*job.postBody);
            curl_->easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
            curl_->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(transfer->postBody.size()));
        }
        // On failure the transfer's destructor frees the easy handle.
        if (curl_->multi_add_handle(multi_, easy) != CURLM_OK) {
            publish(job.id, failedResponse("HTTP transfer could not start"));
            return nullptr;
        }
        return transfer;
    }

    // Turns a finished transfer into a response. The status stays 0 when the server sent none.
    HttpResponse conclude(Transfer& transfer, CURLcode result) {
        long status = 0;
        curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        const int statusCode = static_cast<int>(status);
        // Must come before the general error check: receive() aborts with a short count, which
        // curl reports as a plain write error.
        if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
            return oversizedResponse(transfer.maxBytes, statusCode);
        }
        if (result != CURLE_OK) {
            const char* reason =
                transfer.errorText[0] != '\0' ? transfer.errorText : curl_->easy_strerror(result);
            // A stall and a connection not made in time both end here.
            const char* kind = result == CURLE_OPERATION_TIMEDOUT ? "timed out: " : "";
            return failedResponse(fmt::format("{}: {}{}", transfer.url, kind, reason), statusCode);
        }
        // With following switched off curl still works out the target address, or gives null when
        // the response names none. The text belongs to the handle, so it is formatted into the
        // message while that handle lives.
        if (statusCode >= 300 && statusCode <= 399) {
            const char* location = nullptr;
            curl_->easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
            return failedResponse(
                fmt::format("{}: HTTP status {} redirects to {}, which is not followed", transfer.url,
                            statusCode, location != nullptr ? location : "nowhere"),
                statusCode);
        }
        // Other statuses, 404 or 500 among them, come here with the body they sent.
        return transferResponse(statusCode, std::move(transfer.body));
    }

    void publish(std::uint64_t id, HttpResponse response) {
        const std::lock_guard lock(mutex_);
        finished_.emplace_back(id, std::move(response));
    }

    const HttpTransferLimits limits_;

    std::mutex mutex_;
    // Set once by the worker thread as it starts: the library and its multi handle, or why
    // they could not be had.
    const CurlLibrary* curl_ = nullptr;
    // Written once under the lock by the worker, which may then read it without locking; other
    // threads take the lock until the worker has been joined.
    CURLM* multi_ = nullptr;
    std::string startError_;
    std::vector<Job> incoming_;
    std::vector<Result> finished_;
    bool stopping_ = false;

    // Last, so that everything above exists before the thread starts.
    std::thread thread_;
};

CurlHttpClient::CurlHttpClient(const HttpTransferLimits& limits) : limits_(limits) {}

// Ending the worker first means no more responses can arrive. Each request still waiting is then
// finished as failed, even if its response was ready but not yet polled, so no holder of a handle
// is left waiting.
CurlHttpClient::~CurlHttpClient() {
    worker_.reset();
    for (auto& [id, request] : waiting_) {
        finish(*request, failedResponse("HTTP client shut down"));
    }
}

HttpRequestHandle CurlHttpClient::post(std::string_view url, FormFields formFields, size_t maxBytes) {
    return start(url, encodeForm(formFields), maxBytes);
}

HttpRequestHandle CurlHttpClient::get(std::string_view url, size_t maxBytes) {
    return start(url, std::nullopt, maxBytes);
}

HttpRequestHandle CurlHttpClient::start(std::string_view url, std::optional<std::string> postBody,
                                        size_t maxBytes) {
    const std::uint64_t id = nextId_++;
    auto request = std::make_shared<HttpRequest>();
    waiting_.emplace(id, request);
    // The thread starts with the first request, so a client that is never used costs none.
    if (!worker_) {
        worker_ = std::make_unique<Worker>(limits_);
    }
    worker_->add({id, std::string(url), std::move(postBody), maxBytes});
    return request;
}

// Requests are completed here, on the caller's thread, so one stays unfinished until the next
// poll() even if its response has arrived.
void CurlHttpClient::poll() {
    if (!worker_) {
        return;
    }
    for (auto& [id, response] : worker_->takeFinished()) {
        const auto found = waiting_.find(id);
        if (found != waiting_.end()) {
            finish(*found->second, std::move(response));
            waiting_.erase(found);
        }
    }
}

}  // namespace engine
