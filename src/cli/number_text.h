// Numbers typed on the command line, read whole and in decimal.
//
// A number option accepts exactly what it shows: "020" is twenty (never octal), "08" is eight,
// and text that is not a number of the option's kind, or does not fit it, is refused rather
// than cut short, clamped or read in another base.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corv {

// Decimal digits with an optional leading "-", leading zeros allowed.
std::optional<std::int64_t> parseWholeNumber(const std::string& text);

// Decimal digits only: no sign, no exponent, and nothing beyond 2^64 - 1.
std::optional<std::uint64_t> parseUnsigned(const std::string& text);

// A size in bytes: decimal digits, then optionally a unit: "B", "kB" "MB" "GB" "TB" (powers of
// 1000), "KiB" "MiB" "GiB" "TiB" or "K" "M" "G" "T" (powers of 1024), in either case. Nothing
// negative, nothing beyond 2^64 - 1 bytes.
std::optional<std::uint64_t> parseByteSize(const std::string& text);

// A decimal real in fixed or exponent notation ("0.004", "4e-3"); no hexadecimal, no "inf" or
// "nan".
std::optional<double> parseReal(const std::string& text);

}  // namespace corv
