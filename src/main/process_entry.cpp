// Process entry: fixes the file root, drains standard input, runs the start sequence and maps its
// outcome to the exit status and at most one line on standard error.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "main/exit_status.hpp"
#include "main/file_access.hpp"
#include "main/module_initialization.hpp"
#include "main/standard_input.hpp"
#include "main/standard_output.hpp"
#include "main/system_error.hpp"
#include "std/utf8.hpp"

namespace {

using vesko::cli::ExitReport;

std::optional<std::string> currentDirectory() {
    char* path = ::getcwd(nullptr, 0);
    if (path == nullptr) return std::nullopt;
    std::string text(path);
    std::free(path);
    return text;
}

// The arguments after the program name; each must be a text, since failure texts and printed
// records may quote them.
vesko::Result<std::vector<std::string>> collectArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
        if (!vesko::lib::isValidUtf8(args.back())) {
            return vesko::fail("argument " + std::to_string(i) + " is not valid UTF-8");
        }
    }
    return args;
}

ExitReport start(int argc, char** argv) {
    const auto root = currentDirectory();
    if (!root) {
        return {"cannot determine application runtime directory: " + vesko::cli::systemErrorText(errno) + "\n", 1};
    }
    const vesko::cli::Host host(*root);
    vesko::cli::drainStandardInput();
    const auto args = collectArguments(argc, argv);
    if (!args) return vesko::cli::reportOutcome(vesko::fail(args.error()));
    try {
        return vesko::cli::reportOutcome(vesko::cli::entry(host, *args));
    } catch (const vesko::Fault& fault) {
        return vesko::cli::reportFault(fault.message);
    } catch (const std::bad_alloc&) {
        return vesko::cli::reportFault("out of memory");
    } catch (const std::exception& error) {
        return vesko::cli::reportFault(error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe on standard output must surface as a failed write, reported on standard error
    // with status 1, not end the process silently.
    std::signal(SIGPIPE, SIG_IGN);
    const ExitReport report = start(argc, argv);
    // Nothing is left to report to when standard error itself cannot be written.
    (void)vesko::cli::writeAll(STDERR_FILENO, report.standardError);
    return report.status;
}
