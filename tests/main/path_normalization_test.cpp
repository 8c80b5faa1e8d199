/*
 * Tests the path helpers, none of which touch the file system. normalizePath reduces `.`, `..` and
 * repeated slashes as text. normalizeUnder joins a relative path to a root before normalizing it.
 * liesInside compares whole leading components rather than text prefixes.
 */
#include "main/path_normalization.hpp"

#include <gtest/gtest.h>

namespace vesko::cli {
namespace {

// `..` at the root stays at the root. In a relative path a leading `..` is dropped, so "../a"
// gives "a" and "a/.." gives the empty string. A trailing slash is removed, and "..." is an
// ordinary name.
TEST(PathNormalization, ReducesComponentsWithoutTheFileSystem) {
    const struct {
        const char* path;
        const char* normalized;
    } cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/a//b/", "/a/b"},
        {"/a/./b/.", "/a/b"},
        {"/a/b/../c", "/a/c"},
        {"/..", "/"},
        {"/../a", "/a"},
        {"/a/../../b", "/b"},
        {"a/b", "a/b"},
        {"./a", "a"},
        {"../a", "a"},
        {"a/..", ""},
        {"", ""},
        {"fixtures/x/../a.json", "fixtures/a.json"},
        {"/a/...", "/a/..."},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizePath(c.path), c.normalized) << c.path;
}

// Relative paths are joined to "/r" before normalizing, so "../fixtures/a.json" climbs above the
// root to "/fixtures/a.json". An absolute path ignores the root, and the empty path resolves to
// the root itself.
TEST(PathNormalization, ResolvesRelativePathsUnderTheRoot) {
    const struct {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"fixtures/a.json", "/r/fixtures/a.json"},
        {"./fixtures/a.json", "/r/fixtures/a.json"},
        {"fixtures//a.json", "/r/fixtures/a.json"},
        {"../fixtures/a.json", "/fixtures/a.json"},
        {"", "/r"},
        {"/etc/passwd", "/etc/passwd"},
        {"/r/fixtures/../fixtures/a", "/r/fixtures/a"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeUnder("/r", c.path), c.resolved) << c.path;
}

// "/r/fixtures2" shares the text prefix "/r/fixtures" but not the component, so it is outside. A
// directory counts as inside itself, and every absolute path lies inside "/".
TEST(PathNormalization, InsideMeansWholeLeadingComponents) {
    EXPECT_TRUE(liesInside("/r/fixtures", "/r/fixtures"));
    EXPECT_TRUE(liesInside("/r/fixtures/a", "/r/fixtures"));
    EXPECT_FALSE(liesInside("/r/fixtures2/a", "/r/fixtures"));
    EXPECT_FALSE(liesInside("/r", "/r/fixtures"));
    EXPECT_TRUE(liesInside("/anything", "/"));
    EXPECT_TRUE(liesInside("/", "/"));
}

}  // namespace
}  // namespace vesko::cli
