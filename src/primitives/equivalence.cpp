#include "primitives/equivalence.hpp"

#include <bit>
#include <utility>
#include <vector>

#include "value/guest_int.hpp"

namespace vesko::primitives {

using value::Value;
using value::ValueKind;

namespace {

// SplitMix64's finaliser: consecutive identities spread over the whole table.
std::uint64_t mix(std::uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ULL;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBULL;
    return bits ^ (bits >> 31);
}

}  // namespace

VisitedPairs::VisitedPairs(std::initializer_list<VisitedKey> keys) {
    for (const VisitedKey& key : keys) insert(key);
}

std::size_t VisitedPairs::slotOf(const VisitedKey& key) const {
    std::uint64_t hash = mix(static_cast<std::uint64_t>(key.left) ^ mix(static_cast<std::uint64_t>(key.right) +
                                                                        static_cast<std::uint64_t>(key.kind)));
    std::size_t mask = slots_.size() - 1;
    std::size_t index = static_cast<std::size_t>(hash) & mask;
    while (slots_[index].used && !(slots_[index].key == key)) index = (index + 1) & mask;
    return index;
}

bool VisitedPairs::contains(const VisitedKey& key) const { return !slots_.empty() && slots_[slotOf(key)].used; }

bool VisitedPairs::insert(const VisitedKey& key) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    Slot& slot = slots_[slotOf(key)];
    if (slot.used) return false;
    slot = {key, true};
    ++size_;
    return true;
}

void VisitedPairs::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.used) slots_[slotOf(slot.key)] = slot;
    }
}

bool eqvValue(const Value& left, const Value& right) {
    if (left.kind() != right.kind()) return false;
    switch (left.kind()) {
        case ValueKind::BoolValue: return left.asBool() == right.asBool();
        case ValueKind::IntValue: return value::guestIntEqual(left.asInt(), right.asInt());
        case ValueKind::RationalValue:
            return value::guestIntEqual(left.asRational().numerator, right.asRational().numerator) &&
                   value::guestIntEqual(left.asRational().denominator, right.asRational().denominator);
        // Reals are finite, and their canonical texts are equal exactly when the bits are.
        case ValueKind::RealValue:
            return std::bit_cast<std::uint64_t>(left.asReal()) == std::bit_cast<std::uint64_t>(right.asReal());
        case ValueKind::CharValue: return left.asChar() == right.asChar();
        case ValueKind::StringDatum: return left.asString().identity == right.asString().identity;
        case ValueKind::SymbolValue: return left.asSymbol() == right.asSymbol();
        case ValueKind::NilValue: return true;
        case ValueKind::PairDatum: return left.asPair().identity == right.asPair().identity;
        case ValueKind::VectorDatum: return left.asVector().identity == right.asVector().identity;
        case ValueKind::BytevectorDatum: return left.asBytevector().identity == right.asBytevector().identity;
        case ValueKind::PrimitiveValue: return left.asPrimitive() == right.asPrimitive();
        case ValueKind::ClosureValue: return left.asClosure() == right.asClosure();
        case ValueKind::ContinuationValue: return left.asContinuation() == right.asContinuation();
        case ValueKind::ErrorDatum: return left.asError().identity == right.asError().identity;
    }
    return false;
}

namespace {

// Two values still to be compared. The pointers stay valid for the whole comparison: everything
// reached is held by the two arguments, and nothing changes while `equal?` runs.
struct PendingComparison {
    const Value* left;
    const Value* right;
};

// Compares one pair of values at their top level. Returns false on a difference; otherwise the
// element comparisons it calls for go onto `pending`, first element on top, so the walk visits
// (and adds keys) in the same order as a depth-first recursion: a car before its cdr, items in
// index order.
bool compareTopLevel(const Value& left, const Value& right, VisitedPairs& inputSeen,
                     std::vector<PendingComparison>& pending) {
    if (eqvValue(left, right)) return true;
    if (left.kind() != right.kind()) return false;
    switch (left.kind()) {
        case ValueKind::StringDatum: return left.asString().text == right.asString().text;
        case ValueKind::PairDatum: {
            const value::PairValue& leftPair = left.asPair();
            const value::PairValue& rightPair = right.asPair();
            if (!inputSeen.insert({'p', leftPair.identity, rightPair.identity})) return true;
            pending.push_back({&leftPair.cdr, &rightPair.cdr});
            pending.push_back({&leftPair.car, &rightPair.car});
            return true;
        }
        case ValueKind::VectorDatum: {
            const value::VectorValue& leftVector = left.asVector();
            const value::VectorValue& rightVector = right.asVector();
            if (leftVector.items.size() != rightVector.items.size()) return false;
            if (!inputSeen.insert({'v', leftVector.identity, rightVector.identity})) return true;
            for (std::size_t index = leftVector.items.size(); index-- > 0;) {
                pending.push_back({&leftVector.items[index], &rightVector.items[index]});
            }
            return true;
        }
        case ValueKind::BytevectorDatum: return left.asBytevector().bytes == right.asBytevector().bytes;
        default: return false;
    }
}

}  // namespace

bool equalValue(const Value& left, const Value& right, VisitedPairs& inputSeen) {
    std::vector<PendingComparison> pending{{&left, &right}};
    while (!pending.empty()) {
        PendingComparison next = pending.back();
        pending.pop_back();
        if (!compareTopLevel(*next.left, *next.right, inputSeen, pending)) return false;
    }
    return true;
}

}  // namespace vesko::primitives
