// The byte-buffer operations of std.bytes.
#include <new>
#include <stdexcept>

#include "std/bytes.hpp"

namespace vesko::lib::bytes {

ByteBuffer allocateBuffer(std::int64_t length, std::int64_t value) {
    if (length < 0) raiseFault("`ByteBuffer` length must be non-negative");
    if (value < 0 || value > 255) raiseFault("`ByteBuffer` byte value must be in 0..255");
    // A length too large for the vector or the allocator throws, and both exceptions become the
    // same fault; negative lengths are stopped above, before the cast to size_t.
    try {
        return ByteBuffer(std::vector<std::uint8_t>(static_cast<std::size_t>(length), static_cast<std::uint8_t>(value)));
    } catch (const std::bad_alloc&) {
        raiseFault("`ByteBuffer.allocate` length cannot be allocated");
    } catch (const std::length_error&) {
        raiseFault("`ByteBuffer.allocate` length cannot be allocated");
    }
}

// The bytes are copied into a new shared vector, so later changes to the source do not reach the
// buffer.
ByteBuffer bufferFromBytes(const Bytes& value) { return ByteBuffer(value); }

std::int64_t bufferLength(const ByteBuffer& value) { return static_cast<std::int64_t>(value.bytes().size()); }

std::int64_t bufferGet(const ByteBuffer& value, std::int64_t index) {
    if (index < 0) raiseFault("`ByteBuffer` index must be non-negative");
    // Both bounds are checked before indexing, since the vector subscript below does no checking
    // of its own.
    if (index >= bufferLength(value)) raiseFault("`ByteBuffer.get` index is out of bounds");
    return value.bytes()[static_cast<std::size_t>(index)];
}

Bytes bufferToBytes(const ByteBuffer& value) { return value.bytes(); }

}  // namespace vesko::lib::bytes
