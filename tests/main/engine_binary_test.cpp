#include <gtest/gtest.h>

#include "support/engine_process.hpp"

namespace {

using vesko::test::EngineSandbox;
using vesko::test::StandardInput;

TEST(EngineBinary, NoArgumentsFailsWithOneLineAndNoOutput) {
    EngineSandbox sandbox;
    const auto run = sandbox.run({}, StandardInput::of("ignored input"));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_FALSE(run.standardError.empty());
    EXPECT_EQ(run.standardError.back(), '\n');
}

}  // namespace
