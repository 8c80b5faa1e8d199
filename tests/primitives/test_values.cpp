#include "test_values.hpp"

namespace vesko::primitives::testing {

// Out of line: inlined into the tests, GCC 12 misreads the inline zero of a GuestInt inside
// std::expected as a freed pointer (-Wfree-nonheap-object).
value::GuestInt integer(std::string_view decimal) {
    Result<value::GuestInt> parsed = value::parseGuestInt(decimal);
    if (!parsed) ADD_FAILURE() << "bad test integer " << decimal;
    return parsed ? *parsed : value::guestIntZero();
}

}  // namespace vesko::primitives::testing
