/*
 * Converts numbers to and from document text with to_chars and from_chars, which ignore the
 * locale. Format takes the shortest round-trip digits and lays them out itself; the parsers trim,
 * handle the signs and words from_chars does not cover, and demand that the whole text is used. On
 * failure the output is left untouched, which is how XmlReader's bool and float fields keep their
 * defaults.
 */
#include "platform/serial/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace bagfire::platform {
namespace {

std::string_view Trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Lays out the shortest digits the way the documents expect: fixed notation while
// the decimal point stays within `maxDigits` places, exponent form otherwise.
template <class T>
std::string Format(T value, int precisionDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Zero is handled apart so that the sign of -0 survives the round trip.
    if (value == 0) return std::signbit(value) ? "-0" : "0";

    char buf[64];
    // Without a precision argument, to_chars gives the fewest digits that read back to the same
    // value. 12.5 becomes "1.25e+01", which is split below into digits "125" and exponent 1.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, res.ptr - buf);

    bool negative = false;
    if (sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the decimal point
    // The limit widens to the digit count, so no significant digit forces exponent form: 16777216
    // has 8 digits and scale 8 and stays fixed, while 10000000 has one digit and scale 8, over 7,
    // and becomes "1E+07".
    const int maxDigits = count > precisionDigits ? count : precisionDigits;

    std::string out;
    if (negative) out += '-';
    // At the small end 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and becomes
    // "1E-05".
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        int e = scale - 1;
        out += e < 0 ? '-' : '+';
        if (e < 0) e = -e;
        // Pads the exponent to at least two digits: 7 is written as 07, 38 as it is.
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
    } else if (scale >= count) {
        out += digits;
        out.append(static_cast<size_t>(scale - count), '0');
    } else {
        // For 12.5 the scale is 2, so "125" splits into "12" and "5".
        out.append(digits, 0, static_cast<size_t>(scale));
        out += '.';
        out.append(digits, static_cast<size_t>(scale), std::string::npos);
    }
    return out;
}

template <class T>
bool Parse(std::string_view text, T& out) {
    text = Trim(text);
    if (text.empty()) return false;
    if (text == "NaN") {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (text == "INF" || text == "Infinity" || text == "+INF" || text == "+Infinity") {
        out = std::numeric_limits<T>::infinity();
        return true;
    }
    if (text == "-INF" || text == "-Infinity") {
        out = -std::numeric_limits<T>::infinity();
        return true;
    }
    // from_chars does not accept a leading '+', so it is dropped first. A lone "+" leaves empty
    // text, which must be caught before front() is called.
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (text.front() == '-' && text.size() > 1 && text[1] == '+'))
        return false;
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars refuses values that underflow or overflow; the document still
        // meant a number, so give it the nearest one rather than losing the field.
        value = static_cast<T>(std::strtod(std::string(text).c_str(), nullptr));
    } else if (res.ec != std::errc()) {
        return false;
    }
    // from_chars stops at the first character it cannot use, so "1.5x" would otherwise read as
    // 1.5. The end pointer is also set for out-of-range values, so this check covers them too.
    if (res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Unlike Parse, a value out of range fails here instead of becoming the nearest one. For unsigned
// types from_chars takes no minus sign, so "-5" is refused.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace

// 7 and 15 set where exponent form starts; they do not round the value.
std::string FloatToText(float value) { return Format(value, 7); }
std::string DoubleToText(double value) { return Format(value, 15); }
bool TextToFloat(std::string_view text, float& out) { return Parse(text, out); }
bool TextToDouble(std::string_view text, double& out) { return Parse(text, out); }
bool TextToInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool TextToUInt64(std::string_view text, uint64_t& out) { return ParseInteger(text, out); }

// Case matters: " true " is accepted, "True" is not.
bool TextToBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

} // namespace bagfire::platform
