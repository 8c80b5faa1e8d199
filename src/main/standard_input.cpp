/*
 * Discards standard input by reading it in 64 KiB chunks until end or error.
 */
#include "main/standard_input.hpp"

#include <unistd.h>

#include <cerrno>

namespace vesko::cli {

void drainStandardInput() {
    if (::isatty(STDIN_FILENO)) return;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // An interrupted read is retried; zero bytes (end of input) or any other error ends the
        // draining.
        if (count > 0 || (count < 0 && errno == EINTR)) continue;
        return;
    }
}

}  // namespace vesko::cli
