// The datum reader on arbitrary bytes: no input may crash, hang or exhaust memory, and every
// accepted text renders back to itself byte for byte, within exactly its own length of budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "value/datum_reader.hpp"
#include "value/datum_writer.hpp"

using namespace vesko::value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = parseCanonicalDatum(text);
    if (!value) {
        if (!value.error().starts_with("VKM121 noncanonical datum: ")) std::abort();
        return 0;
    }
    if (renderValue(*value) != text) std::abort();
    if (renderValueWithin(*value, size).value_or("") != text) std::abort();
    if (size > 0 && renderValueWithin(*value, size - 1).has_value()) std::abort();
    return 0;
}
