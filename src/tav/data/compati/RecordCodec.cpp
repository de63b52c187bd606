/*
 * Converts field values between the wire, C++ and JSON. The readers of JSON check kind and range
 * and report through fail, which throws with the path of the bad value; lists and maps extend that
 * path for their elements. Free values pass through valueToJson and valueFromJson, which recurse,
 * mark the kinds JSON lacks with one-key objects and find record classes through RecordTypes, by
 * tag on the way out and by name on the way in.
 */
#include "tav/data/compati/RecordCodec.h"

#include <charconv>
#include <cmath>

namespace tav {

// Must not return: the callers go straight on to read the value as the kind they have just
// refused. An empty path is reported as "value".
void RecordCodec::fail(const std::string& path, const std::string& what)
{
    throw DescriptionError((path.empty() ? std::string("value") : path) + " " + what);
}

int64_t RecordCodec::integer(const Json& json, int64_t min, int64_t max, const std::string& path)
{
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    // Unsigned numbers are compared before the signed read, because 18446744073709551615 would
    // come out of get<int64_t> as -1 and pass an int32 range.
    if (json.is_number_unsigned() && json.get<uint64_t>() > uint64_t(max))
        fail(path, "needs an integer" + range + ", not " + json.dump());
    // A number written as 1.0 is held as a float and is refused here, although its value is whole.
    if (!json.is_number_integer())
        fail(path, "needs an integer" + range + ", not " + json.dump());
    const int64_t value = json.get<int64_t>();
    if (value < min || value > max)
        fail(path, "needs an integer" + range + ", not " + json.dump());
    return value;
}

double RecordCodec::real(const Json& json, const std::string& path)
{
    // The counterpart of the null that doubleToJson writes for a value that is not finite; an
    // infinity therefore comes back as NaN.
    if (json.is_null())
        return std::numeric_limits<double>::quiet_NaN();
    if (!json.is_number())
        fail(path, "needs a number or null, not " + json.dump());
    return json.get<double>();
}

// The reference points into `json`, so it must not outlive that value.
const std::string& RecordCodec::text(const Json& json, const std::string& path)
{
    if (!json.is_string())
        fail(path, "needs a text, not " + json.dump());
    return json.get_ref<const std::string&>();
}

int32_t RecordCodec::intKey(const std::string& key, const std::string& path)
{
    int32_t value = 0;
    const auto result = std::from_chars(key.data(), key.data() + key.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". A leading plus or space and a number beyond int32 fail too, while "-5" and "07" pass.
    if (result.ec != std::errc() || result.ptr != key.data() + key.size() || key.empty())
        fail(path, "needs a decimal int32 key");
    return value;
}

Json RecordCodec::floatToJson(float value)
{
    if (!std::isfinite(value))
        return Json();
    // The shortest text that reads back as the same single, so 0.1f shows as 0.1.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // Casting 0.1f straight to double would show 0.10000000149011612; parsing the short text gives
    // the double nearest to 0.1.
    double widened = 0;
    std::from_chars(text, end, widened);
    return doubleToJson(widened);
}

Json RecordCodec::doubleToJson(double value)
{
    if (!std::isfinite(value))
        return Json();
    // Whole numbers below 2^53 are exact in a double, so 3.0 is written as 3. Negative zero stays
    // a float, since an integer would lose its sign.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0 && !(value == 0 && std::signbit(value)))
        return Json(int64_t(value));
    return Json(value);
}

// The caller has read the tag already. On a tag that is no list the result is false, with buffer
// and `out` untouched; otherwise elements are appended to what `out` holds.
bool RecordCodec::readInts(ByteBuffer& buffer, int16_t tag, std::vector<int32_t>& out)
{
    if (!isListTag(tag))
        return false;
    readList(
        buffer, tag,
        [&](int16_t) {
            // An element that comes as a tag and not as a number is stored as 0, so the later ones
            // keep their positions.
            out.push_back(0);
            return false;
        },
        [&](double n) { out.push_back(zokr::ZoNumber::toInt32(n)); });
    return true;
}

// `kind` is both the tag written and the choice of element width, so the short array suits only
// values that fit 16 bits; every other kind gets 32-bit elements.
void RecordCodec::writeInts(ByteBuffer& buffer, const std::vector<int32_t>& values, int16_t kind)
{
    buffer.writeInt16(kind);
    CompatibleDataIO::writeCount(buffer, values.size());
    for (int32_t n : values) {
        if (kind == CompatibleDataIO::ID_SHORT_ARRAY)
            buffer.writeInt16(n);
        else
            buffer.writeInt32(n);
    }
}

Json RecordCodec::intsToJson(const std::vector<int32_t>& values)
{
    Json array = Json::array();
    for (int32_t n : values)
        array.push_back(n);
    return array;
}

std::vector<int32_t> RecordCodec::intsFromJson(const Json& json, const std::string& path)
{
    if (!json.is_array())
        fail(path, "needs an array of integers");
    std::vector<int32_t> values;
    // The index joins the path, so a bad third element of "zones" is reported as "zones[2]".
    for (size_t i = 0; i < json.size(); ++i)
        values.push_back(int32_t(integer(json[i], INT32_MIN, INT32_MAX, path + "[" + std::to_string(i) + "]")));
    return values;
}

Json RecordCodec::bytesToJson(const std::vector<uint8_t>& bytes)
{
    Json array = Json::array();
    for (uint8_t byte : bytes)
        array.push_back(int(byte));
    return array;
}

std::vector<uint8_t> RecordCodec::bytesFromJson(const Json& json, const std::string& path)
{
    if (!json.is_array())
        fail(path, "needs an array of bytes");
    std::vector<uint8_t> bytes;
    // The range check comes before the cast, so 256 fails where the cast alone would make it 0.
    for (size_t i = 0; i < json.size(); ++i)
        bytes.push_back(uint8_t(integer(json[i], 0, 255, path + "[" + std::to_string(i) + "]")));
    return bytes;
}

// Null, numbers, texts and lists map to plain JSON; bytes, maps and records are wrapped in an
// object whose single key tells valueFromJson what they are. Integer map keys become decimal text,
// because JSON keys are text.
Json RecordCodec::valueToJson(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return Json();
    case Value::Kind::Number:
        return doubleToJson(value.asNumber());
    case Value::Kind::Text:
        return Json(value.asText());
    case Value::Kind::Bytes:
        return Json{{"bytes", bytesToJson(value.asBytes())}};
    case Value::Kind::List: {
        Json array = Json::array();
        for (const Value& element : value.asList())
            array.push_back(valueToJson(element));
        return array;
    }
    case Value::Kind::IntMap: {
        Json entries = Json::object();
        for (const auto& [key, element] : value.asIntMap())
            entries[std::to_string(key)] = valueToJson(element);
        return Json{{"intMap", entries}};
    }
    case Value::Kind::TextMap: {
        Json entries = Json::object();
        for (const auto& [key, element] : value.asTextMap())
            entries[key] = valueToJson(element);
        return Json{{"textMap", entries}};
    }
    case Value::Kind::Record: {
        const RecordType* type = RecordTypes::byTag(value.asRecord().tag);
        // The class name is the key that valueFromJson looks up, so a record without a registered
        // class cannot be written.
        if (!type)
            throw EncodeError("record tag " + std::to_string(value.asRecord().tag) + " has no class");
        return Json{{type->name, type->toJson(value.asRecord().object.get())}};
    }
    }
    return Json();
}

Value RecordCodec::valueFromJson(const Json& json, const std::string& path)
{
    if (json.is_null())
        return Value();
    // Value has no boolean kind here: true becomes the number 1 and is written back as 1.
    if (json.is_boolean())
        return Value::number(json.get<bool>() ? 1 : 0);
    if (json.is_number())
        return Value::number(json.get<double>());
    if (json.is_string())
        return Value::text(json.get<std::string>());
    if (json.is_array()) {
        Value::List list;
        for (size_t i = 0; i < json.size(); ++i)
            list.push_back(valueFromJson(json[i], path + "[" + std::to_string(i) + "]"));
        return Value::list(std::move(list));
    }
    // What remains is an object. The size check also keeps begin() below from being used on an
    // empty one.
    if (json.size() != 1)
        fail(path, "needs one key: bytes, intMap, textMap or a record class");
    const std::string& key = json.begin().key();
    const Json& body = json.begin().value();
    const std::string inner = path + "." + key;
    if (key == "bytes")
        return Value::bytes(bytesFromJson(body, inner));
    if (key == "intMap" || key == "textMap") {
        if (!body.is_object())
            fail(inner, "needs an object of entries");
        Value::IntMap intMap;
        Value::TextMap textMap;
        for (auto it = body.begin(); it != body.end(); ++it) {
            const std::string entryPath = inner + "[" + it.key() + "]";
            if (key == "intMap")
                intMap.set(intKey(it.key(), entryPath), valueFromJson(it.value(), entryPath));
            else
                textMap.set(it.key(), valueFromJson(it.value(), entryPath));
        }
        return key == "intMap" ? Value::intMap(std::move(intMap)) : Value::textMap(std::move(textMap));
    }
    // Any key other than the three reserved words is taken as a class name.
    const RecordType* type = RecordTypes::byName(key);
    if (!type)
        fail(inner, "is not a record class");
    // The shared pointer owns the record while it is being filled, so it is released if fromJson
    // throws.
    std::shared_ptr<void> record = type->create();
    type->fromJson(record.get(), body, inner);
    return Value::record(type->tag, std::move(record));
}

} // namespace tav
