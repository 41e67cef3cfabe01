/*
 * Checks the readers that turn form text into whole numbers, decimals and seeds, or throw an Error
 * naming the field. Tables of Case entries go through expectReadings, which calls the reader on
 * each text and compares either the value or the error's parts. For a refusal, message() is the
 * field and the problem, value() is the text as typed, and what() joins them.
 */
#include "shell/form/field_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/error.h"

namespace corv {
namespace {

// 2^52, or 4503599627370496, the figure spelled out in the upper-bound message below. A double
// holds every whole number up to here exactly.
constexpr std::int64_t kUpper = std::int64_t{1} << 52;

// A text and what reading it gives: the value, or the problem named after the field and, unless
// the field is empty, the text quoted as typed.
template <typename T>
struct Case {
  std::string text;
  // Empty when the text must be refused; `problem` then holds the expected wording after the field
  // name.
  std::optional<T> value;
  std::string problem = "";
};

// Only Error counts as a refusal; another exception type escapes and fails the test. A failed
// ASSERT returns from this function, so the remaining cases of that table are skipped.
template <typename T, typename Read>
void expectReadings(const std::vector<Case<T>>& cases, const std::string& field, Read read) {
  for (const Case<T>& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    try {
      const T value = read(c.text);
      ASSERT_TRUE(c.value) << "read as " << value << ", expected: " << c.problem;
      EXPECT_EQ(value, *c.value);
    } catch (const Error& e) {
      ASSERT_FALSE(c.value) << e.what();
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
      EXPECT_EQ(e.message(), field + " " + c.problem);
      // An empty field has no text to quote, so the error carries no value.
      if (c.problem == "is empty") {
        EXPECT_FALSE(e.value());
      } else {
        EXPECT_EQ(e.value(), c.text);
      }
    }
  }
}

TEST(ReadWholeNumber, TakesTheWholeTextOrRefusesItNamingTheField) {
  const std::string beyond = "must be at most 4503599627370496";
  // An exponent is fine if the result is whole: "100e-2" is 1, but "15e-1" is 1.5 and refused. A
  // point or comma is refused even in "20.0". Numbers too big for 64 bits, or with a huge
  // exponent, still get the message of the bound they pass.
  const std::vector<Case<std::int64_t>> cases = {
      {"20", 20},
      {" 12 ", 12},
      {"\t+7\n", 7},
      {"1e3", 1000},
      {"1E3", 1000},
      {"100e-2", 1},
      {"4503599627370496", kUpper},
      {"0.004", {}, "must be a whole number"},
      {"0,004", {}, "must be a whole number"},
      {"1,000", {}, "must be a whole number"},
      {"20.0", {}, "must be a whole number"},
      {"15e-1", {}, "must be a whole number"},
      {"abc", {}, "is not a number"},
      {"6O", {}, "is not a number"},
      {"1 000", {}, "is not a number"},
      {"1e", {}, "is not a number"},
      {"e3", {}, "is not a number"},
      {"--1", {}, "is not a number"},
      {"0x10", {}, "is not a number"},
      {"", {}, "is empty"},
      {"   ", {}, "is empty"},
      {"0", {}, "must be 1 or more"},
      {"-5", {}, "must be 1 or more"},
      {"-99999999999999999999", {}, "must be 1 or more"},
      {"-1e30", {}, "must be 1 or more"},
      {"4503599627370497", {}, beyond},
      {"99999999999999999999", {}, beyond},
      {"1e30", {}, beyond},
      {"1e99999999999999999999", {}, beyond},
  };
  expectReadings(cases, "Map Width (x)", [](const std::string& text) {
    return readWholeNumber("Map Width (x)", text, 1, kUpper);
  });
}

TEST(ReadDecimalNumber, TakesPointOrCommaAndRefusesAnythingElse) {
  // A single comma is a decimal mark, so "1,5e-3" is 0.0015, while "1,000.5" has two marks and is
  // no number. "inf", "nan" and hex floats are refused although strtod would take them. "1e400"
  // exceeds the range of a double.
  const std::vector<Case<double>> cases = {
      {"0.004", 0.004},
      {"0,004", 0.004},
      {"0.0040", 0.004},
      {" 12 ", 12},
      {"1e3", 1000},
      {"1,5e-3", 0.0015},
      {".5", 0.5},
      {"5,", 5},
      {"0.00405", 0.00405},
      {"0", 0},
      {"abc", {}, "is not a number"},
      {"6O", {}, "is not a number"},
      {"1,000.5", {}, "is not a number"},
      {"0,0,4", {}, "is not a number"},
      {"inf", {}, "is not a number"},
      {"nan", {}, "is not a number"},
      {"0x1p3", {}, "is not a number"},
      {",", {}, "is not a number"},
      {"", {}, "is empty"},
      {"-0.001", {}, "must be 0 or more"},
      {"1e400", {}, "is out of range"},
  };
  expectReadings(cases, "Stellar Density", [](const std::string& text) {
    return readDecimalNumber("Stellar Density", text, 0);
  });
}

TEST(ReadDecimalNumber, RefusesValuesBelowAFractionalBoundAndReadsMinusZeroAsZero) {
  EXPECT_EQ(readDecimalNumber("Text Scale", "0,25", 0.25), 0.25);
  try {
    readDecimalNumber("Text Scale", "0.1", 0.25);
    FAIL() << "0.1 was read";
  } catch (const Error& e) {
    // The bound is printed as a decimal, and the typed text follows in quotes.
    EXPECT_STREQ(e.what(), "Text Scale must be 0.25 or more: \"0.1\"");
  }
  // -0.0 == 0.0 is true, so only the sign bit can show that the minus was dropped.
  EXPECT_FALSE(std::signbit(readDecimalNumber("Stellar Density", "-0", 0)));
}

TEST(ReadDecimalNumber, RefusesValuesAboveAnUpperBound) {
  // The upper bound is inclusive: 1000 passes in either notation and 1000.01 does not.
  const std::vector<Case<double>> cases = {
      {"1000", 1000},
      {"1e3", 1000},
      {"999,99", 999.99},
      {"1001", {}, "must be at most 1000"},
      {"1000.01", {}, "must be at most 1000"},
      {"1e4", {}, "must be at most 1000"},
  };
  expectReadings(cases, "Text Scale", [](const std::string& text) {
    return readDecimalNumber("Text Scale", text, 0.25, 1000);
  });
}

TEST(ReadSeed, TakesNothingOrAWholeUnsignedNumber) {
  EXPECT_EQ(readSeed("Seed", ""), std::nullopt);
  EXPECT_EQ(readSeed("Seed", "  \t"), std::nullopt);
  const std::string problem = "must be empty or a whole number from 0 to 18446744073709551615";
  // Stricter than readWholeNumber: a plus sign or an exponent is refused. The largest 64-bit value
  // is read, and one more is refused instead of wrapping to 0.
  const std::vector<Case<std::uint64_t>> cases = {
      {"0", 0},
      {" 42 ", 42},
      {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", {}, problem},
      {"-1", {}, problem},
      {"+1", {}, problem},
      {"1e3", {}, problem},
      {"4.2", {}, problem},
      {"0x10", {}, problem},
      {"abc", {}, problem},
  };
  expectReadings(cases, "Seed", [](const std::string& text) {
    const std::optional<std::uint64_t> seed = readSeed("Seed", text);
    // An empty optional is valid for blank text only. For these cases it must fail the test, and
    // throwing avoids dereferencing it.
    if (!seed) throw std::logic_error("no seed read from \"" + text + "\"");
    return *seed;
  });
}

}  // namespace
}  // namespace corv
