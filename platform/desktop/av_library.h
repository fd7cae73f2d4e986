#pragma once

#include <memory>
#include <string>

#include "platform/desktop/av_library_names.h"
#include "platform/os/shared_library.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {

// The video decoder's libraries, opened with dlopen when the first video plays rather than
// mapped at start-up: most runs never play one, and resolving them costs tens of
// milliseconds and megabytes before main(). Each entry has the type of the function it
// stands for, so calls through it are checked against the headers we build with.
struct AvLibrary {
    // Opens all four and resolves every entry; null with the reason when any is missing.
    static std::shared_ptr<const AvLibrary> load(const AvLibraryNames& names, std::string* error);

    AvLibrary() = default;
    AvLibrary(const AvLibrary&) = delete;
    AvLibrary& operator=(const AvLibrary&) = delete;

    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_seek_frame) av_seek_frame = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;

  private:
    // In the order they are opened, so the last stream to let go releases them in reverse.
    std::unique_ptr<SharedLibrary> util_, scale_, codec_, format_;
};

}  // namespace engine
