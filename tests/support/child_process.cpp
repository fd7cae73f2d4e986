/*
 * Starts a program with posix_spawn and reads its output through two pipes. The constructor
 * connects the pipes, readLine() takes lines out of pendingOut_ while the child runs, and finish()
 * returns what is left there plus the rest of both pipes. After finish() pid_ is -1, which turns
 * sendSignal() and the destructor's kill into no-ops.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace testing_support {

namespace {

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count <= 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int outPipe[2];
    int errPipe[2];
    // O_CLOEXEC keeps the pipe ends themselves out of the child; the dup2 copies on its standard
    // output and error do not inherit the flag and stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int result = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or reading would never reach the end of the output once
    // the child exits.
    close(outPipe[1]);
    close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
    if (result != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    // One deadline for the whole call, so a line arriving in pieces does not restart the timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered lines come first: if one read brings two and a half lines, two calls return at
        // once and the third waits for the missing half.
        const size_t newline = pendingOut_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pendingOut_.substr(0, newline);
            pendingOut_.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd fd{out_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = read(out_, buffer, sizeof(buffer));
        if (count <= 0) {
            // An unfinished last line stays in pendingOut_ for finish().
            return std::nullopt;
        }
        pendingOut_.append(buffer, static_cast<size_t>(count));
    }
}

void ChildProcess::sendSignal(int signal) {
    if (pid_ > 0) {
        kill(pid_, signal);
    }
}

ChildProcess::Outcome ChildProcess::finish() {
    Outcome outcome;
    outcome.out = pendingOut_ + readAll(out_);
    pendingOut_.clear();
    outcome.err = readAll(err_);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Once reaped, the process id may be reused and must not be signalled again.
    pid_ = -1;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace testing_support
