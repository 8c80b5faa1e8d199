/*
 * Exercises the byte-string helpers: hex and base64 both ways, UTF-8 encoding, conversion to and
 * from integer arrays, positional reads, slicing, concatenation and the ByteBuffer. Decoders
 * return error results whose text is checked, and the tables show which check each bad input trips
 * first. ByteBuffer misuse throws Fault instead, which faultMessage captures.
 */
#include "std/bytes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vesko::lib::bytes {
namespace {

Bytes hex(std::string_view digits) { return fromHex(digits).value(); }

// Returns the Fault message action throws, or "(no fault)" so that a missing throw shows as a
// mismatch. Other exceptions are not caught and fail the test.
std::string faultMessage(auto&& action) {
    try {
        action();
    } catch (const Fault& fault) {
        return fault.message;
    }
    return "(no fault)";
}

TEST(BytesHex, RoundTripsInLowercaseAndReadsEitherCase) {
    const Bytes sample = {0x00, 0x0F, 0x10, 0xFF};
    EXPECT_EQ(toHex(sample), "000f10ff");
    // Decoding accepts either letter case, and encoding writes lowercase.
    for (std::string_view text : {"000f10ff", "000F10FF", "000f10Ff"}) EXPECT_EQ(fromHex(text).value(), sample) << text;
    EXPECT_EQ(toHex(empty()), "");
    EXPECT_EQ(fromHex("").value(), empty());
    Bytes all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(fromHex(toHex(all)).value(), all);
}

TEST(BytesHex, RefusesOddLengthFirstThenNonDigits) {
    // Length is checked before content, so 0g0 reports odd length even though g is not a hex
    // digit.
    const struct {
        std::string_view text;
        std::string_view error;
    } cases[] = {
        {"a", "Bytes.fromHex: odd-length hex string"},
        {"0g0", "Bytes.fromHex: odd-length hex string"},
        {"0g", "Bytes.fromHex: invalid hex digit"},
        {"  ", "Bytes.fromHex: invalid hex digit"},
        {"\xC3\xA9", "Bytes.fromHex: invalid hex digit"},
        {"0x10", "Bytes.fromHex: invalid hex digit"},
        {"00:1", "Bytes.fromHex: invalid hex digit"},
    };
    for (const auto& c : cases) EXPECT_EQ(fromHex(c.text).error(), c.error) << c.text;
}

TEST(BytesBase64, EncodesAndDecodesTheRfcVectors) {
    const struct {
        std::string_view plain, encoded;
    } cases[] = {
        {"", ""},         {"f", "Zg=="},       {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toBase64(encodeUtf8(c.plain)), c.encoded);
        EXPECT_EQ(fromBase64(c.encoded).value(), encodeUtf8(c.plain));
    }
    // fb ff encodes to + and /, which checks the two non-alphanumeric symbols of the alphabet.
    EXPECT_EQ(toBase64(hex("fbff")), "+/8=");
    Bytes all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(255 - b));
    // n takes the values 0, 37, …, 222. Since 37 leaves 1 mod 3, the prefix lengths cycle through
    // remainders 0, 1 and 2, so every padding length is covered.
    for (std::size_t n = 0; n <= all.size(); n += 37) {
        Bytes prefix(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(fromBase64(toBase64(prefix)).value(), prefix) << n;
    }
}

TEST(BytesBase64, RefusesEveryNonCanonicalText) {
    // Zh== carries one byte in 12 bits. h is 33, binary 100001, so its unused low four bits 0001
    // are not zero and the text is non-canonical. Length is checked first: Zm9v\n reports length
    // even though \n is not a base64 character.
    const struct {
        std::string_view text;
        std::string_view error;
    } cases[] = {
        {"Zh==", "Bytes.fromBase64: non-canonical padding bits"},
        {"Zm9=", "Bytes.fromBase64: non-canonical padding bits"},
        {"Zg=", "Bytes.fromBase64: length is not a multiple of 4"},
        {"Zg", "Bytes.fromBase64: length is not a multiple of 4"},
        {"Zm9v\n", "Bytes.fromBase64: length is not a multiple of 4"},
        {"Z===", "Bytes.fromBase64: misplaced padding"},
        {"====", "Bytes.fromBase64: misplaced padding"},
        {"Zg==Zg==", "Bytes.fromBase64: misplaced padding"},
        {"Zg=a", "Bytes.fromBase64: misplaced padding"},
        {"=Zm9", "Bytes.fromBase64: misplaced padding"},
        {"Zm9-", "Bytes.fromBase64: invalid base64 character"},
        {"Zm9_", "Bytes.fromBase64: invalid base64 character"},
        {"Zm 9", "Bytes.fromBase64: invalid base64 character"},
        {"Z\xC3\xA9=", "Bytes.fromBase64: invalid base64 character"},
        {"*h==", "Bytes.fromBase64: invalid base64 character"},  // bad character reported before bad bits
        {"Zm9v*m8=", "Bytes.fromBase64: invalid base64 character"},
    };
    for (const auto& c : cases) EXPECT_EQ(fromBase64(c.text).error(), c.error) << c.text;
}

TEST(BytesUtf8, EncodesTextsByteForByte) {
    EXPECT_EQ(encodeUtf8("\xC3\xA9"), hex("c3a9"));
    EXPECT_EQ(length(encodeUtf8("\xC3\xA9")), 2);
    // The two-byte text encodes to exactly those two bytes, giving length 2.
    EXPECT_TRUE(isEmpty(encodeUtf8("")));
    EXPECT_TRUE(isEmpty(empty()));
    EXPECT_EQ(toBase64(empty()), "");
}

TEST(BytesArrays, ConvertBothWaysAndRefuseOutOfRangeValues) {
    EXPECT_EQ(fromArray(std::vector<std::int64_t>{}).value(), empty());
    EXPECT_EQ(fromArray(std::vector<std::int64_t>{0, 255}).value(), hex("00ff"));
    // The error names the first out-of-range index: index 1 in {1, 256, 7}, and index 0 for -1.
    EXPECT_EQ(fromArray(std::vector<std::int64_t>{1, 256, 7}).error(), "Bytes.fromArray: value at index 1 is outside 0..255");
    EXPECT_EQ(fromArray(std::vector<std::int64_t>{-1}).error(), "Bytes.fromArray: value at index 0 is outside 0..255");
    const Bytes sample = hex("0080ff");
    std::vector<std::int64_t> array = toArray(sample);
    EXPECT_EQ(array, (std::vector<std::int64_t>{0, 128, 255}));
    // Growing the array leaves sample at length 3, so toArray returns a separate vector.
    array.push_back(1);
    EXPECT_EQ(length(sample), 3);
}

TEST(BytesPositions, GetIsAbsentOutsideAndSliceClampsBothBounds) {
    const Bytes pair = hex("0a14");
    EXPECT_EQ(get(pair, 1), 20);
    EXPECT_EQ(get(pair, 2), std::nullopt);
    EXPECT_EQ(get(pair, -1), std::nullopt);
    EXPECT_EQ(get(pair, INT64_MIN), std::nullopt);
    const Bytes four = hex("01020304");
    // Slice clamps both bounds into 0..length and is empty when the clamped start is not before
    // the end. -5..2 becomes 0..2, 10..20 clamps to 4..4, and the int64 extremes need no overflow.
    const struct {
        std::int64_t start, end;
        std::string_view result;
    } cases[] = {
        {1, 3, "0203"}, {-5, 2, "0102"}, {2, 100, "0304"}, {3, 1, ""}, {10, 20, ""},
        {INT64_MIN, INT64_MAX, "01020304"}, {INT64_MAX, INT64_MIN, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(toHex(slice(four, c.start, c.end)), c.result) << c.start << ".." << c.end;
}

TEST(BytesConcat, JoinsInOrder) {
    EXPECT_EQ(concat(hex("01"), hex("0203")), hex("010203"));
    EXPECT_EQ(concat(empty(), hex("01")), hex("01"));
    EXPECT_EQ(concat(hex("01"), empty()), hex("01"));
}

TEST(ByteBuffers, HoldCopiesAndReadBack) {
    EXPECT_EQ(bufferToBytes(allocateBuffer(3)), hex("000000"));
    EXPECT_EQ(bufferToBytes(allocateBuffer(2, 255)), hex("ffff"));
    EXPECT_EQ(bufferLength(allocateBuffer(0)), 0);
    const ByteBuffer buffer = bufferFromBytes(hex("a1b2"));
    EXPECT_EQ(bufferGet(buffer, 1), 0xB2);
    EXPECT_EQ(bufferToBytes(buffer), hex("a1b2"));
    // Copying a ByteBuffer shares its storage, so both copies expose the same bytes object.
    const ByteBuffer shared = buffer;
    EXPECT_EQ(&shared.bytes(), &buffer.bytes());
}

TEST(ByteBuffers, BadArgumentsAreInvariantViolationsInTheirOrder) {
    // Length is checked before the fill byte, so -1 with 300 reports the length. The fill byte is
    // checked even for length 0. A negative index has its own message, separate from the past-end
    // one.
    const struct {
        std::function<void()> action;
        std::string_view message;
    } cases[] = {
        {[] { allocateBuffer(-1); }, "`ByteBuffer` length must be non-negative"},
        {[] { allocateBuffer(-1, 300); }, "`ByteBuffer` length must be non-negative"},
        {[] { allocateBuffer(1, 256); }, "`ByteBuffer` byte value must be in 0..255"},
        {[] { allocateBuffer(1, -1); }, "`ByteBuffer` byte value must be in 0..255"},
        {[] { allocateBuffer(0, 300); }, "`ByteBuffer` byte value must be in 0..255"},
        {[] { bufferGet(bufferFromBytes(hex("0102")), 2); }, "`ByteBuffer.get` index is out of bounds"},
        {[] { bufferGet(bufferFromBytes(hex("0102")), -1); }, "`ByteBuffer` index must be non-negative"},
    };
    for (const auto& c : cases) EXPECT_EQ(faultMessage(c.action), c.message);
}

// AddressSanitizer ends the process on an impossible allocation instead of throwing bad_alloc.
#ifndef __SANITIZE_ADDRESS__
TEST(ByteBuffers, ImpossibleLengthIsAnInvariantViolation) {
    // A length of INT64_MAX must become a Fault rather than escape as an allocation failure.
    EXPECT_EQ(faultMessage([] { allocateBuffer(INT64_MAX); }), "`ByteBuffer.allocate` length cannot be allocated");
}
#endif

}  // namespace
}  // namespace vesko::lib::bytes
