// The JSON text of the printed records: compact (no white space), object members sorted by the
// bytes of their names, texts escaped so that the whole record stays on one line.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "result.hpp"

namespace vesko::cli {

struct JsonMember;

// One value of a printed record. Members of a record keep the order they were built in; the
// writer sorts them. A big integer has no alternative: it goes into a record as its decimal text.
// A float can be held but not written (the records carry none).
struct JsonValue {
    using Array = std::vector<JsonValue>;
    using Record = std::vector<JsonMember>;
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Record> data;

    // Constructors are defined below JsonMember: building a record needs its member type complete.
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    JsonValue(Integer value);
    JsonValue(double value);
    JsonValue(std::string text);
    JsonValue(const char* text);
    JsonValue(Array items);
    JsonValue(Record members);
    // An optional value is the value itself when present and null when absent.
    template <class T>
    JsonValue(std::optional<T> value);

private:
    template <class Integer>
    static std::int64_t checkedInt(Integer value) {
        if (!std::in_range<std::int64_t>(value)) raiseFault("JSON integer outside the signed 64-bit range");
        return static_cast<std::int64_t>(value);
    }
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

inline JsonValue::JsonValue() : data(nullptr) {}
inline JsonValue::JsonValue(std::nullptr_t) : data(nullptr) {}
inline JsonValue::JsonValue(bool value) : data(value) {}
template <std::integral Integer>
    requires(!std::same_as<Integer, bool>)
JsonValue::JsonValue(Integer value) : data(checkedInt(value)) {}
inline JsonValue::JsonValue(double value) : data(value) {}
inline JsonValue::JsonValue(std::string text) : data(std::move(text)) {}
inline JsonValue::JsonValue(const char* text) : data(std::string(text)) {}
inline JsonValue::JsonValue(Array items) : data(std::move(items)) {}
inline JsonValue::JsonValue(Record members) : data(std::move(members)) {}
template <class T>
JsonValue::JsonValue(std::optional<T> value)
    : JsonValue(value ? JsonValue(std::move(*value)) : JsonValue(nullptr)) {}

// Nesting deeper than this many containers is refused.
inline constexpr int jsonDepthLimit = 128;

// The compact JSON text of `value`, or one of the "JSON_LIMIT: " / "JSON_UNSUPPORTED: " failure
// texts, which name the place of the offending value as a path from "$".
Result<std::string> stringify(const JsonValue& value);

}  // namespace vesko::cli
