// Process start to the first presented frame: the engine's menu screen (menu_first_frame.cpp,
// the desktop driver with its resource store, audio and renderer) against the bare SDL2
// program that opens a window, draws a line of text and presents one frame
// (bare_first_frame.cpp). Each run starts the program afresh and stops the clock when it
// reports the frame presented. Needs a display: the one in DISPLAY or, without one, a
// private Xvfb started for the run. Goal: within 2 x the bare program.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts `program` and gives the seconds until its byte on standard output arrives (negative
// when none comes); then waits for its end, off the clock.
double secondsToFirstFrame(const std::string& program) {
    const auto start = std::chrono::steady_clock::now();
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char byte = 0;
    const bool presented = spawned == 0 && read(out[0], &byte, 1) == 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return presented ? seconds : -1;
}

// A display for the run: DISPLAY if set, else a private Xvfb.
class Display {
  public:
    Display() {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') {
            return;
        }
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>("Xvfb"),
                        const_cast<char*>("-displayfd"),
                        const_cast<char*>("1"),
                        const_cast<char*>("-screen"),
                        const_cast<char*>("0"),
                        const_cast<char*>("1024x1024x24"),
                        const_cast<char*>("-nolisten"),
                        const_cast<char*>("tcp"),
                        const_cast<char*>("-noreset"),  // each program started is the server's last client
                        nullptr};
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
            setenv("DISPLAY", (":" + number).c_str(), 1);
        }
    }
    ~Display() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    pid_t pid_ = -1;
};

const Display& display() {
    static const Display shared;
    return shared;
}

void measure(benchmark::State& state, const std::string& program) {
    display();
    const std::string path = std::string(TIFFINORA_BIN_DIR) + "/" + program;
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(path);
        if (seconds < 0) {
            state.SkipWithError((program + " presented no frame (no display?)").c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_BareFirstFrame(benchmark::State& state) {
    measure(state, "bare_first_frame");
}

void BM_MenuFirstFrame(benchmark::State& state) {
    measure(state, "menu_first_frame");
}

BENCHMARK(BM_BareFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_MenuFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
