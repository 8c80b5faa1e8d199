#include "main/standard_output.hpp"

#include <unistd.h>

#include <cerrno>

#include "main/system_error.hpp"

namespace vesko::cli {

Result<void> writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(systemErrorText(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

Result<void> print(std::string_view text) {
    // Two writes rather than one copy: the text may hold a whole run's output.
    auto written = writeAll(STDOUT_FILENO, text);
    if (written) written = writeAll(STDOUT_FILENO, "\n");
    if (!written) return fail("cannot write standard output: " + written.error());
    return {};
}

}  // namespace vesko::cli
