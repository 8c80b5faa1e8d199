/*
 * Deletes heap objects once their last reference is gone, choosing the payload type from the
 * header's kind. Deleting one object can release the last reference to others and call
 * `destroyObject` again. Those nested calls only add to a shared pending list, guarded by the
 * `deleting` flag, and the outermost call drains it in a loop. A long chain of nested objects is
 * therefore freed without native recursion.
 */
#include "value/heap.hpp"

#include <vector>

#include "value/guest_int_representation.hpp"
#include "value/value.hpp"

namespace vesko::value {
namespace {

template <class Payload>
void deleteCell(HeapHeader* header) {
    // The header must belong to a cell allocated with this `Payload`; the kind switch below picks
    // it.
    delete reinterpret_cast<HeapCell<Payload>*>(header);
}

void deleteObject(HeapHeader* header) {
    switch (header->kind) {
        case HeapKind::Integer: return deleteCell<BigIntPayload>(header);
        case HeapKind::Rational: return deleteCell<GuestRational>(header);
        case HeapKind::String: return deleteCell<StringValue>(header);
        case HeapKind::Symbol: return deleteCell<std::string>(header);
        case HeapKind::Pair: return deleteCell<PairValue>(header);
        case HeapKind::Vector: return deleteCell<VectorValue>(header);
        case HeapKind::Bytevector: return deleteCell<BytevectorValue>(header);
        case HeapKind::Error: return deleteCell<ErrorValue>(header);
    }
}

// Objects whose last reference went while another object was being deleted. Never freed: it
// must outlive every value destroyed during process exit.
std::vector<HeapHeader*>& pendingObjects() {
    static auto* pending = new std::vector<HeapHeader*>();
    return *pending;
}

bool deleting = false;

}  // namespace

void destroyObject(HeapHeader* header) {
    auto& pending = pendingObjects();
    pending.push_back(header);
    // A call made while another object is being deleted only queues the header; the outer loop
    // frees it.
    if (deleting) return;
    deleting = true;
    // Deleting one object may push more headers onto this list; the loop keeps going until no
    // object is left.
    while (!pending.empty()) {
        HeapHeader* next = pending.back();
        pending.pop_back();
        deleteObject(next);
    }
    deleting = false;
}

}  // namespace vesko::value
