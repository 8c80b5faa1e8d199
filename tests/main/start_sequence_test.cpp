/*
 * Tests the start-up path. The fixed table moduleInitializations lists the modules in the order
 * they are set up, each with its import chain. initializeModules runs the steps in order and stops
 * at the first Fault, whose message gains the module name and the chain. reportOutcome and
 * reportFault turn a main result or a fault into a standard-error text and an exit status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/exit_status.hpp"
#include "main/module_initialization.hpp"

namespace vesko::cli {
namespace {

// Log shared by the step functions below. It is cleared at the start of the test that reads it, so
// earlier runs leave no entries.
std::vector<std::string> initialized;

void initializeFirst() { initialized.push_back("first"); }
// Raises a Fault, which the tests catch to check how initializeModules extends the message.
void initializeBroken() { raiseFault("missing export `x`"); }
void initializeLast() { initialized.push_back("last"); }

// Twelve modules, with src.main last. Index 2 is src.value, reached through "src.main ->
// src.value", and src.main itself has no chain.
TEST(StartSequence, InitialisesTheTwelveModulesInTheirFixedOrder) {
    std::vector<std::string_view> names;
    for (const auto& step : moduleInitializations) names.push_back(step.module);
    EXPECT_EQ(names, (std::vector<std::string_view>{"src.registry", "src.unicode_reference", "src.value",
                                                    "std.bigint", "std.bytes", "src.bytecode", "std.hash",
                                                    "std.math", "src.primitives", "src.machine", "src.provider",
                                                    "src.main"}));
    EXPECT_EQ(moduleInitializations[2].importChain, "src.main -> src.value");
    EXPECT_EQ(moduleInitializations.back().importChain, std::nullopt);
}

// The first step logs "first", the second throws, and the third never runs. The message becomes
// the fault text followed by " (during initialization of module `src.value`; import chain:
// src.main -> src.value)".
TEST(StartSequence, AFaultStopsTheSequenceAndNamesTheModule) {
    initialized.clear();
    const ModuleInitialization modules[] = {
        {"src.first", "src.main -> src.first", &initializeFirst},
        {"src.value", "src.main -> src.value", &initializeBroken},
        {"src.last", "src.main -> src.last", &initializeLast},
    };
    try {
        initializeModules(modules);
        FAIL() << "the fault was not raised";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.message,
                  "missing export `x` (during initialization of module `src.value`; import chain: src.main -> src.value)");
    }
    EXPECT_EQ(initialized, std::vector<std::string>{"first"});
}

// With no import chain the fault message is passed on exactly as raised.
TEST(StartSequence, TheMainModuleAddsNoSuffix) {
    const ModuleInitialization modules[] = {{"src.main", std::nullopt, &initializeBroken}};
    try {
        initializeModules(modules);
        FAIL() << "the fault was not raised";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.message, "missing export `x`");
    }
}

// A returned integer from 0 to 255 becomes the status with nothing on stderr. Values outside that
// range, such as 256 or -1, give a message and status 1. An error text gets one newline appended
// even when it is empty or already ends in one, and reportFault prefixes "vesko fault: ".
TEST(ExitStatus, MapsEveryOutcomeToOneLineAndAStatus) {
    const struct {
        Result<std::int64_t> outcome;
        const char* standardError;
        int status;
    } cases[] = {
        {0, "", 0},
        {255, "", 255},
        {256, "vesko: explicit main returned exit code 256; expected 0..255\n", 1},
        {-1, "vesko: explicit main returned exit code -1; expected 0..255\n", 1},
        {std::unexpected("x"), "x\n", 1},
        {std::unexpected(""), "\n", 1},
        {std::unexpected("a\n"), "a\n\n", 1},
    };
    for (const auto& c : cases) {
        const ExitReport report = reportOutcome(c.outcome);
        EXPECT_EQ(report.standardError, c.standardError);
        EXPECT_EQ(report.status, c.status);
    }
    const ExitReport fault = reportFault("boom");
    EXPECT_EQ(fault.standardError, "vesko fault: boom\n");
    EXPECT_EQ(fault.status, 1);
}

}  // namespace
}  // namespace vesko::cli
