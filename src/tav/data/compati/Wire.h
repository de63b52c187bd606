// The wire words in which a record declares its fields, and the C++ type each field has. What a
// word does on the wire (its read, its write, its reader-layout encoding and its JSON form) is in
// WireOps.h; a record's header needs only this file.
#pragma once

#include "tav/data/compati/OrderedMap.h"
#include "tav/data/compati/Value.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

namespace tav::wire {

// Fixed-width fields, big-endian. int8 and int16 keep the low bits of what they are given and read
// back sign-extended; float32 is held as a float and widens to double when used.
struct I8 { using Type = int8_t; };
struct I16 { using Type = int16_t; };
struct I32 { using Type = int32_t; };
struct F32 { using Type = float; };
struct F64 { using Type = double; };
struct Bool { using Type = bool; };
// An unsigned 16-bit byte count and UTF-8; never absent.
struct Text { using Type = std::string; };

// Tagged values. A field of a declared kind keeps what arrives only when it is of that kind and is
// otherwise left absent; the value is consumed either way.

// A record of class X, or absent.
template <class X> struct Rec { using Type = std::shared_ptr<X>; };
// A value of free type, kept as it arrives; written under its own tag.
struct Any { using Type = Value; };
// A byte string (tag 4).
struct Bytes { using Type = std::optional<std::vector<uint8_t>>; };
// Lists: any of the list tags 1, 2, 3 and 5 is read; an element of another kind than the list's
// becomes the element's empty value (0, "", an empty list, a null record).
// Numbers, written as tag 2.
struct Ints { using Type = std::optional<std::vector<int32_t>>; };
// Numbers, written as tag 3 (the low 16 bits travel).
struct Shorts { using Type = std::optional<std::vector<int32_t>>; };
// Texts, written as tag 1 with each text tagged.
struct Texts { using Type = std::optional<std::vector<std::string>>; };
// Lists of numbers (grids, groups), read as tag 1 of tag-2 lists.
struct IntLists { using Type = std::optional<std::vector<std::vector<int32_t>>>; };
// Values of free type, written as tag 1.
struct AnyList { using Type = std::optional<std::vector<Value>>; };
// Records of class X (null elements allowed), read as tag 1 with each element tagged; written as
// tag 1, which leaves the element tags out when element 0 is a record.
template <class X> struct RecList { using Type = std::optional<std::vector<std::shared_ptr<X>>>; };
// As RecList, for small records held by value (table points); a null element reads as a new X.
template <class X> struct PlainList { using Type = std::optional<std::vector<X>>; };

// Inline tables: a count and entries with no tag in front, written by `write` as tag 7 or 8.
template <class X> struct IntTable { using Type = OrderedMap<int32_t, std::shared_ptr<X>>; };
struct AnyIntTable { using Type = OrderedMap<int32_t, Value>; };
struct TextTable { using Type = OrderedMap<std::string, std::string>; };
struct TextIntsTable { using Type = OrderedMap<std::string, std::vector<int32_t>>; };

// The value a new record's field starts with: reals not set (NaN), everything else empty or 0.
template <class W>
typename W::Type initial()
{
    if constexpr (std::is_floating_point_v<typename W::Type>)
        return std::numeric_limits<typename W::Type>::quiet_NaN();
    else
        return typename W::Type{};
}

} // namespace tav::wire
