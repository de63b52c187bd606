// Records filled from their declarations with a different value in every field, so that a round
// trip catches fields read in the wrong order or at the wrong width. Shared by the record tests.
#pragma once

#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/RecordCodec.h"

#include <memory>
#include <string>
#include <type_traits>

namespace tavtest {

// Acts as the visitor of a record's own field declarations: visitFields calls field once per
// declared field, and a running number turns into that field's value. Nested records draw from the
// same number, so their values go on from the outer record's instead of repeating them. The same
// seed gives the same record again, which lets a test build the expected value twice.
class RecordSampler {
public:
    explicit RecordSampler(int seed = 1) : next_(seed) {}

    // The depth is raised only while the fields are visited, so that makeShared can tell how far
    // down it is being called.
    template <class X>
    X make()
    {
        X record;
        ++depth_;
        record.visitFields(*this);
        --depth_;
        return record;
    }

    // The outermost record is visited at depth 1, its child at 2 and its grandchild at 3; a
    // pointer inside the grandchild stays null. Without this limit a record that points to its own
    // class would recurse without end.
    template <class X>
    std::shared_ptr<X> makeShared()
    {
        // Records that hold their own class (a planet's extra planet) stop after two levels.
        if (depth_ >= 3)
            return nullptr;
        return std::make_shared<X>(make<X>());
    }

    // W is the type on the wire and chooses the sample, while T is the type the field has in
    // memory. The choice has to be made at compile time, since assigning a number would not
    // compile for a table or a list. A wire type not listed falls through to the sampleTemplate
    // overloads, which go by T.
    template <class W, class T>
    void field(const char*, T& value)
    {
        using namespace tav::wire;
        // Samples are picked to need their full width. I8 runs from 1 to 120 and then starts over,
        // I32 lies above 16 bits (100007 for n = 1), and F64 has a fraction at 1.0e12 that a float
        // would lose. Lists of numbers include a negative one to show up lost signs. Bool can only
        // alternate, so two swapped flags may go unnoticed.
        const int n = next_++;
        if constexpr (std::is_same_v<W, I8>)
            value = int8_t(n % 120 + 1);
        else if constexpr (std::is_same_v<W, I16>)
            value = int16_t(1000 + n);
        else if constexpr (std::is_same_v<W, I32>)
            value = 100000 + 7 * n;
        else if constexpr (std::is_same_v<W, F32>)
            value = float(n) + 0.5f;
        else if constexpr (std::is_same_v<W, F64>)
            value = 1.0e12 + n * 0.25;
        else if constexpr (std::is_same_v<W, Bool>)
            value = n % 2 == 1;
        else if constexpr (std::is_same_v<W, Text>)
            value = "text" + std::to_string(n);
        else if constexpr (std::is_same_v<W, Any>)
            value = tav::Value::text("any" + std::to_string(n));
        else if constexpr (std::is_same_v<W, Bytes>)
            value = std::vector<uint8_t>{uint8_t(n), uint8_t(n + 1)};
        else if constexpr (std::is_same_v<W, Ints>)
            value = std::vector<int32_t>{n, -n, 70000 + n};
        else if constexpr (std::is_same_v<W, Shorts>)
            value = std::vector<int32_t>{n, -n};
        else if constexpr (std::is_same_v<W, Texts>)
            value = std::vector<std::string>{"t" + std::to_string(n), "u" + std::to_string(n)};
        else if constexpr (std::is_same_v<W, IntLists>)
            value = std::vector<std::vector<int32_t>>{{n}, {n + 1, n + 2}};
        else if constexpr (std::is_same_v<W, AnyList>)
            value = std::vector<tav::Value>{tav::Value::text("e" + std::to_string(n)), tav::Value()};
        else if constexpr (std::is_same_v<W, AnyIntTable>)
            value.set(n, tav::Value::text("v" + std::to_string(n)));
        else if constexpr (std::is_same_v<W, TextTable>)
            value.set("k" + std::to_string(n), "v" + std::to_string(n));
        else if constexpr (std::is_same_v<W, TextIntsTable>)
            value.set("k" + std::to_string(n), std::vector<int32_t>{n, n + 1});
        else
            sampleTemplate(value, n);
    }

private:
    template <class X>
    void sampleTemplate(std::shared_ptr<X>& value, int)
    {
        value = makeShared<X>();
    }
    // Past the depth limit the null elements are left out, so the list is present but empty.
    template <class X>
    void sampleTemplate(std::optional<std::vector<std::shared_ptr<X>>>& value, int)
    {
        value.emplace();
        for (int i = 0; i < 2; ++i)
            if (auto element = makeShared<X>())
                value->push_back(element);
    }
    // These records are held by value and made without the depth check, so a class must not
    // contain itself this way. The braces fix the order: the first element gets the lower numbers.
    template <class X>
    void sampleTemplate(std::optional<std::vector<X>>& value, int)
    {
        value = std::vector<X>{make<X>(), make<X>()};
    }
    // Here the keys stay even past the depth limit, each with a null record.
    template <class X>
    void sampleTemplate(tav::OrderedMap<int32_t, std::shared_ptr<X>>& value, int n)
    {
        value.set(n, makeShared<X>());
        value.set(n + 1, makeShared<X>());
    }

    int next_;
    int depth_ = 0;
};

// Spaces are dropped wherever they stand, and the remaining digits are read in pairs: "0A ff"
// gives 10 and 255. A single digit left at the end is ignored, and a pair that does not begin with
// a hex digit makes std::stoi throw.
inline std::vector<uint8_t> hexBytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Writes upper-case pairs with one space between them, so 10 and 255 become "0A FF", which
// hexBytes reads back. No bytes give an empty string.
inline std::string toHex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            hex += ' ';
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// Takes the bytes from the record's encode, where writtenBody takes them from write. Both begin
// with an empty buffer, so the result holds this record alone.
template <class X>
std::vector<uint8_t> encodedBody(const X& record)
{
    tav::ByteBuffer buffer;
    record.encode(buffer);
    return buffer.bytes();
}

template <class X>
std::vector<uint8_t> writtenBody(const X& record)
{
    tav::ByteBuffer buffer;
    record.write(buffer);
    return buffer.bytes();
}

// Reads into a default-made record and does not look at how much was consumed, so bytes left over
// at the end go unreported.
template <class X>
X readBody(const std::vector<uint8_t>& bytes)
{
    tav::ByteBuffer buffer(bytes);
    X record;
    record.read(buffer);
    return record;
}

} // namespace tavtest
