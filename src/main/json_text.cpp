/*
 * Serializes a JSON value tree into one compact text. Strings are escaped byte by byte, record
 * members are written sorted by name, and arrays keep their order. A writer object walks the tree
 * depth first, carrying the output and a path such as "$.blocks[2]" that names the value in hand.
 * This lets depth and float failures say where they arose.
 */
#include "main/json_text.hpp"

#include <algorithm>

namespace vesko::cli {
namespace {

void appendString(std::string& out, std::string_view text) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only the quote, the backslash and control bytes are escaped; bytes 0x80 and above pass
        // through unchanged, so UTF-8 text is copied as is.
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out.push_back(hexDigits[byte >> 4]);
                    out.push_back(hexDigits[byte & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// Writes depth first into one text. `path` names the value being written and is restored on the
// way back, so that a failure anywhere can quote the place where it arose.
class JsonWriter {
public:
    Result<std::string> write(const JsonValue& value) {
        VESKO_TRY(writeValue(value, 0));
        return std::move(out_);
    }

private:
    Result<void> writeValue(const JsonValue& value, int depth) {
        // The root is at depth 0 and each array element or member adds one, so a value nested
        // jsonDepthLimit + 1 levels deep fails.
        if (depth > jsonDepthLimit) {
            return fail("JSON_LIMIT: " + path_ + ": structure exceeds the JSON.stringify depth limit");
        }
        return std::visit([&](const auto& item) { return writeItem(item, depth); }, value.data);
    }

    Result<void> writeItem(std::nullptr_t, int) {
        out_ += "null";
        return {};
    }
    Result<void> writeItem(bool value, int) {
        out_ += value ? "true" : "false";
        return {};
    }
    Result<void> writeItem(std::int64_t value, int) {
        out_ += std::to_string(value);
        return {};
    }
    // Any double fails whatever its value, and the message quotes the path to it.
    Result<void> writeItem(double, int) {
        return fail("JSON_UNSUPPORTED: " + path_ + ": float is not supported by JSON.stringify v1");
    }
    Result<void> writeItem(const std::string& text, int) {
        appendString(out_, text);
        return {};
    }
    Result<void> writeItem(const JsonValue::Array& items, int depth) {
        out_.push_back('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_.push_back(',');
            VESKO_TRY(writeChild(items[i], "[" + std::to_string(i) + "]", depth));
        }
        out_.push_back(']');
        return {};
    }
    Result<void> writeItem(const JsonValue::Record& members, int depth) {
        std::vector<const JsonMember*> sorted;
        sorted.reserve(members.size());
        for (const auto& member : members) sorted.push_back(&member);
        // std::string compares its bytes as unsigned values, which is the order JSON members take.
        std::ranges::sort(sorted, {}, &JsonMember::name);
        // After sorting, equal names sit next to each other, so one adjacent scan finds any
        // duplicate. A duplicate goes to raiseFault rather than being returned as a failure.
        const auto duplicate = std::ranges::adjacent_find(sorted, {}, &JsonMember::name);
        if (duplicate != sorted.end()) raiseFault("JSON record has two members named " + (*duplicate)->name);
        out_.push_back('{');
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0) out_.push_back(',');
            appendString(out_, sorted[i]->name);
            out_.push_back(':');
            // The member name is appended to the path, for example "$.requirements", so a failure
            // inside the member names it.
            VESKO_TRY(writeChild(sorted[i]->value, "." + sorted[i]->name, depth));
        }
        out_.push_back('}');
        return {};
    }

    Result<void> writeChild(const JsonValue& child, const std::string& step, int depth) {
        const std::size_t pathLength = path_.size();
        path_ += step;
        VESKO_TRY(writeValue(child, depth + 1));
        // Cutting the path back to its saved length restores the parent's path. On failure the
        // early return skips this step, and the writer is not used again.
        path_.resize(pathLength);
        return {};
    }

    std::string out_;
    std::string path_ = "$";
};

}  // namespace

// Each call uses a fresh writer, so no output or path carries over from one call to the next.
Result<std::string> stringify(const JsonValue& value) { return JsonWriter().write(value); }

}  // namespace vesko::cli
