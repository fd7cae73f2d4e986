/*
 * Checks the playing time that is worked out from a WAV file's header. Small helpers build the
 * file from the inside out: numbers, then chunks, then the RIFF wrapper. Each table entry pairs
 * such bytes with the expected seconds, or with no value where the header cannot be used. The test
 * writes them to a temporary file and compares.
 */
#include "platform/media/wav_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temporary_directory.h"

namespace engine {
namespace {

// WAV numbers are little-endian: 44100 (0xAC44) becomes 44 AC 00 00.
std::string le32(std::uint32_t value) {
    return {static_cast<char>(value & 0xff), static_cast<char>(value >> 8 & 0xff),
            static_cast<char>(value >> 16 & 0xff), static_cast<char>(value >> 24 & 0xff)};
}
std::string le16(std::uint16_t value) {
    return {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
}
// The size field leaves out the padding byte: a body of 7 bytes is stored with size 7 and takes up
// 8.
std::string chunk(const std::string& id, const std::string& body) {
    return id + le32(static_cast<std::uint32_t>(body.size())) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}
// Builds the 16-byte format chunk for plain PCM (format 1). Mono 16-bit at 22050 Hz gives a block
// of 2 bytes and 44100 bytes a second.
std::string fmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    return chunk("fmt ",
                 le16(1) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits));
}
// The outer size counts the four letters of "WAVE" as well as the chunks.
std::string riff(const std::string& chunks) {
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

struct WavCase {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
};

// Googletest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const WavCase& c, std::ostream* out) {
    *out << c.name;
}

class WavHeaderTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavHeaderTest, ReadsThePlayingTimeFromTheHeaderAlone) {
    TemporaryDirectory folder;
    const auto file = folder.path() / "sound.wav";
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    const std::optional<double> seconds = wavSeconds(file);
    // Stops on a mismatch, so that both values can be read below.
    ASSERT_EQ(seconds.has_value(), GetParam().seconds.has_value());
    if (seconds) {
        EXPECT_DOUBLE_EQ(*seconds, *GetParam().seconds);
    }
}

// The seconds are the data size over the bytes per second: 44100 / 44100 = 1.0, 88200 / 176400 =
// 0.5, 2000 / 8000 = 0.25 and 3000 / 1000 = 3.0, the last with just 3 sample bytes present.
INSTANTIATE_TEST_SUITE_P(
    Files, WavHeaderTest,
    ::testing::Values(
        WavCase{"MonoSixteenBit", riff(fmt(1, 22050, 16) + chunk("data", std::string(44100, '\1'))), 1.0},
        WavCase{"StereoHalfSecond", riff(fmt(2, 44100, 16) + chunk("data", std::string(88200, '\1'))), 0.5},
        // An odd-sized chunk before the samples is padded to an even size.
        WavCase{"ListChunkFirst",
                riff(fmt(1, 8000, 8) + chunk("LIST", "INFOabc") + chunk("data", std::string(2000, '\1'))),
                0.25},
        // The header's size is what counts, even when the file is cut short after it.
        WavCase{"SamplesCutShort", riff(fmt(1, 1000, 8)) + "data" + le32(3000) + "xyz", 3.0},
        WavCase{"NotRiff", "RIFX" + le32(4) + "WAVE", std::nullopt},
        WavCase{"NotWave", riff("").replace(8, 4, "AVI "), std::nullopt},
        WavCase{"DataBeforeFormat", riff(chunk("data", "ab") + fmt(1, 8000, 8)), std::nullopt},
        WavCase{"FormatTooShort", riff(chunk("fmt ", "abcd") + chunk("data", "ab")), std::nullopt},
        WavCase{"NoDataChunk", riff(fmt(1, 8000, 8)), std::nullopt}, WavCase{"Empty", "", std::nullopt},
        WavCase{"EndlessChunkChain",
                riff(fmt(1, 8000, 8) +
                     [] {
                         std::string many;
                         // The file is well formed and its data chunk would give a length, but
                         // after 100 empty chunks the reader must have given up, which bounds the
                         // work one file can cause.
                         for (int i = 0; i < 100; ++i) {
                             many += chunk("junk", "");
                         }
                         return many;
                     }() +
                     chunk("data", "ab")),
                std::nullopt}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

TEST(WavHeader, AMissingFileHasNoLength) {
    EXPECT_EQ(wavSeconds("/nonexistent/sound.wav"), std::nullopt);
}

}  // namespace
}  // namespace engine
