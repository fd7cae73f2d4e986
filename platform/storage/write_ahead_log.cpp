// Sections, in order (each begins with a "// --- name ---" line):
//   bytes       reading the files, big-endian and native words, the log's checksum
//   the index   the -shm header: the last commit SQLite recorded, whether a process has it open
//   the log     header, frame chain, commits after a break, page 1's identity

#include "platform/storage/write_ahead_log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <system_error>

#include "platform/os/whole_file.h"

namespace engine {

namespace {

// --- bytes -----------------------------------------------------------------------------------

constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kLogMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kLogMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kLogFormatVersion = 3007000;
// The index: two copies of a 48-byte header, then the checkpoint's record, whose first word
// is how many frames are already copied into the main file.
constexpr std::size_t kIndexHeaderBytes = 48;
constexpr std::size_t kIndexBackfillOffset = 96;
// The byte of the index a process holds a shared lock on for as long as it has the
// database open.
constexpr off_t kIndexInUseLockByte = 128;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        word = word << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return word;
}

std::uint32_t nativeWord(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

// The log's running checksum over 8-byte steps of `bytes`, its words read big-endian or in
// the machine's order as the log's magic (or, for the index, the machine) says.
struct Checksum {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    bool operator==(const Checksum&) const = default;
};

Checksum addToChecksum(Checksum sum, std::string_view bytes, bool bigEndianWords) {
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        const std::uint32_t a = bigEndianWords ? bigEndian(bytes, at) : nativeWord(bytes, at);
        const std::uint32_t b = bigEndianWords ? bigEndian(bytes, at + 4) : nativeWord(bytes, at + 4);
        sum.first += a + sum.second;
        sum.second += b + sum.first;
    }
    return sum;
}

bool machineIsBigEndian() {
    const std::uint32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 0;
}

// --- the index -------------------------------------------------------------------------------

struct IndexHeader {
    std::uint32_t lastCommitFrame = 0;
    Checksum lastCommitChecksum;
    std::string salts;  // as the log's header holds them
    std::uint32_t framesInMainFile = 0;
};

struct IndexReading {
    std::optional<IndexHeader> header;
    // Neither copy of a header that is there verifies: not the work of a kill, which can
    // tear only the copy being written.
    bool damaged = false;
};

// SQLite writes the second copy of the index's header, then the first: the second is the
// newer when both verify, and a kill while the first was written leaves the second whole.
// An index that SQLite emptied on opening, and that nothing has written since, is no header.
IndexReading readIndex(const std::filesystem::path& index) {
    IndexReading reading;
    const std::optional<std::string> bytes = readWholeFile(index);
    if (!bytes || bytes->size() < kIndexBackfillOffset + 4) {
        return reading;
    }
    const auto verified = [](std::string_view header) {
        const Checksum sum = addToChecksum({}, header.substr(0, 40), machineIsBigEndian());
        const bool initialised = header[12] != 0;
        return initialised && nativeWord(header, 0) == kLogFormatVersion &&
               sum == Checksum{nativeWord(header, 40), nativeWord(header, 44)};
    };
    const std::string_view first(bytes->data(), kIndexHeaderBytes);
    const std::string_view second(bytes->data() + kIndexHeaderBytes, kIndexHeaderBytes);
    const std::string_view header = verified(second) ? second : first;
    if (!verified(header)) {
        const std::string_view both(bytes->data(), 2 * kIndexHeaderBytes);
        reading.damaged = both.find_first_not_of('\0') != std::string_view::npos;
        return reading;
    }
    IndexHeader parsed;
    parsed.lastCommitFrame = nativeWord(header, 16);
    parsed.lastCommitChecksum = {nativeWord(header, 24), nativeWord(header, 28)};
    parsed.salts = std::string(header.substr(32, 8));
    parsed.framesInMainFile = nativeWord(*bytes, kIndexBackfillOffset);
    reading.header = parsed;
    return reading;
}

// True when another process holds the index's lock: it has the database open.
bool indexInUse(const std::filesystem::path& index) {
    const int descriptor = ::open(index.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kIndexInUseLockByte;
    lock.l_len = 1;
    const bool held = ::fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(descriptor);
    return held;
}

}  // namespace

// --- the log ---------------------------------------------------------------------------------

WriteAheadLogReport inspectWriteAheadLog(const std::filesystem::path& database, std::size_t identityOffset) {
    WriteAheadLogReport report;
    const std::filesystem::path logPath = database.string() + "-wal";
    const std::filesystem::path indexPath = database.string() + "-shm";
    std::error_code code;
    report.mainFileExists = std::filesystem::is_regular_file(database, code);
    report.mainFileBytes = report.mainFileExists ? std::filesystem::file_size(database, code) : 0;
    const std::string main = report.mainFileExists ? readWholeFile(database).value_or("").substr(0, 100) : "";

    const std::optional<std::string> read = readWholeFile(logPath);
    const std::string log = read.value_or("");
    report.hasFrames = log.size() > kLogHeaderBytes;
    report.inUse = indexInUse(indexPath);
    if (report.inUse) {
        return report;
    }
    const IndexReading indexReading = readIndex(indexPath);
    const std::optional<IndexHeader>& index = indexReading.header;
    const std::string logName = fmt::format("\"{}\"", logPath.string());
    const auto damaged = [&report](std::string what) {
        if (!report.damage) {
            report.damage = std::move(what);
        }
    };

    if (!report.mainFileExists && report.hasFrames) {
        damaged(fmt::format("the main file is missing beside its log {}", logName));
    } else if (!report.mainFileExists && index && index->lastCommitFrame > 0) {
        damaged(fmt::format("the main file is missing beside its log's index \"{}\"", indexPath.string()));
    }
    if (indexReading.damaged) {
        damaged(fmt::format("the header of its log's index \"{}\" is damaged", indexPath.string()));
    }
    if (log.empty()) {
        // A log folded in and emptied; the index may still remember frames that are all in
        // the main file.
        if (index && index->framesInMainFile < index->lastCommitFrame) {
            damaged(fmt::format("its log {} is gone, but its index records {} frames not yet in the file",
                                logName, index->lastCommitFrame - index->framesInMainFile));
        }
        return report;
    }
    if (log.size() < kLogHeaderBytes) {
        damaged(fmt::format("its log {} is {} bytes long, shorter than a log's header", logName, log.size()));
        return report;
    }

    const std::string_view header(log.data(), kLogHeaderBytes);
    const std::uint32_t magic = bigEndian(header, 0);
    const bool bigEndianWords = magic == kLogMagicBigEndian;
    const std::uint32_t pageBytes = bigEndian(header, 8);
    const bool pageSizeValid = pageBytes >= 512 && pageBytes <= 65536 && (pageBytes & (pageBytes - 1)) == 0;
    const Checksum headerSum = addToChecksum({}, header.substr(0, 24), bigEndianWords);
    if ((magic != kLogMagicLittleEndian && magic != kLogMagicBigEndian) ||
        bigEndian(header, 4) != kLogFormatVersion || !pageSizeValid ||
        headerSum != Checksum{bigEndian(header, 24), bigEndian(header, 28)}) {
        damaged(fmt::format("the header of its log {} is damaged", logName));
        return report;
    }
    if (main.size() >= 18) {
        const std::uint32_t field =
            static_cast<unsigned char>(main[16]) << 8 | static_cast<unsigned char>(main[17]);
        const std::uint32_t mainPageBytes = field == 1 ? 65536 : field;
        if (mainPageBytes != pageBytes) {
            report.foreign = true;
            damaged(fmt::format("its log {} has {}-byte pages, the file {}-byte ones", logName, pageBytes,
                                mainPageBytes));
            return report;
        }
    }
    const std::string salts = log.substr(16, 8);
    if (index && index->lastCommitFrame > 0 && index->salts != salts) {
        report.foreign = true;
        damaged(fmt::format("its log {} is not the log its index records", logName));
        return report;
    }
    const std::uint32_t identity =
        main.size() >= identityOffset + 4 ? bigEndian(main, identityOffset) : std::uint32_t{0};

    // The chain: each frame's checksum runs on from the one before it.
    const std::size_t frameBytes = kFrameHeaderBytes + pageBytes;
    const std::size_t frames = (log.size() - kLogHeaderBytes) / frameBytes;
    Checksum sum = headerSum;
    std::size_t chained = 0;
    std::optional<std::string> pageOneOfCommit;
    std::uint32_t lastCommitFrame = 0;
    Checksum lastCommitSum;
    for (; chained < frames; ++chained) {
        const std::string_view frame(log.data() + kLogHeaderBytes + chained * frameBytes, frameBytes);
        if (frame.substr(8, 8) != salts) {
            break;
        }
        sum = addToChecksum(sum, frame.substr(0, 8), bigEndianWords);
        sum = addToChecksum(sum, frame.substr(kFrameHeaderBytes), bigEndianWords);
        if (sum != Checksum{bigEndian(frame, 16), bigEndian(frame, 20)}) {
            break;
        }
        const std::string_view page = frame.substr(kFrameHeaderBytes);
        if (bigEndian(frame, 0) == 1) {
            // Frames written before the database had its identity carry none.
            const std::uint32_t frameIdentity = bigEndian(page, identityOffset);
            if (identity != 0 && frameIdentity != 0 && frameIdentity != identity) {
                report.foreign = true;
                damaged(fmt::format("its log {} belongs to another database", logName));
                return report;
            }
            pageOneOfCommit = std::string(page);
        }
        if (bigEndian(frame, 4) != 0) {  // the database's size after a commit: a commit frame
            ++report.verifiedCommits;
            report.verifiedBytes = kLogHeaderBytes + (chained + 1) * frameBytes;
            lastCommitFrame = static_cast<std::uint32_t>(chained + 1);
            lastCommitSum = sum;
            if (pageOneOfCommit) {
                report.lastPageOne = pageOneOfCommit;
            }
        }
    }
    if (report.verifiedBytes == 0) {
        report.verifiedBytes = kLogHeaderBytes;
    }
    // Frames of this log past the break that end a commit: that commit was whole once.
    for (std::size_t later = chained + 1; later < frames; ++later) {
        const std::string_view frame(log.data() + kLogHeaderBytes + later * frameBytes, frameBytes);
        if (frame.substr(8, 8) == salts && bigEndian(frame, 4) != 0) {
            damaged(fmt::format("the chain of its log {} breaks at frame {}, before the commit at frame {}",
                                logName, chained + 1, later + 1));
            return report;
        }
    }
    // The main file may already hold all the index records; then a shorter chain is still
    // damage when it holds a commit, which SQLite would read over the main file's newer pages.
    report.inMainFile = index && lastCommitFrame > 0 && index->framesInMainFile >= lastCommitFrame;
    if (index && index->lastCommitFrame > lastCommitFrame &&
        (lastCommitFrame > 0 || index->framesInMainFile < index->lastCommitFrame)) {
        damaged(fmt::format("its log {} verifies to frame {}, but its index records a commit at frame {}",
                            logName, lastCommitFrame, index->lastCommitFrame));
    } else if (index && index->lastCommitFrame > 0 && index->lastCommitFrame == lastCommitFrame &&
               index->lastCommitChecksum != lastCommitSum) {
        damaged(fmt::format("the last commit of its log {} is not the one its index records", logName));
    }
    return report;
}

}  // namespace engine
