/*
 * Builds the decoder libraries' file names from the header versions, then opens the four libraries
 * and fills a table of function pointers from them. Loading is all or nothing: the first library
 * or function that cannot be found makes the result null, and whatever was already opened is
 * released with the unfinished table. A finished table is shared and const, so its users keep the
 * libraries open for as long as they hold it.
 */
#include "platform/desktop/av_library.h"

#include <utility>

namespace engine {

namespace {

// With stem "libavcodec" and major 60 this gives "libavcodec.so.60". The major version is part of
// the name because struct layouts and functions may differ between majors, and the calling code is
// compiled against one of them.
std::string soname(const char* stem, int major) {
    return std::string(stem) + ".so." + std::to_string(major);
}

}  // namespace

AvLibraryNames AvLibraryNames::installed() {
    return {soname("libavformat", LIBAVFORMAT_VERSION_MAJOR), soname("libavcodec", LIBAVCODEC_VERSION_MAJOR),
            soname("libavutil", LIBAVUTIL_VERSION_MAJOR), soname("libswscale", LIBSWSCALE_VERSION_MAJOR)};
}

std::shared_ptr<const AvLibrary> AvLibrary::load(const AvLibraryNames& names, std::string* error) {
    auto library = std::make_shared<AvLibrary>();
    AvLibrary& l = *library;
    std::string reason;
    // Each slot points at a member of the new table, paired with its file name. libavutil comes
    // first because the other three depend on it.
    const std::pair<std::unique_ptr<SharedLibrary>*, const std::string*> files[4] = {
        {&l.util_, &names.avutil},
        {&l.scale_, &names.swscale},
        {&l.codec_, &names.avcodec},
        {&l.format_, &names.avformat}};
    for (const auto& [slot, file] : files) {
        *slot = SharedLibrary::open(*file, &reason);
        if (*slot == nullptr) {
            if (error != nullptr) {
                *error = "cannot load the video decoder: " + reason;
            }
            return nullptr;
        }
    }
    const SharedLibrary& util = *l.util_;
    const SharedLibrary& scale = *l.scale_;
    const SharedLibrary& codec = *l.codec_;
    const SharedLibrary& format = *l.format_;
    // The chain stops at the first function that does not resolve. Every entry must be listed
    // here: one that is left out stays null and would crash at its first call.
    const bool complete =
        util.resolve("av_strerror", &l.av_strerror, error) &&
        util.resolve("av_frame_alloc", &l.av_frame_alloc, error) &&
        util.resolve("av_frame_free", &l.av_frame_free, error) &&
        util.resolve("av_frame_unref", &l.av_frame_unref, error) &&
        codec.resolve("av_packet_alloc", &l.av_packet_alloc, error) &&
        codec.resolve("av_packet_free", &l.av_packet_free, error) &&
        codec.resolve("av_packet_unref", &l.av_packet_unref, error) &&
        format.resolve("avformat_open_input", &l.avformat_open_input, error) &&
        format.resolve("avformat_find_stream_info", &l.avformat_find_stream_info, error) &&
        format.resolve("avformat_close_input", &l.avformat_close_input, error) &&
        format.resolve("av_find_best_stream", &l.av_find_best_stream, error) &&
        format.resolve("av_read_frame", &l.av_read_frame, error) &&
        format.resolve("av_seek_frame", &l.av_seek_frame, error) &&
        codec.resolve("avcodec_alloc_context3", &l.avcodec_alloc_context3, error) &&
        codec.resolve("avcodec_free_context", &l.avcodec_free_context, error) &&
        codec.resolve("avcodec_parameters_to_context", &l.avcodec_parameters_to_context, error) &&
        codec.resolve("avcodec_open2", &l.avcodec_open2, error) &&
        codec.resolve("avcodec_send_packet", &l.avcodec_send_packet, error) &&
        codec.resolve("avcodec_receive_frame", &l.avcodec_receive_frame, error) &&
        codec.resolve("avcodec_flush_buffers", &l.avcodec_flush_buffers, error) &&
        scale.resolve("sws_getCachedContext", &l.sws_getCachedContext, error) &&
        scale.resolve("sws_scale", &l.sws_scale, error) &&
        scale.resolve("sws_freeContext", &l.sws_freeContext, error);
    if (!complete) {
        return nullptr;
    }
    return library;
}

}  // namespace engine
