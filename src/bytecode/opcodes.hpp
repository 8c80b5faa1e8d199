// The instruction set: every opcode is declared once, in VESKO_BYTECODE_OPCODES, and that table
// gives the Opcode enum, the operand layout and the names used by the decoder, writer, verifier
// and machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vesko::bytecode {

// How an instruction's operands follow its anchor in the artifact.
enum class OperandShape : std::uint8_t {
    None,             // no operand bytes
    One,              // one u32
    ScopeAndTargets,  // u32 scope, then a u32 list of binding indices (EnterLetOp)
};

// X(name, shape, operand label): in opcode order, opcode = position + 1. The operand label names
// the u32 in failure texts (for EnterLetOp the scope; its list is read as "enter-let target").
#define VESKO_BYTECODE_OPCODES(X)                                   \
    X(ConstantOp, One, "constant operand")                          \
    X(LoadLexicalOp, One, "lexical operand")                        \
    X(LoadGlobalOp, One, "global operand")                          \
    X(LoadPrimitiveOp, One, "primitive operand")                    \
    X(MakeClosureOp, One, "function operand")                       \
    X(RequireOneOp, None, "")                                       \
    X(DiscardOp, None, "")                                          \
    X(MakeValuesOp, One, "value count")                             \
    X(SetLexicalOp, One, "lexical operand")                         \
    X(SetGlobalOp, One, "global operand")                           \
    X(DefineLexicalOp, One, "lexical operand")                      \
    X(DefineGlobalOp, One, "global operand")                        \
    X(EnterLetOp, ScopeAndTargets, "scope operand")                 \
    X(EnterRecursiveScopeOp, One, "scope operand")                  \
    X(InitializeLexicalOp, One, "lexical operand")                  \
    X(LeaveScopeOp, None, "")                                       \
    X(JumpOp, One, "jump target")                                   \
    X(JumpIfFalseOp, One, "jump target")                            \
    X(CallOp, One, "call argument count")                           \
    X(TailCallOp, One, "call argument count")                       \
    X(GuardOp, One, "guard operand")                                \
    X(ReturnOp, None, "")

// The opcode byte of each instruction, 1..22.
enum class Opcode : std::uint8_t {
    OpcodeBeforeFirst = 0,
#define VESKO_OPCODE_ENUM(name, shape, label) name,
    VESKO_BYTECODE_OPCODES(VESKO_OPCODE_ENUM)
#undef VESKO_OPCODE_ENUM
};

struct OpcodeInfo {
    Opcode opcode;
    std::string_view name;  // "ConstantOp", ...
    OperandShape shape;
    std::string_view operandLabel;
};

inline constexpr std::array OPCODE_TABLE = {
#define VESKO_OPCODE_INFO(name, shape, label) OpcodeInfo{Opcode::name, #name, OperandShape::shape, label},
    VESKO_BYTECODE_OPCODES(VESKO_OPCODE_INFO)
#undef VESKO_OPCODE_INFO
};

inline constexpr std::size_t OPCODE_COUNT = OPCODE_TABLE.size();
static_assert(OPCODE_COUNT == 22);
static_assert(static_cast<std::size_t>(Opcode::ReturnOp) == OPCODE_COUNT);

// The label under which EnterLetOp's target list is read.
inline constexpr std::string_view ENTER_LET_TARGET_LABEL = "enter-let target";

inline constexpr const OpcodeInfo& opcodeInfo(Opcode opcode) {
    return OPCODE_TABLE[static_cast<std::size_t>(opcode) - 1];
}

// The opcode whose byte is `byte`, or none for 0 and 23..255.
inline constexpr std::optional<Opcode> opcodeFromByte(std::uint32_t byte) {
    if (byte < 1 || byte > OPCODE_COUNT) return std::nullopt;
    return static_cast<Opcode>(byte);
}

// One decoded operation. Every operand is a u32 exactly as stored; decoding relates none of them
// to any table. `operand` is the single operand of a One-shaped opcode and the scope of
// EnterLetOp (0 for opcodes without operands); `targets` is EnterLetOp's binding list (empty for
// every other opcode).
struct Op {
    Opcode opcode = Opcode::ReturnOp;
    std::uint32_t operand = 0;
    std::vector<std::uint32_t> targets;
    friend bool operator==(const Op&, const Op&) = default;
};

// The variant index of an operation: its opcode minus 1.
inline constexpr std::size_t opIndex(const Op& op) { return static_cast<std::size_t>(op.opcode) - 1; }

}  // namespace vesko::bytecode
