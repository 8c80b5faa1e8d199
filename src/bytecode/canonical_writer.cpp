#include "bytecode/canonical_writer.hpp"

#include <algorithm>
#include <array>

#include "bytecode/constants.hpp"
#include "bytecode/section_writers.hpp"

namespace vesko::bytecode {
namespace {

using SectionWriter = void (*)(OutputList&, const Bytecode&);

// Payload writers in tag order: entry i writes the payload of tag i + 1.
const std::array<SectionWriter, SECTION_COUNT>& sectionWriters() {
    static constexpr std::array<SectionWriter, SECTION_COUNT> writers = {
        identitySection,
        [](OutputList& output, const Bytecode& bytecode) { stringSection(output, bytecode.strings); },
        [](OutputList& output, const Bytecode& bytecode) { stringSection(output, bytecode.constants); },
        anchorSection,
        bindingSection,
        globalSection,
        scopeSection,
        functionSection,
        guardSection,
        blockSection,
        rootSection,
    };
    return writers;
}

// Writes the tag and a length placeholder, the payload straight after it, then the payload's real
// length over the placeholder: the same bytes as writing the payload apart and copying it in, with
// one buffer instead of two.
void writeSection(OutputList& output, std::uint8_t tag, SectionWriter writePayload, const Bytecode& bytecode) {
    writeU8(output, tag);
    const std::size_t lengthAt = output.size();
    writeU32(output, 0);
    writePayload(output, bytecode);
    OutputList length;
    writeU32(length, static_cast<std::uint32_t>(output.size() - lengthAt - 4));
    std::copy(length.begin(), length.end(), output.begin() + static_cast<std::ptrdiff_t>(lengthAt));
}

}  // namespace

OutputList canonicalBytecode(const Bytecode& bytecode, std::size_t expectedSize) {
    OutputList output(MAGIC.begin(), MAGIC.end());
    output.reserve(expectedSize);
    writeU16(output, static_cast<std::uint16_t>(SECTION_COUNT));
    std::uint8_t tag = 1;
    for (SectionWriter writer : sectionWriters()) writeSection(output, tag++, writer, bytecode);
    return output;
}

}  // namespace vesko::bytecode
