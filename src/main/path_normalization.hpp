// Lexical path normalisation: paths are reduced by their components alone, without asking the
// file system, so that the permission test sees the same path whatever exists on disk.
#pragma once

#include <string>
#include <string_view>

namespace vesko::cli {

// Splits `path` into components (repeated and trailing "/" vanish) and rebuilds it: the root "/"
// stays, "." is dropped, ".." removes the last component taken so far (and does nothing when there
// is none), every other component is appended. A relative path stays relative ("" when nothing is
// left).
std::string normalizePath(std::string_view path);

// `path` resolved under the absolute directory `root`: an absolute path is normalised by itself, a
// relative one is joined to `root` first. The empty path resolves to `root` itself.
std::string normalizeUnder(std::string_view root, std::string_view path);

// True when the components of `directory` are the first components of `path` (equal paths count).
// Both must be normalised the same way; "fixtures2/a" does not lie inside "fixtures".
bool liesInside(std::string_view path, std::string_view directory);

}  // namespace vesko::cli
