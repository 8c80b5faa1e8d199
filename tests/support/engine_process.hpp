// Runs the real engine binary as a child process in a fresh temporary directory and captures its
// exit status, standard output and standard error byte for byte. Tests populate `fixtures/` (and
// anything else below the directory) before running.
//
// Usage (the test target defines VESKO_BINARY as the engine's path):
//   vesko::test::EngineSandbox sandbox;
//   sandbox.writeFile("fixtures/a.bin", bytes);
//   auto run = sandbox.run({"inspect", "--bytecode", "fixtures/a.bin"});
//   EXPECT_EQ(run.exitStatus, 0); EXPECT_EQ(run.standardOutput, "...\n");
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesko::test {

// What the child gets as standard input.
struct StandardInput {
    enum class Kind {
        Empty,     // an empty pipe: end of input at once
        Bytes,     // a pipe that delivers `bytes`, then ends
        Terminal,  // a pseudo-terminal that stays open and never delivers anything
    };
    Kind kind = Kind::Empty;
    std::string bytes;

    static StandardInput empty() { return {}; }
    static StandardInput of(std::string bytes) { return {Kind::Bytes, std::move(bytes)}; }
    static StandardInput terminal() { return {Kind::Terminal, {}}; }
};

struct ProcessRun {
    // The exit status 0..255, or minus the signal number when the child was killed by a signal.
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;
    // The child did not finish within the watchdog's time and was killed.
    bool timedOut = false;
};

namespace detail {

inline void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe() {
        int fds[2];
        check(::pipe2(fds, O_CLOEXEC) == 0, "pipe2");
        readEnd = fds[0];
        writeEnd = fds[1];
    }
};

inline void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A pseudo-terminal pair; the child gets the subordinate side as standard input.
struct Terminal {
    int controller = -1;
    int subordinate = -1;
    Terminal() {
        controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        check(controller >= 0, "posix_openpt");
        check(::grantpt(controller) == 0 && ::unlockpt(controller) == 0, "grantpt");
        const char* name = ::ptsname(controller);
        check(name != nullptr, "ptsname");
        subordinate = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        check(subordinate >= 0, "open pts");
    }
};

}  // namespace detail

// Runs `argv` (argv[0] is the program's path) in `directory`, feeding `input`; collects both output
// streams concurrently so that neither pipe can fill up and stall the child. A child that runs
// longer than `watchdog` is killed, so a hanging engine fails the test instead of blocking it.
inline ProcessRun runProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                             const StandardInput& input = {},
                             std::chrono::seconds watchdog = std::chrono::seconds(120)) {
    // A child that exits without reading all of its input must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);

    detail::Pipe out, err;
    std::optional<detail::Pipe> in;
    std::optional<detail::Terminal> terminal;
    if (input.kind == StandardInput::Kind::Terminal) {
        terminal.emplace();
    } else {
        in.emplace();
    }

    std::vector<char*> childArgv;
    for (const auto& arg : argv) childArgv.push_back(const_cast<char*>(arg.c_str()));
    childArgv.push_back(nullptr);
    const std::string directoryText = directory.string();

    const pid_t pid = ::fork();
    detail::check(pid >= 0, "fork");
    if (pid == 0) {
        const int stdinFd = terminal ? terminal->subordinate : in->readEnd;
        if (::dup2(stdinFd, 0) < 0 || ::dup2(out.writeEnd, 1) < 0 || ::dup2(err.writeEnd, 2) < 0 ||
            ::chdir(directoryText.c_str()) != 0) {
            ::_exit(126);
        }
        ::execv(childArgv[0], childArgv.data());
        ::_exit(127);
    }

    detail::closeIfOpen(out.writeEnd);
    detail::closeIfOpen(err.writeEnd);
    int stdinWrite = -1;
    if (terminal) {
        detail::closeIfOpen(terminal->subordinate);
    } else {
        detail::closeIfOpen(in->readEnd);
        stdinWrite = in->writeEnd;
        ::fcntl(stdinWrite, F_SETFL, O_NONBLOCK);
        if (input.bytes.empty()) detail::closeIfOpen(stdinWrite);
    }

    ProcessRun run;
    std::size_t written = 0;
    int outFd = out.readEnd;
    int errFd = err.readEnd;
    const auto deadline = std::chrono::steady_clock::now() + watchdog;
    while (outFd >= 0 || errFd >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        if (outFd >= 0) fds[count++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[count++] = {errFd, POLLIN, 0};
        if (stdinWrite >= 0) fds[count++] = {stdinWrite, POLLOUT, 0};
        const int ready = ::poll(fds, count, 100);
        if (ready < 0 && errno != EINTR) detail::check(false, "poll");
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            run.timedOut = true;
            break;
        }
        for (nfds_t i = 0; i < count && ready > 0; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == stdinWrite) {
                const ssize_t n = ::write(stdinWrite, input.bytes.data() + written, input.bytes.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                if (n < 0 && errno != EAGAIN && errno != EINTR) written = input.bytes.size();  // child closed it
                if (written == input.bytes.size()) detail::closeIfOpen(stdinWrite);
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (fds[i].fd == outFd ? run.standardOutput : run.standardError).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                detail::closeIfOpen(fds[i].fd == outFd ? outFd : errFd);
            }
        }
    }
    detail::closeIfOpen(outFd);
    detail::closeIfOpen(errFd);
    detail::closeIfOpen(stdinWrite);
    if (terminal) detail::closeIfOpen(terminal->controller);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) detail::check(errno == EINTR, "waitpid");
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return run;
}

// A fresh temporary directory with an empty `fixtures/` folder, removed again at the end of the test.
class EngineSandbox {
public:
#ifdef VESKO_BINARY
    EngineSandbox() : EngineSandbox(VESKO_BINARY) {}
#endif
    explicit EngineSandbox(std::filesystem::path engine) : engine_(std::move(engine)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesko-engine-XXXXXX").string();
        detail::check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
        root_ = pattern;
        std::filesystem::create_directory(root_ / "fixtures");
    }
    ~EngineSandbox() {
        std::error_code ignored;
        // Tests may leave unreadable entries behind; make them removable first.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    EngineSandbox(const EngineSandbox&) = delete;
    EngineSandbox& operator=(const EngineSandbox&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& engine() const { return engine_; }

    // Writes `bytes` to the file at `relativePath` below the sandbox root, creating its folders.
    std::filesystem::path writeFile(std::string_view relativePath, std::string_view bytes) const {
        const std::filesystem::path path = root_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("cannot write " + path.string());
        return path;
    }

    // Makes a symbolic link at `relativePath` below the root that points to `target` as given.
    void makeSymlink(std::string_view target, std::string_view relativePath) const {
        const std::filesystem::path path = root_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_symlink(target, path);
    }

    // Runs the engine with `args` (without the program name) in the sandbox root.
    ProcessRun run(const std::vector<std::string>& args, const StandardInput& input = {}) const {
        std::vector<std::string> argv{engine_.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProcess(argv, root_, input);
    }

private:
    std::filesystem::path engine_;
    std::filesystem::path root_;
};

}  // namespace vesko::test
