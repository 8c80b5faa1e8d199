/*
 * Pins the primitive registry: fixed name-to-id pairs, exact round trips between ids and names,
 * refusal of ids and names outside the table, the fixed set of primitives that may call guest
 * code, and copies returned by the list functions.
 */
#include "registry/registry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <set>

namespace vesko::registry {
namespace {

// Rows sampled from across the table. The prim constants must agree with the same ids, so
// renumbering the table breaks this test.
TEST(Registry, NamesSitAtTheirFixedIds) {
    const struct {
        std::int64_t id;
        std::string_view name;
    } rows[] = {
        {0, "!="},          {1, "%"},
        {8, "="},           {9, "=="},
        {12, "abs"},        {13, "all?"},
        {40, "call-with-current-continuation"},
        {41, "call-with-values"},
        {42, "call/cc"},    {43, "car"},
        {62, "char-ci<=?"}, {63, "char-ci<?"},
        {103, "floor-remainder"}, {104, "floor/"},
        {117, "list->string"}, {119, "list-copy"},
        {123, "list-tail"}, {124, "list?"},
        {24, "bytevector-u8-ref"}, {200, "vector-set!"},
        {202, "with-exception-handler"}, {204, "zero?"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(primitiveName(row.id), row.name) << row.id;
        EXPECT_EQ(primitiveId(row.name), row.id) << row.name;
    }
    EXPECT_EQ(prim::CallSlashCc, 42);
    EXPECT_EQ(prim::VectorSetBang, 200);
}

TEST(Registry, EveryIdRoundTripsThroughItsName) {
    std::vector<std::string> names = primitiveNames();
    // There are 205 names for ids 0 through 204. Each id must name its own slot in primitiveNames,
    // map back to itself, and have a name of 1 to 30 bytes.
    ASSERT_EQ(names.size(), 205u);
    for (std::int64_t id = 0; id < primitiveCount; ++id) {
        std::optional<std::string_view> name = primitiveName(id);
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(*name, names[static_cast<std::size_t>(id)]);
        EXPECT_EQ(primitiveId(*name), id);
        EXPECT_TRUE(!name->empty() && name->size() <= 30) << *name;
    }
}

TEST(Registry, IdsOutsideTheTableHaveNoNameAndNeverCallGuestCode) {
    // Covers values just past either end and far away, including both int64 extremes. All must
    // give no name and may not call guest code.
    for (std::int64_t id : {std::int64_t{205}, std::int64_t{-1}, std::int64_t{-13}, std::int64_t{218}, INT64_MAX,
                            INT64_MIN}) {
        EXPECT_EQ(primitiveName(id), std::nullopt) << id;
        EXPECT_FALSE(primitiveMayCallGuest(id)) << id;
    }
}

TEST(Registry, NameLookupIsExactBytes) {
    using namespace std::string_view_literals;
    // Case changes, surrounding spaces, prefixes, extensions and a trailing NUL must all miss. The
    // sv literal keeps the NUL, so that view is four bytes long.
    const std::string_view misses[] = {"CAR", "Car", " car", "car ", "", "ca", "carr", "zero", "zero?!", "~", "car\0"sv};
    for (std::string_view name : misses) {
        EXPECT_EQ(primitiveId(name), std::nullopt) << name;
    }
}

TEST(Registry, ExactlyTheEighteenGuestCallingPrimitivesMayCallGuestCode) {
    const std::set<std::string_view> expected = {
        "all?", "any?", "apply", "call-with-current-continuation", "call-with-values", "call/cc",
        "dynamic-wind", "filter", "fold-left", "fold-right", "for-each", "map", "reduce",
        "string-for-each", "string-map", "vector-for-each", "vector-map", "with-exception-handler"};
    // The list must be sorted by id, name exactly the expected set, and agree with
    // primitiveMayCallGuest for every id.
    std::vector<std::int64_t> listed = guestCallingPrimitiveIds();
    ASSERT_EQ(listed.size(), 18u);
    EXPECT_TRUE(std::ranges::is_sorted(listed));
    std::set<std::string_view> listedNames;
    for (std::int64_t id : listed) listedNames.insert(*primitiveName(id));
    EXPECT_EQ(listedNames, expected);
    for (std::int64_t id = 0; id < primitiveCount; ++id) {
        EXPECT_EQ(primitiveMayCallGuest(id), expected.contains(*primitiveName(id))) << id;
    }
}

TEST(Registry, ReturnedArraysBelongToTheCaller) {
    // Changing the returned vectors must not change what later calls return.
    std::vector<std::string> names = primitiveNames();
    names.push_back("extra");
    names[0] = "changed";
    std::vector<std::int64_t> ids = guestCallingPrimitiveIds();
    ids.push_back(0);
    EXPECT_EQ(primitiveNames().size(), 205u);
    EXPECT_EQ(primitiveNames()[0], "!=");
    EXPECT_EQ(guestCallingPrimitiveIds().size(), 18u);
}

}  // namespace
}  // namespace vesko::registry
