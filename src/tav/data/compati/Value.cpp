/*
 * Builds values of each kind, prints them and compares them. The factories move their argument
 * into new storage, so later copies of a Value share one container, and a change through one copy
 * shows in the others. Printing and comparing both switch on the kind and recurse through lists.
 */
#include "tav/data/compati/Value.h"

#include <charconv>
#include <cmath>

namespace tav {

Value Value::number(double value)
{
    Value v;
    v.data_ = value;
    return v;
}

Value Value::text(std::string value)
{
    Value v;
    v.data_ = std::move(value);
    return v;
}

Value Value::bytes(Bytes value)
{
    Value v;
    v.data_ = std::make_shared<Bytes>(std::move(value));
    return v;
}

Value Value::list(List value)
{
    Value v;
    v.data_ = std::make_shared<List>(std::move(value));
    return v;
}

Value Value::intMap(IntMap value)
{
    Value v;
    v.data_ = std::make_shared<IntMap>(std::move(value));
    return v;
}

Value Value::textMap(TextMap value)
{
    Value v;
    v.data_ = std::make_shared<TextMap>(std::move(value));
    return v;
}

Value Value::record(int16_t tag, std::shared_ptr<void> object)
{
    Value v;
    // A null object leaves the value Null, so a value of kind Record has an object behind it.
    if (object)
        v.data_ = RecordRef{tag, std::move(object)};
    return v;
}

static std::string numberText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The shortest form that reads back as the same double takes at most 24 characters, and
    // to_chars writes no terminator, hence the string built from two pointers.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Value::toString() const
{
    switch (kind()) {
    case Kind::Null:
        return "null";
    case Kind::Number:
        return numberText(asNumber());
    case Kind::Text:
        return asText();
    case Kind::Bytes:
        return "[bytes " + std::to_string(asBytes().size()) + "]";
    case Kind::List: {
        std::string joined;
        // Nested lists flatten in print: a list of 1 and the list 2, 3 gives "1,2,3", and an empty
        // list gives "".
        for (size_t i = 0; i < asList().size(); ++i) {
            if (i)
                joined += ',';
            joined += asList()[i].toString();
        }
        return joined;
    }
    case Kind::IntMap:
    case Kind::TextMap:
        return "[object Object]";
    case Kind::Record:
        return "[record " + std::to_string(asRecord().tag) + "]";
    }
    return "";
}

bool Value::operator==(const Value& other) const
{
    // Has to come first, since the accessors below throw when the other value is of a different
    // kind.
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Null:
        return true;
    case Kind::Number:
        // NaN is unequal to itself, so a list holding it differs even from its own copy.
        return asNumber() == other.asNumber();
    case Kind::Text:
        return asText() == other.asText();
    case Kind::Bytes:
        return asBytes() == other.asBytes();
    case Kind::List:
        return asList() == other.asList();
    case Kind::IntMap:
        return asIntMap() == other.asIntMap();
    case Kind::TextMap:
        return asTextMap() == other.asTextMap();
    case Kind::Record:
        return asRecord() == other.asRecord();
    }
    return false;
}

} // namespace tav
