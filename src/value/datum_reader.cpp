#include "value/datum_reader.hpp"

#include <iterator>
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
    std::size_t firstItem;     // where its items begin on the shared item stack
    bool readingTail = false;  // a list after " . ": the next datum is its tail
};

// The open collections, innermost last, and the items read so far of all of them, one stack for
// all, so opening a collection allocates nothing of its own.
//
// `writtenAsRead` stays true while the text read is known to be exactly the writer's text of the
// value read, so the final round trip need not render it again. Strings (the five escapes are the
// writer's), symbols, booleans, bytevectors (no leading zeros, single spaces) and reals (checked
// as they are read) are accepted only in the writer's form; so are empty lists and vectors, and
// lists and vectors of such items joined by single spaces. The other atoms are compared with
// their rendering as they are read, and a dotted tail that is a list is never written as read.
struct OpenStacks {
    std::vector<OpenCollection> collections;
    std::vector<Value> items;
    bool writtenAsRead = true;
};

// Builds the pairs of a list from the last item to the first, each drawing its identity as it
// is made, so the first pair has the highest; the items leave the stack.
Value pairList(DatumCursor& input, std::vector<Value>& items, std::size_t first, Value tail) {
    Value result = std::move(tail);
    for (std::size_t index = items.size(); index-- > first;) {
        const std::int64_t identity = allocateIdentity(input);
        result = pairDatum(PairValue{identity, std::move(items[index]), std::move(result)});
    }
    items.resize(first);
    return result;
}

Value finishVector(DatumCursor& input, std::vector<Value> items) {
    const std::int64_t identity = allocateIdentity(input);
    return vectorDatum(VectorValue{identity, std::move(items), false});
}

// The vector of the items from `first` on; they leave the stack.
Value vectorOfItems(DatumCursor& input, std::vector<Value>& items, std::size_t first) {
    const auto begin = items.begin() + static_cast<std::ptrdiff_t>(first);
    std::vector<Value> own(std::make_move_iterator(begin), std::make_move_iterator(items.end()));
    items.resize(first);
    return finishVector(input, std::move(own));
}

using Begun = std::optional<Value>;

// The atoms whose every accepted text is the writer's text of the atom read.
bool writtenAsReadByForm(ValueKind kind) {
    return kind == ValueKind::SymbolValue || kind == ValueKind::BoolValue || kind == ValueKind::RealValue;
}

// "(" at the cursor: the empty list is read whole; otherwise the list is opened.
Result<Begun> openList(DatumCursor& input, OpenStacks& open) {
    VESKO_TRY(expect(input, U'('));
    if (peek(input) == U')') {
        VESKO_TRY(advance(input));
        return nilValue();
    }
    open.collections.push_back({OpenCollection::Kind::List, open.items.size()});
    return std::nullopt;
}

// "#(" at the cursor: the empty vector is read whole; otherwise the vector is opened.
Result<Begun> openVector(DatumCursor& input, OpenStacks& open) {
    VESKO_TRY(consume(input, "#("));
    if (peek(input) == U')') {
        VESKO_TRY(advance(input));
        return finishVector(input, {});
    }
    open.collections.push_back({OpenCollection::Kind::Vector, open.items.size()});
    return std::nullopt;
}

// Counts the datum at the cursor at the depth of the open collections and picks its production.
// Gives the datum when it was read whole, or none when a list or vector was opened and its first
// element comes next.
Result<Begun> beginDatum(DatumCursor& input, OpenStacks& open) {
    VESKO_TRY(countNode(input, static_cast<std::int64_t>(open.collections.size())));
    if (startsAt(input, "#u8(")) return parseBytevector(input);
    if (startsAt(input, "#(")) return openVector(input, open);
    if (peek(input) == U'"') return parseString(input);
    if (peek(input) == U'(') return openList(input, open);
    const std::size_t start = cursorPosition(input);
    Value atom = VESKO_TRY(startsAt(input, "#\\") ? parseChar(input) : parseAtom(input));
    if (!writtenAsReadByForm(atom.kind()) &&
        !renderMatches(atom, input.text.substr(start, cursorPosition(input) - start))) {
        open.writtenAsRead = false;
    }
    return atom;
}

// After an element of a list: ")" closes it, one space leads to the next element or, before
// ". ", to the dotted tail.
Result<Begun> continueList(DatumCursor& input, OpenStacks& open, Value datum) {
    OpenCollection& list = open.collections.back();
    if (list.readingTail) {
        VESKO_TRY(expect(input, U')'));
        if (datum.kind() == ValueKind::PairDatum || datum.kind() == ValueKind::NilValue) open.writtenAsRead = false;
        return pairList(input, open.items, list.firstItem, std::move(datum));
    }
    open.items.push_back(std::move(datum));
    const auto next = peek(input);
    if (next == U')') {
        VESKO_TRY(advance(input));
        return pairList(input, open.items, list.firstItem, nilValue());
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
Result<Begun> continueVector(DatumCursor& input, OpenStacks& open, Value datum) {
    open.items.push_back(std::move(datum));
    if (peek(input) == U')') {
        VESKO_TRY(advance(input));
        return vectorOfItems(input, open.items, open.collections.back().firstItem);
    }
    VESKO_TRY(expect(input, U' '));
    return std::nullopt;
}

Result<Begun> continueCollection(DatumCursor& input, OpenStacks& open, Value datum) {
    if (open.collections.back().kind == OpenCollection::Kind::List) return continueList(input, open, std::move(datum));
    return continueVector(input, open, std::move(datum));
}

// Reads one datum at depth 0. Every finished datum goes into the innermost open collection,
// which either closes (and is itself a finished datum one level up) or asks for its next datum.
Result<Value> parseDatum(DatumCursor& input, OpenStacks& open) {
    while (true) {
        Begun finished = VESKO_TRY(beginDatum(input, open));
        while (finished) {
            if (open.collections.empty()) return std::move(*finished);
            finished = VESKO_TRY(continueCollection(input, open, std::move(*finished)));
            if (finished) open.collections.pop_back();
        }
    }
}

}  // namespace

Result<Value> parseCanonicalDatumWithIdentities(std::string_view text, IdentityCounter& identities) {
    DatumCursor input = VESKO_TRY(openDatumCursor(text, identities));
    OpenStacks open;
    Value value = VESKO_TRY(parseDatum(input, open));
    if (!atEnd(input)) return fail(datumFail("trailing text"));
    if (!open.writtenAsRead && !renderMatches(value, text)) return fail(datumFail("parse/render byte mismatch"));
    return value;
}

Result<Value> parseCanonicalDatum(std::string_view text) {
    IdentityCounter identities;
    return parseCanonicalDatumWithIdentities(text, identities);
}

}  // namespace vesko::value
