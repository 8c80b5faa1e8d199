#include "bytecode/field_readers.hpp"

#include "bytecode/failure.hpp"
#include "std/bytes.hpp"
#include "std/utf8.hpp"

namespace vesko::bytecode {

namespace {

std::string elementLabel(std::string_view label, std::size_t index) {
    std::string text(label);
    text.append("[").append(std::to_string(index)).append("]");
    return text;
}

std::string joined(std::string_view label, std::string_view suffix) {
    std::string text(label);
    text.append(suffix);
    return text;
}

}  // namespace

namespace {

// Reads one text. `nameField` spells out the field's label and is called only on the way to a
// failure: the texts of a large table are read without composing a label for each of them.
template <typename NameField>
Result<std::string> readNamedText(Cursor& input, NameField nameField) {
    if (remaining(input) < 4) return std::unexpected(readU32(input, joined(nameField(), " byte length")).error());
    const std::uint32_t length = *readU32(input, {});
    if (length > remaining(input)) return std::unexpected(readRaw(input, length, nameField()).error());
    const auto bytes = *readRaw(input, length, {});
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!lib::isValidUtf8(text)) {
        // The refusal text is the byte decoder's own, taken from it rather than spelled again.
        const std::string refusal = lib::bytes::decodeUtf8(lib::Bytes(bytes.begin(), bytes.end())).error();
        return fail("03", input.label + ": invalid UTF-8 in " + nameField() + ": " + refusal);
    }
    return std::string(text);
}

}  // namespace

Result<std::string> readText(Cursor& input, std::string_view label) {
    return readNamedText(input, [label] { return std::string(label); });
}

Result<std::string> readElementText(Cursor& input, std::string_view label, std::size_t index) {
    return readNamedText(input, [label, index] { return elementLabel(label, index); });
}

Result<std::optional<std::uint32_t>> readOptionalU32(Cursor& input, std::string_view label) {
    const std::uint8_t tag = VESKO_TRY(readU8(input, joined(label, " presence")));
    if (tag == 0) return std::nullopt;
    if (tag == 1) return VESKO_TRY(readU32(input, label));
    return fail("04", input.label + ": invalid optional tag for " + std::string(label));
}

Result<std::vector<std::uint32_t>> readU32s(Cursor& input, std::string_view label) {
    const std::uint32_t count = VESKO_TRY(readCount(input, joined(label, " count")));
    std::vector<std::uint32_t> values;
    // Reserve only what the bytes present can hold, never what the count field claims.
    values.reserve(rowsThatFit(input, count, 4));
    for (std::size_t i = 0; i < count; ++i) {
        // The "[i]" label is built only for the element that is cut short.
        if (remaining(input) < 4) return std::unexpected(readU32(input, elementLabel(label, i)).error());
        values.push_back(*readU32(input, label));
    }
    return values;
}

Result<bool> expectText(Cursor& input, std::string_view expected, std::string_view label) {
    const std::string text = VESKO_TRY(readText(input, label));
    if (text != expected) return fail("07", joined(label, " identity mismatch"));
    return true;
}

std::unexpected<std::string> indexOutside(std::int64_t value, std::int64_t length, std::string_view label) {
    return fail("06", std::string(label) + ": index " + std::to_string(value) + " outside 0.." + std::to_string(length));
}

}  // namespace vesko::bytecode
