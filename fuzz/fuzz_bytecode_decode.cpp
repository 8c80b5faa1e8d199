// Feeds arbitrary bytes to the artifact decoders. The first byte picks the target: the whole
// decoding chain over an envelope, or one section decoder over the remaining bytes taken as its
// section (the bytes after the first three, with the two next bytes giving table sizes). No input
// may crash, hang, read outside its range or allocate in proportion to an unchecked count.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bytecode/section_decoders.hpp"

namespace {

using namespace vesko::bytecode;

// Decodes every section in tag order, handing each decoder what the earlier ones produced; a
// failed table counts as empty so the later decoders still run.
void decodeArtifact(ArtifactBytes raw) {
    const auto sections = decodeEnvelope(raw);
    if (!sections) return;
    const auto& s = *sections;
    (void)decodeIdentity(raw, s);
    const auto strings = decodeTexts(raw, s[1], "string").value_or(std::vector<std::string>{});
    (void)decodeTexts(raw, s[2], "constant");
    const auto anchors = decodeAnchors(raw, s[3]).value_or(std::vector<Anchor>{});
    const auto bindings = decodeBindings(raw, s[4], strings).value_or(std::vector<Binding>{});
    const auto globals = decodeGlobals(raw, s[5], strings).value_or(std::vector<Global>{});
    const auto scopes = decodeScopes(raw, s[6], bindings.size(), globals.size()).value_or(std::vector<Scope>{});
    (void)decodeFunctions(raw, s[7], scopes.size(), bindings.size());
    (void)decodeGuards(raw, s[8], scopes.size(), bindings.size());
    (void)decodeBlocks(raw, s[9], anchors.size());
    (void)decodeRoots(raw, s[10]);
}

void decodeOneSection(std::uint8_t target, std::size_t countA, std::size_t countB, ArtifactBytes raw) {
    const Section section{3, raw.size()};
    const std::vector<std::string> strings(countA, "");
    switch (target % 11) {
        case 0: {
            const std::vector<Section> sections(SECTION_COUNT, section);
            (void)decodeIdentity(raw, sections);
            break;
        }
        case 1: (void)decodeTexts(raw, section, "string"); break;
        case 2: (void)decodeAnchors(raw, section); break;
        case 3: (void)decodeBindings(raw, section, strings); break;
        case 4: (void)decodeGlobals(raw, section, strings); break;
        case 5: (void)decodeScopes(raw, section, countA, countB); break;
        case 6: (void)decodeFunctions(raw, section, countA, countB); break;
        case 7: (void)decodeGuards(raw, section, countA, countB); break;
        case 8: (void)decodeBlocks(raw, section, countA); break;
        case 9: (void)decodeRoots(raw, section); break;
        default: {
            Cursor input = cursor(raw, section.start, section.end, "scope section");
            while (decodeAccess(input)) {
            }
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ArtifactBytes bytes(data, size);
    decodeArtifact(bytes);
    if (size >= 3) decodeOneSection(data[0], data[1], data[2], bytes);
    return 0;
}
