// Heap objects of the guest value model: one header, one allocation path, one release path.
//
// Every object that a `Value` or a `GuestInt` points to is made by `allocateObject` and given
// back by `releaseObject`. Objects are shared by reference count for now; a tracing collector
// (needed for the cycles that `vector-set!` can make) takes over behind these same functions.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

namespace vesko::value {

enum class HeapKind : std::uint8_t { Integer, Rational, String, Symbol, Pair, Vector, Bytevector, Error };

struct HeapHeader {
    std::uint64_t references = 1;
    HeapKind kind;
};

// One heap object: the shared header followed by its payload record.
template <class Payload>
struct HeapCell {
    HeapHeader header;
    Payload payload;
};

template <class Payload>
HeapCell<Payload>* allocateObject(HeapKind kind, Payload payload) {
    return new HeapCell<Payload>{HeapHeader{1, kind}, std::move(payload)};
}

template <class Payload>
Payload& payloadOf(HeapHeader* header) {
    return reinterpret_cast<HeapCell<Payload>*>(header)->payload;
}

inline void retainObject(HeapHeader* header) { ++header->references; }

// Frees the object once its last reference is gone. Freeing never recurses: objects freed while
// another one is being taken apart wait in a queue, so a list of any length is freed iteratively.
void destroyObject(HeapHeader* header);

inline void releaseObject(HeapHeader* header) {
    if (--header->references == 0) destroyObject(header);
}

}  // namespace vesko::value
