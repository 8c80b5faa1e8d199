// Named fixture programs shared by the tests, the benchmarks, the fuzz seeds and the shipped
// sample artifact. Each is a valid artifact: it passes decoding, every verifier and the
// byte-for-byte re-encoding check.
#pragma once

#include "support/artifact_builder.hpp"

namespace vesko::test {

// The sample shipped in samples/sample.dxb: prints a greeting, then yields (+ 1 2).
inline ArtifactBuilder sampleProgram() {
    ArtifactBuilder artifact;
    artifact.root({loadGlobal("display").at(1, 1), constant("\"Hello from dralix-vesko-vm\\n\"").at(1, 10),
                   call(1).at(1, 1), ret().at(1, 1)});
    artifact.root({loadGlobal("+").at(2, 1), constant("1").at(2, 4), constant("2").at(2, 6), call(2).at(2, 1),
                   ret().at(2, 1)});
    return artifact;
}

// A program with a row in every table: a variadic function and a closure over a let binding, a
// scope overlay that falls back to a global, a guard with a clause and an else block, a branch,
// and the explicit input.
inline ArtifactBuilder everyTableProgram() {
    ArtifactBuilder artifact;
    artifact.requireExplicitInput();
    const std::uint32_t x = artifact.userBinding("x");
    const std::uint32_t rest = artifact.userBinding("rest");
    const std::uint32_t y = artifact.userBinding("y");
    const std::uint32_t shadow = artifact.userBinding("z");
    const std::uint32_t condition = artifact.tempBinding(0);

    const std::uint32_t variadicScope = artifact.scope({x, rest});
    const std::uint32_t letScope = artifact.scope({y, shadow}, {{shadow, GlobalFallback{"car"}}});
    const std::uint32_t guardScope = artifact.scope({condition});
    const std::uint32_t closureScope = artifact.scope({});

    const std::uint32_t variadic =
        artifact.function(variadicScope, {x}, rest, {}, {loadLexical(x).at(3, 20), ret().at(3, 20)});
    const std::uint32_t closure =
        artifact.function(closureScope, {}, std::nullopt, {y}, {loadLexical(y).at(4, 30), ret().at(4, 30)});
    const std::uint32_t guarded = artifact.guard(guardScope, condition, {loadGlobal("input").at(5, 8), ret()},
                                                 {{{loadLexical(condition), ret()}, {constant("#t"), ret()}}},
                                                 Code{constant("()"), ret()});

    artifact.root({constant("1").at(3, 1), enterLet(letScope, {y}), makeClosure(closure), leaveScope(), ret()});
    artifact.root({makeClosure(variadic).at(3, 1), constant("2"), constant("3"), call(2), ret()});
    artifact.root({guard(guarded).at(5, 1), ret()});
    artifact.root({loadGlobal("input").at(6, 1), jumpIfFalse(4), constant("\"yes\""), jump(5), constant("\"no\""),
                   ret()});
    return artifact;
}

}  // namespace vesko::test
