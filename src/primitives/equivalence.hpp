// The `eqv?` and `equal?` relations over guest values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "value/value.hpp"

namespace vesko::primitives {

// One pair of objects that an `equal?` comparison has entered: two pairs ('p') or two vectors of
// equal length ('v'), left identity first. It stands for the text key "p12:40" one for one.
struct VisitedKey {
    char kind;
    std::int64_t left;
    std::int64_t right;

    bool operator==(const VisitedKey&) const = default;
};

// The visited set of one outermost comparison, which starts it empty; keys are only added. An
// open-addressing table: a long list adds one key per pair, so insertion must stay cheap.
class VisitedPairs {
public:
    VisitedPairs() = default;
    VisitedPairs(std::initializer_list<VisitedKey> keys);

    // Adds the key; false when it was already there.
    bool insert(const VisitedKey& key);
    bool contains(const VisitedKey& key) const;
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct Slot {
        VisitedKey key;
        bool used = false;
    };
    std::size_t slotOf(const VisitedKey& key) const;
    void grow();

    std::vector<Slot> slots_;  // empty, or a power of two at most half full
    std::size_t size_ = 0;
};

// Same variant and same value; heap objects by identity; reals by their binary64 bits (so 0.0 and
// -0.0 differ), never an exact number and a real.
bool eqvValue(const value::Value& left, const value::Value& right);

// `eqv?`, or strings with the same text, bytevectors with the same bytes, pairs and vectors with
// `equal?` elements. A pair of objects already entered counts as equal, which makes cyclic
// vectors terminate and compares shared parts once. Always answers: the walk keeps its own stack,
// so nesting and length of any size use no native recursion.
bool equalValue(const value::Value& left, const value::Value& right, VisitedPairs& inputSeen);

}  // namespace vesko::primitives
