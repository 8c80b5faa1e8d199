#include "value/datum_writer.hpp"

#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "result.hpp"
#include "value/canonical_number_text.hpp"
#include "value/datum_char_literal.hpp"
#include "value/datum_string_literal.hpp"

namespace vesko::value {
namespace {

// The text of a value that holds no other value, other than a string (written in pieces).
std::string atomText(const Value& value) {
    switch (value.kind()) {
        case ValueKind::BoolValue: return value.asBool() ? "#t" : "#f";
        case ValueKind::IntValue: return renderGuestInt(value.asInt());
        case ValueKind::RationalValue: return renderRational(value.asRational());
        case ValueKind::RealValue: return renderReal(value.asReal());
        case ValueKind::CharValue: return renderChar(value.asChar());
        case ValueKind::SymbolValue: return value.asSymbol();
        case ValueKind::NilValue: return "()";
        case ValueKind::BytevectorDatum: {
            std::string text = "#u8(";
            const auto& bytes = value.asBytevector().bytes;
            for (std::size_t index = 0; index < bytes.size(); ++index) {
                if (index > 0) text += ' ';
                text += std::to_string(bytes[index]);
            }
            return text + ')';
        }
        case ValueKind::PrimitiveValue:
        case ValueKind::ClosureValue:
        case ValueKind::ContinuationValue: return "#<procedure>";
        case ValueKind::ErrorDatum: return "#<error-object>";
        case ValueKind::StringDatum:
        case ValueKind::PairDatum:
        case ValueKind::VectorDatum: break;
    }
    raiseFault("atomText called on a string, pair or vector");
}

// Collects the text, refusing any piece that would take it past the budget.
class TextSink {
public:
    explicit TextSink(std::size_t budget) : budget_(budget) {}

    bool append(std::string_view piece) {
        if (piece.size() > budget_ - text_.size()) return false;
        text_ += piece;
        return true;
    }

    std::string take() { return std::move(text_); }

private:
    std::size_t budget_;
    std::string text_;
};

// Compares the text with an expected one as it is written, building nothing: refuses the first
// piece that differs from the expected bytes at its place or runs past their end.
class MatchSink {
public:
    explicit MatchSink(std::string_view expected) : rest_(expected) {}

    bool append(std::string_view piece) {
        if (!rest_.starts_with(piece)) return false;
        rest_.remove_prefix(piece.size());
        return true;
    }

    bool complete() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Writes a value into a sink with an explicit stack of the lists and vectors it is inside. Every
// frame is pushed right after its opening bracket is written, so the stack never holds more
// frames than the text has bytes, nor more than the value's nesting depth. Writing stops at the
// first piece the sink refuses.
template <class Sink>
class BoundedWriter {
public:
    explicit BoundedWriter(Sink& sink) : sink_(sink) {}

    bool writeAll(const Value& value) {
        if (!write(value)) return false;
        while (!open_.empty()) {
            if (!step()) return false;
        }
        return true;
    }

private:
    // A list walks its cdr chain in `rest` (a pair, the empty list, or a dotted tail still to be
    // written); a vector walks its items by `index`.
    struct Frame {
        Value collection;
        Value rest;
        std::size_t index = 0;
    };

    bool append(std::string_view piece) { return sink_.append(piece); }

    // Writes an atom whole, or the opening bracket of a list or vector and opens its frame.
    bool write(const Value& value) {
        switch (value.kind()) {
            case ValueKind::PairDatum:
                if (!append("(")) return false;
                open_.push_back(Frame{value, value, 0});
                return true;
            case ValueKind::VectorDatum:
                // A vector already open below this point contains itself: its text never ends.
                if (!vectorsOnPath_.insert(&value.asVector()).second) return false;
                if (!append("#(")) return false;
                open_.push_back(Frame{value, Value(), 0});
                return true;
            case ValueKind::StringDatum:
                return append("\"") &&
                       writeEscaped(value.asString().text, [this](std::string_view piece) { return append(piece); }) &&
                       append("\"");
            default:
                return append(atomText(value));
        }
    }

    // Writes the next element of the innermost open list or vector, or closes it.
    bool step() {
        Frame& frame = open_.back();
        return frame.collection.kind() == ValueKind::PairDatum ? stepList(frame) : stepVector(frame);
    }

    bool stepList(Frame& frame) {
        if (frame.rest.kind() == ValueKind::NilValue) {
            open_.pop_back();
            return append(")");
        }
        Value next;
        if (frame.rest.kind() == ValueKind::PairDatum) {
            if (frame.index++ > 0 && !append(" ")) return false;
            next = frame.rest.asPair().car;
            frame.rest = Value(frame.rest.asPair().cdr);
        } else {
            if (!append(" . ")) return false;
            next = std::exchange(frame.rest, nilValue());
        }
        return write(next);  // may grow the stack: `frame` is not used after this
    }

    bool stepVector(Frame& frame) {
        const VectorValue& vector = frame.collection.asVector();
        if (frame.index == vector.items.size()) {
            vectorsOnPath_.erase(&vector);
            open_.pop_back();
            return append(")");
        }
        if (frame.index > 0 && !append(" ")) return false;
        const Value item = vector.items[frame.index++];
        return write(item);
    }

    Sink& sink_;
    std::vector<Frame> open_;
    std::unordered_set<const VectorValue*> vectorsOnPath_;
};

}  // namespace

std::expected<std::string, RenderOverBudget> renderValueWithin(const Value& value, std::size_t byteBudget) {
    TextSink sink(byteBudget);
    if (!BoundedWriter(sink).writeAll(value)) return std::unexpected(RenderOverBudget{});
    return sink.take();
}

bool renderMatches(const Value& value, std::string_view text) {
    MatchSink sink(text);
    return BoundedWriter(sink).writeAll(value) && sink.complete();
}

std::string renderValue(const Value& value) {
    auto text = renderValueWithin(value, renderValueTextLimit);
    if (!text) {
        raiseFault("value has no canonical text within " + std::to_string(renderValueTextLimit) + " bytes");
    }
    return std::move(*text);
}

}  // namespace vesko::value
