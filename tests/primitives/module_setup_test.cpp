/*
 * Checks that the exports table published by initializePrimitivesModule points at this module's
 * own properList, and that the exported function gives the same result. It also checks that
 * applyLeafPrimitive refuses two kinds of row: Apply fails with VKM240, and a row with no
 * implementation fails with VKM243, quoting a name built from the row number. Neither refusal
 * takes an identity.
 */
#include "primitives/primitives_module.hpp"

#include <gtest/gtest.h>

#include "primitives/leaf_dispatcher.hpp"
#include "primitives/list_walks.hpp"
#include "registry/registry.hpp"
#include "test_values.hpp"

namespace vesko::primitives {
namespace {

TEST(PrimitivesModule, ExportsTheModulesOwnFunctions) {
    // The module is initialized before its exports are read.
    initializePrimitivesModule();
    const PrimitivesExports& exports = primitivesExports();
    EXPECT_EQ(exports.properList, &properList);
    testing::TestValues values;
    value::Value improper = values.datum("(1 . 2)");
    EXPECT_EQ(testing::failureOf(exports.properList(improper)), testing::failureOf(properList(improper)));
}

TEST(LeafDispatcher, RefusesGuestCallingPrimitivesWhateverTheArguments) {
    value::IdentityCounter identities;
    LeafCall call = applyLeafPrimitive(registry::prim::Apply, {}, identities);
    EXPECT_EQ(testing::describe(call), "fail VKM240 apply: guest-calling primitive entered the leaf dispatcher");
    EXPECT_EQ(testing::describe(applyLeafPrimitive(-3, {}, identities)),
              "fail VKM243 leaf primitive row -3 (`primitive--3`) has no implementation");
    // next stays at 1, showing that neither refusal created an object.
    EXPECT_EQ(identities.next, 1);
}

}  // namespace
}  // namespace vesko::primitives
