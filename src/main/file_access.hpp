// Permitted file access: the host holds the one file root (the current directory) and the
// directories below it where files may be read ("fixtures") or written ("out"). Every path is
// tested again on every call, both as written and as the file actually opened; nothing is cached
// and nothing is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace vesko::cli {

// The outcome of the path test: the path resolved under the root and what it may be used for.
struct ResolvedOpen {
    std::string normalizedPath;
    bool readable = false;
    bool writable = false;
};

// True when `normalizedPath` lies inside one of `directories` (the directory itself included).
bool allowed(std::string_view normalizedPath, std::span<const std::string> directories);

class Host {
public:
    // `fileRoot` is the process's current directory, an absolute path.
    explicit Host(std::string_view fileRoot);

    const std::string& fileRoot() const { return fileRoot_; }

    // The path test shared by every file operation: permitted by its lexical form, and, for a
    // path that exists, by its canonical (link-resolved) form too.
    Result<ResolvedOpen> resolveOpen(std::string_view path) const;

    // The whole file as text; it must be valid UTF-8.
    Result<std::string> readText(std::string_view path) const;

    // The whole file as bytes, but never more than `byteLimit` + 1 of them: a caller that refuses
    // anything longer than `byteLimit` sees that it is too long without the rest being read.
    Result<std::vector<std::uint8_t>> readBytes(std::string_view path, std::size_t byteLimit) const;

private:
    // True when the canonical path `canonical` lies inside the canonical form of a permitted
    // directory of the kinds that `resolved` may be used for (read list first, then write list).
    bool canonicalPermitted(std::string_view canonical, const ResolvedOpen& resolved) const;

    // Opens the resolved path for reading and checks the file actually opened, by its descriptor:
    // a link swapped in after the path test must not lead outside the permitted directories.
    Result<int> openChecked(std::string_view path, const ResolvedOpen& resolved) const;

    std::string fileRoot_;
    std::vector<std::string> readDirectories_;
    std::vector<std::string> writeDirectories_;
};

}  // namespace vesko::cli
