// The values options take, read and written in one way for every option: numbers within
// limits, lengths of time ("45s", "1h30m", "1.5h"), port addresses in hexadecimal, and the
// limits as the help and the errors write them.
#pragma once

#include <stdint.h>
#include <stdlib.h>

#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "realmode/host/text/roads.h"

// What values an option takes: numbers, port addresses or lengths of time from lowest to
// highest (a length in seconds), or anything its parser takes (none). Long doubles, so that a
// 64-bit seed's highest is exact.
struct OptionLimits {
  enum Kind { none, number, address, duration } kind = none;
  const char* of = nullptr;  // the part of the value bound, "N", "ADDR"; nullptr: not in the help
  long double lowest = 0;
  long double highest = 0;
};

// The whole text as one number, or false.
template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
#if !defined(__cpp_lib_to_chars)
  // The web page's C++ library converts integers only: a floating-point number through strtod
  // (the options are read in the C locale), taking what from_chars takes.
  if constexpr (std::is_floating_point_v<Number>) {
    if (text.empty() || text.find_first_of(" \t\n+xXpP") != std::string::npos) return false;
    char* stop = nullptr;
    value = strtod(text.c_str(), &stop);
    return stop == end;
  } else
#endif
  {
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    return !text.empty() && problem == std::errc() && stop == end;
  }
}

bool withinLimits(const OptionLimits& limits, long double value);

// A length of time: amounts of h, m and s in that order, each once, whole or with a fraction
// ("45s", "90m", "8h", "1h30m", "1.5h"), within limits (seconds).
bool parseDuration(const std::string& text, const OptionLimits& limits, int64_t& microseconds);

// A base address: hexadecimal, with or without 0x or a trailing h. False when it is not one,
// or when its two registers do not fit below 10000h.
bool parsePortBase(const std::string& text, uint16_t& base);
constexpr uint16_t lastPortBase = 0xFFFE;  // data at the base, status at base + 1

// A number within the limits into value, a length of time for microseconds; value is left as
// it was when the text is refused.
template <typename Number>
bool readValue(const std::string& text, const OptionLimits& limits, Number& value) {
  Number number{};
  if constexpr (std::is_same_v<Number, int64_t>) {
    if (!parseDuration(text, limits, number)) return false;
  } else if (!parseNumber(text, number) || !withinLimits(limits, number)) {
    return false;
  }
  value = number;
  return true;
}

template <typename Number>
bool readValue(const std::string& text, const OptionLimits& limits, std::optional<Number>& value) {
  Number number{};
  if (!readValue(text, limits, number)) return false;
  value = number;
  return true;
}

// "LOWEST to HIGHEST"; "ADDR from 0 to FFFE", as the help writes an option's limits ("" for
// none); a value of a kind as the limits write it: "378", "90s", "0.5".
std::string rangeText(const OptionLimits& limits);
std::string limitsSentence(const OptionLimits& limits);
std::string limitText(OptionLimits::Kind kind, long double value);

// A value a road, ROAD=VALUE,... in either order (LO or lo, NS or ns), each road at most once:
// take(road, its name as written, value) for each item in turn, until one answers an error.
// invalid when an item is no road's or names a road again; given says which roads came.
using RoadValueTaker =
    std::function<std::string(TrafficRoad road, const std::string& name, const std::string& value)>;
std::string eachRoad(const std::string& text, const std::string& invalid, PerRoad<bool>& given,
                     const RoadValueTaker& take);
