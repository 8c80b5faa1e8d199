// The operations the bytecode module binds at set-up.
#include <gtest/gtest.h>

#include "bytecode/module_setup.hpp"

namespace vesko::bytecode {
namespace {

TEST(ModuleSetup, BindsRegistryAndDatumReader) {
    // Set-up runs first, so that bytecodeImports reflects the registry and the datum reader it
    // binds.
    initializeBytecodeModule();
    const BytecodeImports& imports = bytecodeImports();
    EXPECT_EQ(imports.primitiveName(0), std::optional<std::string>("!="));
    // Id 205 has no name, so the lookup gives an empty optional rather than a failure.
    EXPECT_EQ(imports.primitiveName(205), std::nullopt);
    EXPECT_EQ(imports.primitiveId("write"), std::optional<std::int64_t>(203));
    EXPECT_TRUE(imports.parseCanonicalDatum("(1 2)").has_value());
    const auto refused = imports.parseCanonicalDatum("(");
    ASSERT_FALSE(refused.has_value());
    // A refused datum must carry the VKM121 prefix ahead of the reader's own text.
    EXPECT_TRUE(refused.error().starts_with("VKM121 noncanonical datum: ")) << refused.error();
}

}  // namespace
}  // namespace vesko::bytecode
