#include "platform/desktop/av_library.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

namespace {

std::string soname(const char* stem, int major) {
    return std::string(stem) + ".so." + std::to_string(major);
}

template <typename Function>
bool resolve(void* handle, const char* symbol, Function* entry, std::string* error) {
    *entry = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (*entry == nullptr && error != nullptr) {
        *error = std::string("the video decoder lacks ") + symbol;
    }
    return *entry != nullptr;
}

}  // namespace

AvLibraryNames AvLibraryNames::installed() {
    return {soname("libavformat", LIBAVFORMAT_VERSION_MAJOR), soname("libavcodec", LIBAVCODEC_VERSION_MAJOR),
            soname("libavutil", LIBAVUTIL_VERSION_MAJOR), soname("libswscale", LIBSWSCALE_VERSION_MAJOR)};
}

AvLibrary::~AvLibrary() {
    for (int i = 3; i >= 0; --i) {
        if (handles_[i] != nullptr) {
            dlclose(handles_[i]);
        }
    }
}

std::shared_ptr<const AvLibrary> AvLibrary::load(const AvLibraryNames& names, std::string* error) {
    auto library = std::make_shared<AvLibrary>();
    const std::string* files[4] = {&names.avutil, &names.swscale, &names.avcodec, &names.avformat};
    for (int i = 0; i < 4; ++i) {
        // Never unmapped once opened: the decoder keeps tables and thread pools of its own that
        // it does not expect to lose, and the closing handle only lets another load share it.
        library->handles_[i] = dlopen(files[i]->c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library->handles_[i] == nullptr) {
            if (error != nullptr) {
                const char* reason = dlerror();
                *error =
                    "cannot load the video decoder: " + (reason != nullptr ? std::string(reason) : *files[i]);
            }
            return nullptr;
        }
    }
    void* const util = library->handles_[0];
    void* const scale = library->handles_[1];
    void* const codec = library->handles_[2];
    void* const format = library->handles_[3];
    AvLibrary& l = *library;
    const bool complete =
        resolve(util, "av_strerror", &l.av_strerror, error) &&
        resolve(util, "av_frame_alloc", &l.av_frame_alloc, error) &&
        resolve(util, "av_frame_free", &l.av_frame_free, error) &&
        resolve(util, "av_frame_unref", &l.av_frame_unref, error) &&
        resolve(codec, "av_packet_alloc", &l.av_packet_alloc, error) &&
        resolve(codec, "av_packet_free", &l.av_packet_free, error) &&
        resolve(codec, "av_packet_unref", &l.av_packet_unref, error) &&
        resolve(format, "avformat_open_input", &l.avformat_open_input, error) &&
        resolve(format, "avformat_find_stream_info", &l.avformat_find_stream_info, error) &&
        resolve(format, "avformat_close_input", &l.avformat_close_input, error) &&
        resolve(format, "av_find_best_stream", &l.av_find_best_stream, error) &&
        resolve(format, "av_read_frame", &l.av_read_frame, error) &&
        resolve(format, "av_seek_frame", &l.av_seek_frame, error) &&
        resolve(codec, "avcodec_alloc_context3", &l.avcodec_alloc_context3, error) &&
        resolve(codec, "avcodec_free_context", &l.avcodec_free_context, error) &&
        resolve(codec, "avcodec_parameters_to_context", &l.avcodec_parameters_to_context, error) &&
        resolve(codec, "avcodec_open2", &l.avcodec_open2, error) &&
        resolve(codec, "avcodec_send_packet", &l.avcodec_send_packet, error) &&
        resolve(codec, "avcodec_receive_frame", &l.avcodec_receive_frame, error) &&
        resolve(codec, "avcodec_flush_buffers", &l.avcodec_flush_buffers, error) &&
        resolve(scale, "sws_getCachedContext", &l.sws_getCachedContext, error) &&
        resolve(scale, "sws_scale", &l.sws_scale, error) &&
        resolve(scale, "sws_freeContext", &l.sws_freeContext, error);
    if (!complete) {
        return nullptr;
    }
    return library;
}

}  // namespace engine
