/*
 * Builds a guest list back to front, consing each value onto the list built so far.
 */
#include "value/datum_list_builder.hpp"

namespace vesko::value {

Value listValue(std::span<const Value> values, IdentityCounter& identities) {
    Value list = nilValue();
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        // Drawing here gives the first pair the highest identity.
        const std::int64_t identity = drawIdentity(identities);
        list = pairDatum(PairValue{identity, *value, std::move(list)});
    }
    return list;
}

}  // namespace vesko::value
