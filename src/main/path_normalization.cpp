/*
 * Handles paths as text only. `normalizePath` rebuilds a path from a stack of kept components,
 * `normalizeUnder` joins relative paths to a root before normalising, and `liesInside` compares
 * two already normalised paths at a component boundary.
 */
#include "main/path_normalization.hpp"

#include <vector>

namespace vesko::cli {

std::string normalizePath(std::string_view path) {
    const bool absolute = path.starts_with('/');
    std::vector<std::string_view> kept;
    std::size_t start = 0;
    // The `<=` visits the piece after the last '/' too: "a/" yields "a" and then "", and the loop
    // ends once `start` passes the size.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(start, end - start);
        // Extra ".." steps are dropped rather than kept, so "/../a" gives "/a" and "../a" gives
        // "a".
        if (component == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (!component.empty() && component != ".") {
            kept.push_back(component);
        }
        start = end + 1;
    }
    std::string normalized = absolute ? "/" : "";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) normalized += '/';
        normalized += kept[i];
    }
    return normalized;
}

std::string normalizeUnder(std::string_view root, std::string_view path) {
    if (path.starts_with('/')) return normalizePath(path);
    std::string joined(root);
    joined += '/';
    joined += path;
    return normalizePath(joined);
}

bool liesInside(std::string_view path, std::string_view directory) {
    if (!path.starts_with(directory)) return false;
    // After normalisation only the root "/" ends in '/', and it holds every absolute path.
    if (path.size() == directory.size() || directory.ends_with('/')) return true;  // "/" holds everything absolute
    return path[directory.size()] == '/';
}

}  // namespace vesko::cli
