#include "main/file_access.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "main/path_normalization.hpp"
#include "main/system_error.hpp"
#include "std/utf8.hpp"

namespace vesko::cli {
namespace {

std::string quoted(std::string_view path) { return "`" + std::string(path) + "`"; }

std::string notPermitted(std::string_view path) {
    return "cannot open " + quoted(path) + ": not permitted by package fs capabilities";
}

std::string resolvesOutside(std::string_view path) {
    return "cannot open " + quoted(path) + ": resolves outside package fs capabilities";
}

bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The absolute path with every symbolic link resolved; absent when the system cannot give it.
std::optional<std::string> canonicalForm(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string text(resolved);
    std::free(resolved);
    return text;
}

// The path of the file that `descriptor` refers to, as the kernel resolved it when opening.
std::optional<std::string> descriptorPath(int descriptor) {
    return canonicalForm("/proc/self/fd/" + std::to_string(descriptor));
}

// Owns one open descriptor and closes it on every path out of a read.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Appends the file's bytes to `out` until its end, or until `out` holds `maxBytes`.
template <class Buffer>
Result<void> readInto(int descriptor, Buffer& out, std::size_t maxBytes) {
    constexpr std::size_t chunk = 65536;
    while (out.size() < maxBytes) {
        const std::size_t held = out.size();
        out.resize(held + std::min(chunk, maxBytes - held));
        const ssize_t count = ::read(descriptor, out.data() + held, out.size() - held);
        out.resize(held + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
        if (count == 0) return {};
        if (count < 0 && errno != EINTR) return fail(systemErrorText(errno));
    }
    return {};
}

}  // namespace

bool allowed(std::string_view normalizedPath, std::span<const std::string> directories) {
    for (const auto& directory : directories) {
        if (liesInside(normalizedPath, directory)) return true;
    }
    return false;
}

Host::Host(std::string_view fileRoot)
    : fileRoot_(normalizePath(fileRoot)),
      readDirectories_{normalizeUnder(fileRoot_, "fixtures")},
      writeDirectories_{normalizeUnder(fileRoot_, "out")} {}

bool Host::canonicalPermitted(std::string_view canonical, const ResolvedOpen& resolved) const {
    const std::string resolvedRoot = canonicalForm(fileRoot_).value_or(fileRoot_);
    const auto matchesOneOf = [&](const std::vector<std::string>& directories) {
        for (const auto& directory : directories) {
            const auto resolvedDirectory = canonicalForm(directory);
            if (!resolvedDirectory || !liesInside(*resolvedDirectory, resolvedRoot)) continue;
            if (liesInside(canonical, *resolvedDirectory)) return true;
        }
        return false;
    };
    return (resolved.readable && matchesOneOf(readDirectories_)) ||
           (resolved.writable && matchesOneOf(writeDirectories_));
}

Result<ResolvedOpen> Host::resolveOpen(std::string_view path) const {
    ResolvedOpen resolved{normalizeUnder(fileRoot_, path), false, false};
    resolved.readable = allowed(resolved.normalizedPath, readDirectories_);
    resolved.writable = allowed(resolved.normalizedPath, writeDirectories_);
    if (!resolved.readable && !resolved.writable) return fail(notPermitted(path));
    if (exists(resolved.normalizedPath)) {
        // An existing path whose canonical form cannot be obtained cannot be shown to stay inside
        // the permitted directories, so it is refused rather than let through unchecked.
        const auto canonical = canonicalForm(resolved.normalizedPath);
        if (!canonical || !canonicalPermitted(*canonical, resolved)) return fail(resolvesOutside(path));
    }
    return resolved;
}

Result<int> Host::openChecked(std::string_view path, const ResolvedOpen& resolved) const {
    // Non-blocking only for the open itself, so a named pipe without a writer cannot stall the
    // engine (it reads as empty); reads then block as usual.
    const int descriptor = ::open(resolved.normalizedPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return fail(systemErrorText(errno));
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    const auto opened = descriptorPath(descriptor);
    if (!opened || !canonicalPermitted(*opened, resolved)) {
        ::close(descriptor);
        return fail(resolvesOutside(path));
    }
    return descriptor;
}

Result<std::string> Host::readText(std::string_view path) const {
    const ResolvedOpen resolved = VESKO_TRY(resolveOpen(path));
    if (!exists(resolved.normalizedPath)) return fail("cannot open " + quoted(path) + ": not found");
    if (!resolved.readable) return fail("file is not readable by package fs capabilities");
    const OpenFile file(VESKO_TRY(openChecked(path, resolved)));
    std::string text;
    VESKO_TRY(readInto(file.descriptor(), text, std::string::npos));
    if (!lib::isValidUtf8(text)) return fail("stream did not contain valid UTF-8");
    return text;
}

Result<std::vector<std::uint8_t>> Host::readBytes(std::string_view path, std::size_t byteLimit) const {
    const ResolvedOpen resolved = VESKO_TRY(resolveOpen(path));
    if (!resolved.readable) {
        return fail("cannot read " + quoted(path) + ": not permitted by package fs capabilities");
    }
    const OpenFile file(VESKO_TRY(openChecked(path, resolved)));
    std::vector<std::uint8_t> bytes;
    VESKO_TRY(readInto(file.descriptor(), bytes, byteLimit + 1));
    return bytes;
}

}  // namespace vesko::cli
