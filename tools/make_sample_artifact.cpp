// Writes the sample artifact shipped in samples/ (the fixture program `sampleProgram`) through the
// engine's canonical writer. Regenerate with:
//   cmake --build build --target make_sample_artifact && build/tests/bytecode/make_sample_artifact samples/sample.dxb
#include <cstdio>
#include <fstream>

#include "support/fixture_programs.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_artifact <output path>\n");
        return 1;
    }
    const std::vector<std::uint8_t> bytes = vesko::test::sampleProgram().bytes();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
