#pragma once
// A program in a process of its own, with its standard input and output on
// pipes: the simulator qx73b-sim, started as a user starts it beside the
// editor, or another program a test starts (an X server, the editor).
// It runs until Stop, or until the object goes: its standard input is closed,
// which ends it, and it is waited for.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

extern char** environ;

namespace qx::test {

class SimProgram
{
public:
    // A line of the program's output not complete after this long ends ReadLine.
    static constexpr int kLineGuardMs = 10000;
    // A program that has not ended this long after Stop is killed.
    static constexpr int kStopGuardMs = 10000;

    // `program` is the path of qx73b-sim; `args` its switches.
    SimProgram(const std::string& program, const std::vector<std::string>& args)
    {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~SimProgram() { Stop(); }
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

    bool Started() const { return pid_ > 0; }

    // The next line the program printed, without its end; what came of it
    // when it was not complete within `limitMs`.
    std::string ReadLine(int limitMs = kLineGuardMs)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        std::string line;
        char c = 0;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
            pollfd p{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
                ::read(output_, &c, 1) != 1 || c == '\n')
                return line;
            line += c;
        }
    }

    // The port of the line "tcp 127.0.0.1:PORT" the program prints first
    // when it serves TCP; 0 when it printed another.
    std::uint16_t ReadTcpPort()
    {
        const std::string prefix = "tcp 127.0.0.1:";
        const std::string line = ReadLine();
        if (line.rfind(prefix, 0) != 0)
            return 0;
        return static_cast<std::uint16_t>(std::stoi(line.substr(prefix.size())));
    }

    // Ends the program by closing its standard input and waits for it, at
    // most kStopGuardMs before it is killed; its exit status, -1 when it did
    // not exit by itself or was not started.
    int Stop()
    {
        if (input_ >= 0)
            ::close(input_);
        if (output_ >= 0)
            ::close(output_);
        input_ = output_ = -1;
        if (pid_ <= 0)
            return -1;
        int status = -1;
        pid_t ended = 0;
        for (int waited = 0; (ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && waited < kStopGuardMs; waited += 10)
            ::usleep(10000);
        if (ended == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        return ended == 0 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
    }

    // The process id, for a signal.
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

} // namespace qx::test
