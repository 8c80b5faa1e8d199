/*
 * Turns the arguments of a character or string comparison primitive into a vector of ordering
 * keys, then tests the relation on each adjacent pair through one shared template. Each entry
 * point checks arity and converts every argument first, so a bad argument fails before any
 * comparison is made; only then does chainHolds walk the keys.
 */
#include "primitives/text_comparison.hpp"

#include <string>
#include <vector>

#include "primitives/argument_checks.hpp"
#include "primitives/case_mapping.hpp"
#include "primitives/relations.hpp"
#include "unicode_reference/unicode_queries.hpp"

namespace vesko::primitives {

using value::Value;

namespace {

// Derives a three-way result from operator< alone and stops at the first adjacent pair that fails.
// With relation "lt" and keys 1, 3, 2 it tests (1,3) as -1, which holds, then (3,2) as 1, which
// does not, and returns false.
template <class Key>
LeafCall chainHolds(const std::vector<Key>& keys, std::string_view relation) {
    bool answer = true;
    for (std::size_t index = 0; index + 1 < keys.size() && answer; ++index) {
        const Key& a = keys[index];
        const Key& b = keys[index + 1];
        answer = relationHolds(relation, a < b ? -1 : b < a ? 1 : 0);
    }
    return one(value::boolValue(answer));
}

}  // namespace

LeafCall compareChars(std::span<const Value> arguments, std::string_view name, std::string_view relation,
                      bool insensitive) {
    VESKO_TRY(arity(name, static_cast<std::int64_t>(arguments.size()), 2, -1));
    std::vector<std::int64_t> keys;
    keys.reserve(arguments.size());
    for (const Value& argument : arguments) {
        // VESKO_TRY returns the failure text from compareChars at the first argument that is not a
        // character, before any key is compared.
        std::int64_t code = VESKO_TRY(charArgument(name, argument));
        keys.push_back(insensitive ? unicode::unicodeSimpleLower(code) : code);
    }
    return chainHolds(keys, relation);
}

LeafCall compareStrings(std::span<const Value> arguments, std::string_view name, std::string_view relation,
                        bool insensitive) {
    VESKO_TRY(arity(name, static_cast<std::int64_t>(arguments.size()), 2, -1));
    // string_view orders by char_traits<char>, which compares as unsigned bytes: UTF-8 byte
    // order, which is code point order.
    std::vector<std::string_view> keys;
    std::vector<std::string> lowered;
    keys.reserve(arguments.size());
    lowered.reserve(arguments.size());  // never reallocates, so the views into it stay valid
    for (const Value& argument : arguments) {
        const value::StringValue& string = VESKO_TRY(stringArgument(name, argument)).get();
        if (!insensitive) {
            keys.push_back(string.text);
            continue;
        }
        // Only the insensitive path builds a new string, through fullCase; sensitive keys view the
        // argument's own text directly.
        keys.push_back(lowered.emplace_back(fullCase(string.text, false)));
    }
    return chainHolds(keys, relation);
}

}  // namespace vesko::primitives
