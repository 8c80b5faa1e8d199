/*
 * Wraps already-built parts into a string, pair, vector or bytevector datum, each taking its own
 * identity from the counter through freshIdentity.
 */
#include "primitives/fresh_objects.hpp"

#include <utility>

namespace vesko::primitives {

using value::IdentityCounter;
using value::Value;

// Each builder below draws through here, so building one object advances the counter by exactly
// one.
std::int64_t freshIdentity(IdentityCounter& identities) { return value::drawIdentity(identities); }

Value freshString(std::string text, IdentityCounter& identities) {
    return value::stringDatum({freshIdentity(identities), std::move(text)});
}

Value freshPair(Value car, Value cdr, IdentityCounter& identities) {
    return value::pairDatum({freshIdentity(identities), std::move(car), std::move(cdr)});
}

// The `mutable_` flag goes into the datum as given; nothing here checks the elements.
Value freshVector(std::vector<Value> values, bool mutable_, IdentityCounter& identities) {
    return value::vectorDatum({freshIdentity(identities), std::move(values), mutable_});
}

Value freshBytevector(std::vector<std::uint8_t> values, IdentityCounter& identities) {
    return value::bytevectorDatum({freshIdentity(identities), std::move(values)});
}

}  // namespace vesko::primitives
