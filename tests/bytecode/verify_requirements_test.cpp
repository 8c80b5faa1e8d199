/*
 * Checks verifyRequirements: the artifact must declare "explicit-input" exactly when some global
 * is named "input", compared as whole, case-sensitive text. A string that no global names does not
 * count.
 */
#include <gtest/gtest.h>

#include "bytecode/verification.hpp"
#include "bytecode/verify_fixtures.hpp"

namespace vesko::bytecode {
namespace {

using testing::BrokenArtifact;
using B = Bytecode;

const std::string mismatch = "VKM109 explicit-input requirement does not match the global table";

// Adds a second global, named `name` (a new string), without an initial primitive.
auto addGlobalNamed(std::string name) {
    // The new global's name field is the index of the string just appended, so it names `name`
    // whatever the table held before.
    return [name](B& b) {
        b.strings.push_back(name);
        b.globals.push_back(Global{1, static_cast<std::uint32_t>(b.strings.size() - 1), std::nullopt});
    };
}

auto declareInput(std::function<void(B&)> then) {
    return [then](B& b) {
        // Replaces any requirements with this single one before the rest of the change is applied.
        b.requirements = {"explicit-input"};
        then(b);
    };
}

TEST(RequirementsTest, DeclaredExactlyWhenAGlobalIsNamedInput) {
    testing::expectEachResult(verifyRequirements, std::vector<BrokenArtifact>{
        {"neither", [](B&) {}, ""},
        {"both", declareInput(addGlobalNamed("input")), ""},
        {"declared without the global", declareInput([](B&) {}), mismatch},
        {"the global without the declaration", addGlobalNamed("input"), mismatch},
        {"letter case counts", declareInput(addGlobalNamed("Input")), mismatch},
        {"an unused string is no global", declareInput([](B& b) { b.strings.push_back("input"); }), mismatch},
    });
}

// Matching is whole-string: an entry that only starts with the text does not count, and an empty
// list contains nothing.
TEST(RequirementsTest, ContainsStringComparesWholeTexts) {
    EXPECT_FALSE(containsString({}, "explicit-input"));
    EXPECT_TRUE(containsString({"a", "explicit-input"}, "explicit-input"));
    EXPECT_FALSE(containsString({"explicit-input-x"}, "explicit-input"));
}

}  // namespace
}  // namespace vesko::bytecode
