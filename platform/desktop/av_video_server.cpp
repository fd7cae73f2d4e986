/*
 * Opens video files and turns them into RGBA textures paced by a clock that the caller advances.
 * The server loads the decoder libraries at the first open and shares them with each stream. A
 * stream decodes one picture ahead, holds it until the clock reaches its time, then makes it the
 * current frame. Opening must succeed before a stream is advanced or rewound, and the server hands
 * out a stream only after that.
 */
#include "platform/desktop/av_video_server.h"

#include <optional>
#include <utility>

#include "platform/desktop/av_library.h"

namespace engine {

namespace {

// Frames larger than this are refused; promotion videos are phone-sized.
constexpr int kMaxSide = 4096;

class AvVideoStream final : public VideoStream {
  public:
    explicit AvVideoStream(std::shared_ptr<const AvLibrary> library) : av_(std::move(library)) {}

    // Also runs after an open that failed halfway: these FFmpeg functions accept pointers that are
    // still null. av_ is a member, so the libraries stay loaded until this body has finished.
    ~AvVideoStream() override {
        av_->sws_freeContext(scaler_);
        av_->av_frame_free(&decoded_);
        av_->av_packet_free(&packet_);
        av_->avcodec_free_context(&codec_);
        av_->avformat_close_input(&format_);
    }

    bool open(const std::filesystem::path& file, std::string* error) {
        int result = av_->avformat_open_input(&format_, file.c_str(), nullptr, nullptr);
        if (result < 0) {
            return fail(error, "cannot open: " + avError(result));
        }
        if ((result = av_->avformat_find_stream_info(format_, nullptr)) < 0) {
            return fail(error, "cannot read: " + avError(result));
        }
        const AVCodec* decoder = nullptr;
        stream_ = av_->av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream_ < 0 || decoder == nullptr) {
            return fail(error, "no video in the file");
        }
        codec_ = av_->avcodec_alloc_context3(decoder);
        if (codec_ == nullptr ||
            av_->avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0 ||
            (result = av_->avcodec_open2(codec_, decoder, nullptr)) < 0) {
            return fail(error, "cannot decode: " + avError(result));
        }
        // Checked before any picture is allocated. convert checks again, because the frame size
        // can change within a stream.
        if (codec_->width <= 0 || codec_->height <= 0 || codec_->width > kMaxSide ||
            codec_->height > kMaxSide) {
            return fail(error, "unsupported frame size");
        }
        decoded_ = av_->av_frame_alloc();
        packet_ = av_->av_packet_alloc();
        // Seconds per timestamp unit: with a time base of 1/90000, a stamp of 180000 means 2
        // seconds.
        timeBase_ = av_q2d(format_->streams[stream_]->time_base);
        return decoded_ != nullptr && packet_ != nullptr;
    }

    // Shows the latest frame that is due and passes over earlier ones. With frames at 0, 0.04,
    // 0.08 and 0.12, a first advance(0.1) ends with 0.08 current and 0.12 pending. Returns true
    // only when the current frame changed.
    bool advance(double seconds) override {
        clock_ += seconds;
        bool fresh = false;
        while (!ended_) {
            if (!pending_) {
                pending_ = decodeNext(&pendingTime_);
                if (!pending_) {
                    ended_ = true;
                    break;
                }
            }
            if (pendingTime_ > clock_) {
                break;
            }
            // The move empties pending_, which is what makes the next pass decode another frame.
            current_ = std::move(pending_);
            fresh = true;
        }
        return fresh;
    }

    TextureHandle frame() const override { return current_; }
    bool ended() const override { return ended_ && !pending_; }

    void rewind() override {
        av_->av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD);
        // The decoder still holds frames from before the seek, and after draining it accepts no
        // packets until it is flushed. current_ is left alone, so the old picture stays up until a
        // new one is due.
        av_->avcodec_flush_buffers(codec_);
        clock_ = 0;
        firstTime_.reset();
        ended_ = false;
        draining_ = false;
        pending_.reset();
    }

  private:
    std::string avError(int code) const {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_->av_strerror(code, text, sizeof text);
        return text;
    }

    static bool fail(std::string* error, std::string text) {
        if (error != nullptr) {
            *error = std::move(text);
        }
        return false;
    }

    // The next frame and when it is due, counted from the first frame; null at the end.
    TextureHandle decodeNext(double* due) {
        // Takes a finished frame first and feeds the decoder a packet only when it asks for more,
        // since one packet may yield no frame or several.
        while (true) {
            const int received = av_->avcodec_receive_frame(codec_, decoded_);
            if (received == 0) {
                TextureHandle picture = convert();
                const std::int64_t stamp = decoded_->best_effort_timestamp;
                const double at = stamp == AV_NOPTS_VALUE ? clock_ : static_cast<double>(stamp) * timeBase_;
                // Files need not start at zero: if the first stamp is 1.40 s, a frame stamped 1.44
                // s is due at 0.04.
                if (!firstTime_) {
                    firstTime_ = at;
                }
                *due = at - *firstTime_;
                av_->av_frame_unref(decoded_);
                if (picture) {
                    return picture;
                }
                continue;
            }
            // EAGAIN alone means that more input is needed; any other code ends the video.
            if (received == AVERROR_EOF || (received != AVERROR(EAGAIN))) {
                return nullptr;
            }
            if (draining_) {
                return nullptr;
            }
            const int read = av_->av_read_frame(format_, packet_);
            if (read < 0) {
                // The null packet tells the decoder that no more input comes, so it gives out the
                // frames it was still holding back.
                draining_ = true;
                av_->avcodec_send_packet(codec_, nullptr);
                continue;
            }
            if (packet_->stream_index == stream_) {
                av_->avcodec_send_packet(codec_, packet_);
            }
            // Needed for packets of other streams too; without it, the data each read attaches to
            // the packet would leak.
            av_->av_packet_unref(packet_);
        }
    }

    TextureHandle convert() {
        const int width = decoded_->width;
        const int height = decoded_->height;
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            return nullptr;
        }
        // Returns the same scaler while size and format stay the same, and otherwise frees it and
        // makes another, so the old pointer must be replaced by the result.
        scaler_ = av_->sws_getCachedContext(scaler_, width, height,
                                            static_cast<AVPixelFormat>(decoded_->format), width, height,
                                            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler_ == nullptr) {
            return nullptr;
        }
        // A new texture for each frame, because holders of earlier frames may still be using
        // theirs.
        auto texture = std::make_shared<Texture>();
        texture->width = width;
        texture->height = height;
        texture->name = "video frame";
        texture->rgba.resize(std::size_t{static_cast<unsigned>(width)} * static_cast<unsigned>(height) * 4);
        std::uint8_t* planes[4] = {texture->rgba.data(), nullptr, nullptr, nullptr};
        // RGBA is one plane of 4 bytes a pixel, so a row 1280 wide takes 5120 bytes.
        int strides[4] = {width * 4, 0, 0, 0};
        av_->sws_scale(scaler_, decoded_->data, decoded_->linesize, 0, height, planes, strides);
        return texture;
    }

    std::shared_ptr<const AvLibrary> av_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVFrame* decoded_ = nullptr;
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    double clock_ = 0;
    std::optional<double> firstTime_;
    TextureHandle current_;
    TextureHandle pending_;
    double pendingTime_ = 0;
    bool ended_ = false;
    bool draining_ = false;
};

}  // namespace

AvVideoServer::AvVideoServer() : AvVideoServer(AvLibraryNames::installed()) {}

AvVideoServer::AvVideoServer(AvLibraryNames libraries) : libraries_(std::move(libraries)) {}

AvVideoServer::~AvVideoServer() = default;

std::unique_ptr<VideoStream> AvVideoServer::open(const std::filesystem::path& file, std::string* error) {
    // Loading is tried once. After a failure, later opens repeat the stored reason without
    // searching for the libraries again.
    if (!library_ && !triedLoading_) {
        triedLoading_ = true;
        library_ = AvLibrary::load(libraries_, &loadError_);
    }
    if (!library_) {
        if (error != nullptr) {
            *error = loadError_;
        }
        return nullptr;
    }
    auto stream = std::make_unique<AvVideoStream>(library_);
    if (!stream->open(file, error)) {
        return nullptr;
    }
    return stream;
}

}  // namespace engine
