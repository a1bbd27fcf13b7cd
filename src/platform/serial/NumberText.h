#pragma once
// Number <-> text in the forms our documents use: invariant culture, "." as the
// decimal point, floats in the shortest text that reads back to the same bits.

#include <cstdint>
#include <string>
#include <string_view>

namespace bagfire::platform {

/// Shortest round-trip text of a float: "0.1", "1234567", "1E+07", "1.5E-05",
/// "-0", "NaN", "INF", "-INF". Exponent form is used once the decimal point would
/// move more than 7 places right of the first digit (15 for doubles) or more than
/// 4 places left, the way the save documents have always been written.
std::string FloatToText(float value);
std::string DoubleToText(double value);

/// Parse a float/double. Accepts surrounding whitespace, a leading '+', exponent
/// forms and "NaN", "INF", "-INF", "Infinity", "-Infinity". False on anything else.
bool TextToFloat(std::string_view text, float& out);
bool TextToDouble(std::string_view text, double& out);

/// Parse a decimal integer (whitespace and a leading '+' allowed). False on
/// anything else, including a value out of range.
bool TextToInt64(std::string_view text, int64_t& out);
bool TextToUInt64(std::string_view text, uint64_t& out);

/// "true"/"false" (also "1"/"0"), surrounding whitespace allowed.
bool TextToBool(std::string_view text, bool& out);

} // namespace bagfire::platform
