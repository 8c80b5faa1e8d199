#include "value/datum_reader.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "value/datum_atom.hpp"
#include "value/datum_bytevector.hpp"
#include "value/datum_char_literal.hpp"
#include "value/datum_cursor.hpp"
#include "value/datum_string_literal.hpp"
#include "value/datum_writer.hpp"

namespace vesko::value {
namespace {

// A list or vector whose "(" or "#(" has been read and whose ")" has not. The reader keeps these
// on its own stack rather than recursing, so the depth of the C++ stack never depends on the
// text; the nesting limit bounds the size of this stack instead.
struct OpenCollection {
    enum class Kind { List, Vector } kind;
    std::vector<Value> items;
    bool readingTail = false;  // a list after " . ": the next datum is its tail
};

// Builds the pairs of a list from the last element to the first, each drawing its identity as it
// is made, so the first pair has the highest.
Value pairList(DatumCursor& input, std::vector<Value>& values, Value tail) {
    Value result = std::move(tail);
    for (auto item = values.rbegin(); item != values.rend(); ++item) {
        const std::int64_t identity = allocateIdentity(input);
        result = pairDatum(PairValue{identity, std::move(*item), std::move(result)});
    }
    return result;
}

Value finishVector(DatumCursor& input, std::vector<Value> items) {
    const std::int64_t identity = allocateIdentity(input);
    return vectorDatum(VectorValue{identity, std::move(items), false});
}

using Begun = std::optional<Value>;

// "(" at the cursor: the empty list is read whole; otherwise the list is opened.
Result<Begun> openList(DatumCursor& input, std::vector<OpenCollection>& open) {
    VESKO_TRY(expect(input, U'('));
    if (peek(input) == U')') {
        VESKO_TRY(advance(input));
        return nilValue();
    }
    open.push_back({OpenCollection::Kind::List, {}});
    return std::nullopt;
}

// "#(" at the cursor: the empty vector is read whole; otherwise the vector is opened.
Result<Begun> openVector(DatumCursor& input, std::vector<OpenCollection>& open) {
    VESKO_TRY(consume(input, "#("));
    if (peek(input) == U')') {
        VESKO_TRY(advance(input));
        return finishVector(input, {});
    }
    open.push_back({OpenCollection::Kind::Vector, {}});
    return std::nullopt;
}

// Counts the datum at the cursor at the depth of the open collections and picks its production.
// Gives the datum when it was read whole, or none when a list or vector was opened and its first
// element comes next.
Result<Begun> beginDatum(DatumCursor& input, std::vector<OpenCollection>& open) {
    VESKO_TRY(countNode(input, static_cast<std::int64_t>(open.size())));
    if (startsAt(input, "#u8(")) return parseBytevector(input);
    if (startsAt(input, "#(")) return openVector(input, open);
    if (startsAt(input, "#\\")) return parseChar(input);
    if (peek(input) == U'"') return parseString(input);
    if (peek(input) == U'(') return openList(input, open);
    return parseAtom(input);
}

// After an element of a list: ")" closes it, one space leads to the next element or, before
// ". ", to the dotted tail.
Result<Begun> continueList(DatumCursor& input, OpenCollection& list, Value datum) {
    if (list.readingTail) {
        VESKO_TRY(expect(input, U')'));
        return pairList(input, list.items, std::move(datum));
    }
    list.items.push_back(std::move(datum));
    const auto next = peek(input);
    if (next == U')') {
        VESKO_TRY(advance(input));
        return pairList(input, list.items, nilValue());
    }
    if (next != U' ') return fail(datumFail("list separator must be one space"));
    VESKO_TRY(advance(input));
    if (startsAt(input, ". ")) {
        VESKO_TRY(advance(input));
        VESKO_TRY(expect(input, U' '));
        list.readingTail = true;
    }
    return std::nullopt;
}

// After an item of a vector: ")" closes it, otherwise exactly one space precedes the next item.
Result<Begun> continueVector(DatumCursor& input, OpenCollection& vector, Value datum) {
    vector.items.push_back(std::move(datum));
    if (peek(input) == U')') {
        VESKO_TRY(advance(input));
        return finishVector(input, std::move(vector.items));
    }
    VESKO_TRY(expect(input, U' '));
    return std::nullopt;
}

Result<Begun> continueCollection(DatumCursor& input, OpenCollection& innermost, Value datum) {
    if (innermost.kind == OpenCollection::Kind::List) return continueList(input, innermost, std::move(datum));
    return continueVector(input, innermost, std::move(datum));
}

// Reads one datum at depth 0. Every finished datum goes into the innermost open collection,
// which either closes (and is itself a finished datum one level up) or asks for its next datum.
Result<Value> parseDatum(DatumCursor& input) {
    std::vector<OpenCollection> open;
    while (true) {
        Begun finished = VESKO_TRY(beginDatum(input, open));
        while (finished) {
            if (open.empty()) return std::move(*finished);
            finished = VESKO_TRY(continueCollection(input, open.back(), std::move(*finished)));
            if (finished) open.pop_back();
        }
    }
}

}  // namespace

Result<Value> parseCanonicalDatumWithIdentities(std::string_view text, IdentityCounter& identities) {
    DatumCursor input = VESKO_TRY(openDatumCursor(text, identities));
    Value value = VESKO_TRY(parseDatum(input));
    if (!atEnd(input)) return fail(datumFail("trailing text"));
    // A rendering longer than the input cannot equal it, so it need not be finished.
    const auto rendered = renderValueWithin(value, text.size());
    if (!rendered || *rendered != text) return fail(datumFail("parse/render byte mismatch"));
    return value;
}

Result<Value> parseCanonicalDatum(std::string_view text) {
    IdentityCounter identities;
    return parseCanonicalDatumWithIdentities(text, identities);
}

}  // namespace vesko::value
