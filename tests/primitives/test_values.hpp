// Guest values for the primitive support tests, read from canonical datum text through one
// identity counter so that every heap object of a test has its own identity.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "primitives/leaf_result.hpp"
#include "value/canonical_number_text.hpp"
#include "value/datum_reader.hpp"
#include "value/datum_writer.hpp"
#include "value/value.hpp"

namespace vesko::primitives::testing {

class TestValues {
public:
    value::Value datum(std::string_view text) {
        Result<value::Value> read = value::parseCanonicalDatumWithIdentities(text, identities);
        if (!read) ADD_FAILURE() << "unreadable test datum " << text << ": " << read.error();
        return read ? *read : value::nilValue();
    }
    std::vector<value::Value> data(const std::vector<std::string>& texts) {
        std::vector<value::Value> values;
        for (const std::string& text : texts) values.push_back(datum(text));
        return values;
    }

    value::IdentityCounter identities;
};

// The integer of canonical decimal text.
value::GuestInt integer(std::string_view decimal);

inline std::string text(const value::Value& value) { return value::renderValue(value); }

// The single value of a successful leaf call, as canonical text; or "fail <code> <message>".
inline std::string describe(const LeafCall& call) {
    if (!call) return "fail " + call.error().code + " " + call.error().message;
    std::string out;
    for (const value::Value& item : call->values) out += (out.empty() ? "" : " ") + text(item);
    if (call->warning) out += " warning " + *call->warning;
    return out;
}

template <class T>
std::string failureOf(const LeafResult<T>& result) {
    return result ? std::string("success") : result.error().code + " " + result.error().message;
}

}  // namespace vesko::primitives::testing
