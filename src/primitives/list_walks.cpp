/*
 * `properList` follows cdr links, collecting each car and recording each pair's identity so that a
 * cycle stops the walk. `listPredicate` runs the same walk and keeps only whether it succeeded.
 * `cxr` takes one car or cdr step for each letter in the primitive's name.
 */
#include "primitives/list_walks.hpp"

#include <string>
#include <unordered_set>

namespace vesko::primitives {

using value::Value;
using value::ValueKind;

LeafResult<std::vector<Value>> properList(const Value& value) {
    std::vector<Value> elements;
    std::unordered_set<std::int64_t> visited;
    const Value* current = &value;
    // Pointers stay valid: every pair reached is held by the argument, and pairs never change.
    while (current->kind() == ValueKind::PairDatum) {
        const value::PairValue& pair = current->asPair();
        // The insert reports false for an identity already seen, so a pair whose cdr leads back to
        // itself fails on its second visit instead of looping.
        if (!visited.insert(pair.identity).second) return fail("E312", "proper list required; cycle found");
        elements.push_back(pair.car);
        current = &pair.cdr;
    }
    if (current->kind() != ValueKind::NilValue) return fail("E312", "proper list required");
    return elements;
}

bool listPredicate(const Value& value) { return properList(value).has_value(); }

LeafCall cxr(std::string_view name, const Value& value, value::IdentityCounter&) {
    // For "cadr" the letters are "ad"; reading them in reverse takes the cdr first, then the car.
    // A name of two characters or fewer gives no letters and returns the argument itself.
    std::string_view letters = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string_view();
    const Value* current = &value;
    for (auto letter = letters.rbegin(); letter != letters.rend(); ++letter) {
        if (current->kind() != ValueKind::PairDatum) return fail("E312", std::string(name) + ": pair required");
        const value::PairValue& pair = current->asPair();
        // Any letter other than 'a' takes the cdr.
        current = *letter == 'a' ? &pair.car : &pair.cdr;
    }
    return one(*current);
}

}  // namespace vesko::primitives
