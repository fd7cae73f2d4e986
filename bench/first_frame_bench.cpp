// Sections, in order (each begins with a "// --- name ---" line):
//   starting a program   spawned with the preload shim, timed to its first present
//   the display          the session's, else a private Xvfb
//   the cases            the game and the bare program side by side, pair by pair
//
// Process start to the first shown frame: the game itself (bin/tiffinora on a data directory
// where the consent question was answered, as on every start after the first, so the frame
// is the main menu) against the bare SDL2 program (bare_first_frame.cpp: audio started, a
// 540 x 960 window, SDL's software renderer, a line of text, six rectangles). Both are
// started afresh with first_present_shim preloaded, which ends each right after its first
// present, so teardown is not counted; peak memory is the child's own (ru_maxrss). Each
// iteration is one pair, run in turn (the order swaps every pair), pinned to the cores in
// BENCH_CPUS (default 2,3); the figures are medians over the pairs, and `ratio` the median of
// the pairs' own ratios, so a slow moment of the machine touches both sides of a pair.
// FIRST_FRAME_ROUNDS pairs a case (default 20). FIRST_FRAME_BASELINE names another build's
// game, run in the same pairs (`baseline_ms`, `baseline_MiB`).
//
// Cases: Offscreen (SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 for both: software,
// no display server); X (under X, default hints for both: the bare program presents through
// SDL's OpenGL framebuffer, the game through the window surface); XBareHinted (under X, the
// bare program given SDL_FRAMEBUFFER_ACCELERATION=0). The X cases need a display: DISPLAY's,
// else a private Xvfb. Goals: Offscreen within 2 x, XBareHinted within 1.5 x, memory 1.6 x.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// --- starting a program ----------------------------------------------------------------------

struct FirstFrame {
    double seconds = -1;  // negative: no frame was presented
    double mebibytes = 0;
};

const std::string kBinDir = TIFFINORA_BIN_DIR;

// Starts `argv` with `extra` added to the environment and the shim preloaded; the time until
// the shim reports the first present, and the child's peak memory.
FirstFrame firstFrame(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extra) {
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : extra) {
        variables[name] = value;
    }
    variables["LD_PRELOAD"] = kBinDir + "/first_present_shim.so";
    variables["FIRST_PRESENT_FD"] = std::to_string(out[1]);
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables) {
        texts.push_back(name + "=" + value);
    }
    std::vector<char*> env;
    for (std::string& text : texts) {
        env.push_back(text.data());
    }
    env.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> arg;
    for (std::string& text : args) {
        arg.push_back(text.data());
    }
    arg.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, arg[0], &actions, nullptr, arg.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char byte = 0;
    const bool presented = spawned == 0 && read(out[0], &byte, 1) == 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    FirstFrame result;
    if (spawned == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.mebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
        if (presented && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            result.seconds = seconds;
        }
    }
    return result;
}

// Every child runs on these cores (inherited from the benchmark itself).
void pin() {
    static const bool pinned = [] {
        const char* cpus = std::getenv("BENCH_CPUS");
        std::stringstream list(cpus != nullptr ? cpus : "2,3");
        cpu_set_t set;
        CPU_ZERO(&set);
        for (std::string cpu; std::getline(list, cpu, ',');) {
            CPU_SET(std::atoi(cpu.c_str()), &set);
        }
        return sched_setaffinity(0, sizeof(set), &set) == 0;
    }();
    (void)pinned;
}

// --- the display -----------------------------------------------------------------------------

// A display for the X cases: DISPLAY if set, else a private Xvfb for the run.
class Display {
  public:
    Display() {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') {
            name_ = display;
            return;
        }
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("1"),
                        const_cast<char*>("-screen"), const_cast<char*>("0"),
                        const_cast<char*>("1024x1024x24"), const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),
                        // each program started is the server's last client
                        const_cast<char*>("-noreset"), nullptr};
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string number;
        char c = 0;
        while (spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(out[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    ~Display() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

const Display& display() {
    static const Display shared;
    return shared;
}

// --- the cases -------------------------------------------------------------------------------

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A data directory where the consent question was answered, made once for the run.
const std::string& answeredDataDirectory() {
    static const std::string directory = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("tiffinora-first-frame-" + std::to_string(getpid()));
        std::filesystem::remove_all(made);
        const std::string command = kBinDir + "/tiffinora prefs set --int USERCONSENT 1 --data-dir '" +
                                    made.string() + "' >/dev/null";
        return std::system(command.c_str()) == 0 ? made.string() : std::string();
    }();
    return directory;
}

std::vector<std::string> gameCommand(const std::string& program) {
    // The hub asks its configuration of a port where nothing answers.
    return {program, "--data-dir", answeredDataDirectory(), "--set",
            "hub.baseUrl=http://127.0.0.1:9/GSrvrsControl/"};
}

struct Case {
    std::map<std::string, std::string> game;  // the game's environment beyond the benchmark's
    std::map<std::string, std::string> bare;  // the bare program's
};

void runCase(benchmark::State& state, const Case& which) {
    pin();
    const char* baseline = std::getenv("FIRST_FRAME_BASELINE");
    std::vector<double> game, bare, before, gameMemory, bareMemory, beforeMemory, ratios, memoryRatios;
    bool swap = false;
    for (auto _ : state) {
        FirstFrame g, b, o;
        const auto runGame = [&] { g = firstFrame(gameCommand(kBinDir + "/tiffinora"), which.game); };
        const auto runBare = [&] { b = firstFrame({kBinDir + "/bare_first_frame"}, which.bare); };
        if (swap) {
            runBare();
            runGame();
        } else {
            runGame();
            runBare();
        }
        swap = !swap;
        if (baseline != nullptr) {
            o = firstFrame(gameCommand(baseline), which.game);
        }
        if (g.seconds < 0 || b.seconds < 0 || (baseline != nullptr && o.seconds < 0)) {
            state.SkipWithError("a program presented no frame (no display?)");
            return;
        }
        state.SetIterationTime(g.seconds);
        game.push_back(g.seconds * 1000);
        bare.push_back(b.seconds * 1000);
        gameMemory.push_back(g.mebibytes);
        bareMemory.push_back(b.mebibytes);
        ratios.push_back(g.seconds / b.seconds);
        memoryRatios.push_back(g.mebibytes / b.mebibytes);
        if (baseline != nullptr) {
            before.push_back(o.seconds * 1000);
            beforeMemory.push_back(o.mebibytes);
        }
    }
    state.counters["game_ms"] = median(game);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ratios);
    state.counters["game_MiB"] = median(gameMemory);
    state.counters["bare_MiB"] = median(bareMemory);
    state.counters["memory_ratio"] = median(memoryRatios);
    if (baseline != nullptr) {
        state.counters["baseline_ms"] = median(before);
        state.counters["baseline_MiB"] = median(beforeMemory);
    }
}

const std::map<std::string, std::string> kOffscreen = {{"SDL_VIDEODRIVER", "offscreen"},
                                                       {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};

void BM_Offscreen(benchmark::State& state) {
    runCase(state, {kOffscreen, kOffscreen});
}

void BM_X(benchmark::State& state) {
    const std::map<std::string, std::string> x = {{"DISPLAY", display().name()}};
    runCase(state, {x, x});
}

void BM_XBareHinted(benchmark::State& state) {
    const std::map<std::string, std::string> x = {{"DISPLAY", display().name()}};
    runCase(state, {x, {{"DISPLAY", display().name()}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}});
}

int rounds() {
    const char* text = std::getenv("FIRST_FRAME_ROUNDS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 20;
}

BENCHMARK(BM_Offscreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds());
BENCHMARK(BM_X)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds());
BENCHMARK(BM_XBareHinted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(rounds());

}  // namespace
