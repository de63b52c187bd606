// What each wire word does, and the record-level operations built from a record's declaration:
// `read` (the format), `write` (the game's writer), `encode` (the reader layout, for the settings
// compiler and the stand-in server) and the JSON form of data/. A record's .cpp includes this file
// and says TAV_RECORD_CODEC(Name).
#pragma once

#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/RecordTypes.h"
#include "zokr/util/ZoNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace tav {

using Json = nlohmann::ordered_json;

// Each template walks the record's declared fields with a visitor from `detail`, and the visitor
// hands every field to `wire::Ops<W>` for its wire word W. The order in which visitFields names
// the fields is therefore the order of the bytes, the same for read, write and encode, so moving a
// field in a declaration changes the format.
struct RecordCodec {
    template <class X> static void read(X& record, ByteBuffer& buffer);
    template <class X> static void write(const X& record, ByteBuffer& buffer);
    template <class X> static void encode(const X& record, ByteBuffer& buffer);
    // Every field, in wire order; reals that are not set become null.
    template <class X> static Json toJson(const X& record);
    // Fields missing from the object become 0, "", false or absent; an unknown field is an error.
    template <class X> static void fromJson(X& record, const Json& json, const std::string& path);

    // The JSON form of a value of free type: null, a number, a text, an array for a list, and
    // {"bytes": [...]}, {"intMap": {...}}, {"textMap": {...}} or {"ClassName": {...}}.
    static Json valueToJson(const Value& value);
    static Value valueFromJson(const Json& json, const std::string& path);

    // Helpers of the word operations below.
    [[noreturn]] static void fail(const std::string& path, const std::string& what);
    static int64_t integer(const Json& json, int64_t min, int64_t max, const std::string& path);
    static double real(const Json& json, const std::string& path);
    static const std::string& text(const Json& json, const std::string& path);
    static int32_t intKey(const std::string& key, const std::string& path);
    static Json floatToJson(float value);
    static Json doubleToJson(double value);
    // The tags that readList can take. It treats whatever is not tag 1, 2 or 3 as floats, so a
    // caller has to ask here first.
    static bool isListTag(int16_t tag) { return tag == 1 || tag == 2 || tag == 3 || tag == 5; }

    // Reads one tagged value: `body(tag)` reads the body of the tags it wants and returns true;
    // any other value is read and dropped.
    template <class Body>
    static void readTagged(ByteBuffer& buffer, Body&& body)
    {
        // Held until the body has been read, so the readTagged calls made by records and lists
        // inside this value run within its scope.
        CompatibleDataIO::Nesting nesting(buffer);
        const int16_t tag = buffer.readInt16();
        // A body that returns false must not have read anything past the tag: readBody then starts
        // at the first byte of the body and consumes it whole. That leaves the buffer at the next
        // field even when the value has an unexpected type.
        if (!body(tag))
            CompatibleDataIO::readBody(buffer, tag);
    }

    // The body of a list of tag 1, 2, 3 or 5: `onTagged(tag)` for each tagged element of tag 1 (as
    // in readTagged), `onNumber(n)` for each element of the number tags.
    template <class OnTagged, class OnNumber>
    static void readList(ByteBuffer& buffer, int16_t tag, OnTagged&& onTagged, OnNumber&& onNumber)
    {
        // Only tag 1 has a tag in front of each element. The number tags name one element type for
        // the whole list, so the elements follow the count directly.
        if (tag == CompatibleDataIO::ID_OBJECT_ARRAY) {
            // The second argument is the least number of bytes an element can take: here the 2
            // bytes of its tag, since a null has nothing after it.
            const uint32_t count = CompatibleDataIO::readCount(buffer, 2);
            for (uint32_t i = 0; i < count; ++i)
                readTagged(buffer, onTagged);
            return;
        }
        // A short takes 2 bytes; an int or a float takes 4.
        const uint32_t count = CompatibleDataIO::readCount(buffer, tag == CompatibleDataIO::ID_SHORT_ARRAY ? 2 : 4);
        // A double holds every int32, int16 and float exactly, so one callback serves the three
        // number tags without loss.
        for (uint32_t i = 0; i < count; ++i) {
            if (tag == CompatibleDataIO::ID_INT_ARRAY)
                onNumber(double(buffer.readInt32()));
            else if (tag == CompatibleDataIO::ID_SHORT_ARRAY)
                onNumber(double(buffer.readInt16()));
            else
                onNumber(double(buffer.readFloat()));
        }
    }

    // A list of numbers of any list tag, each cut to int32; elements that are not numbers read as 0.
    static bool readInts(ByteBuffer& buffer, int16_t tag, std::vector<int32_t>& out);
    static void writeInts(ByteBuffer& buffer, const std::vector<int32_t>& values, int16_t kind);
    static Json intsToJson(const std::vector<int32_t>& values);
    static Json bytesToJson(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> bytesFromJson(const Json& json, const std::string& path);
    static std::vector<int32_t> intsFromJson(const Json& json, const std::string& path);
};

namespace wire {

// Declared without a body, so a wire word that has no specialisation below fails to compile as
// soon as a record uses it.
template <class W> struct Ops;

// Scalars read, write and encode alike.
template <class T>
struct ScalarOps {
    static constexpr int64_t min = std::numeric_limits<T>::min();
    static constexpr int64_t max = std::numeric_limits<T>::max();
    static Json toJson(const T& value) { return Json(int64_t(value)); }
    static void fromJson(const Json& json, T& value, const std::string& path)
    {
        // The cast would cut a wider number, so it depends on the limits passed to `integer`: -128
        // to 127 for I8, -32768 to 32767 for I16.
        value = static_cast<T>(RecordCodec::integer(json, min, max, path));
    }
};

template <> struct Ops<I8> : ScalarOps<int8_t> {
    static void read(ByteBuffer& b, int8_t& v) { v = b.readInt8(); }
    static void write(ByteBuffer& b, int8_t v) { b.writeInt8(v); }
    static void encode(ByteBuffer& b, int8_t v) { b.writeInt8(v); }
};

template <> struct Ops<I16> : ScalarOps<int16_t> {
    static void read(ByteBuffer& b, int16_t& v) { v = b.readInt16(); }
    static void write(ByteBuffer& b, int16_t v) { b.writeInt16(v); }
    static void encode(ByteBuffer& b, int16_t v) { b.writeInt16(v); }
};

template <> struct Ops<I32> : ScalarOps<int32_t> {
    static void read(ByteBuffer& b, int32_t& v) { v = b.readInt32(); }
    static void write(ByteBuffer& b, int32_t v) { b.writeInt32(v); }
    static void encode(ByteBuffer& b, int32_t v) { b.writeInt32(v); }
};

template <> struct Ops<F32> {
    static void read(ByteBuffer& b, float& v) { v = b.readFloat(); }
    static void write(ByteBuffer& b, float v) { b.writeFloat(v); }
    static void encode(ByteBuffer& b, float v) { b.writeFloat(v); }
    static Json toJson(float v) { return RecordCodec::floatToJson(v); }
    static void fromJson(const Json& json, float& v, const std::string& path)
    {
        // JSON reals arrive as double and have to be narrowed to the 32 bits the wire carries;
        // 0.1, for example, becomes the nearest float.
        v = CompatibleDataIO::toFloat32(RecordCodec::real(json, path));
    }
};

template <> struct Ops<F64> {
    static void read(ByteBuffer& b, double& v) { v = b.readDouble(); }
    static void write(ByteBuffer& b, double v) { b.writeDouble(v); }
    static void encode(ByteBuffer& b, double v) { b.writeDouble(v); }
    static Json toJson(double v) { return RecordCodec::doubleToJson(v); }
    static void fromJson(const Json& json, double& v, const std::string& path) { v = RecordCodec::real(json, path); }
};

template <> struct Ops<Bool> {
    static void read(ByteBuffer& b, bool& v) { v = b.readBoolean(); }
    static void write(ByteBuffer& b, bool v) { b.writeBoolean(v); }
    static void encode(ByteBuffer& b, bool v) { b.writeBoolean(v); }
    static Json toJson(bool v) { return Json(v); }
    static void fromJson(const Json& json, bool& v, const std::string& path)
    {
        // No conversion from other JSON types: 0, 1, "true" and null are all refused. `fail` does
        // not return, so the `get` below sees a boolean.
        if (!json.is_boolean())
            RecordCodec::fail(path, "needs true or false");
        v = json.get<bool>();
    }
};

template <> struct Ops<Text> {
    static void read(ByteBuffer& b, std::string& v) { v = b.readUTF(); }
    static void write(ByteBuffer& b, const std::string& v) { b.writeUTF(v); }
    static void encode(ByteBuffer& b, const std::string& v) { b.writeUTF(v); }
    static Json toJson(const std::string& v) { return Json(v); }
    static void fromJson(const Json& json, std::string& v, const std::string& path) { v = RecordCodec::text(json, path); }
};

// Writes a record (or 00 00 for none) under its own tag, by the game's writer or in reader layout.
template <class X>
void writeTaggedRecord(ByteBuffer& b, const std::shared_ptr<X>& record, bool readerLayout)
{
    if (!record) {
        b.writeInt16(CompatibleDataIO::ID_NULL);
        return;
    }
    // The record's own write and encode put out its fields alone, so the tag has to go first here.
    // Both layouts use the same tag and differ in what the record writes for its fields.
    b.writeInt16(X::TAG);
    if (readerLayout)
        record->encode(b);
    else
        record->write(b);
}

// Reads the body of a record of class X when `tag` is X's.
template <class X>
bool readRecordIf(ByteBuffer& b, int16_t tag, std::shared_ptr<X>& out)
{
    // Leaves before touching the buffer, which is what readTagged needs to drop the body of
    // another class itself.
    if (tag != X::TAG)
        return false;
    // The new record is filled before `out` is assigned, so an exception in the middle of the body
    // does not leave a half-read record in the caller's field.
    auto record = std::make_shared<X>();
    record->read(b);
    out = std::move(record);
    return true;
}

template <class X> struct Ops<Rec<X>> {
    static void read(ByteBuffer& b, std::shared_ptr<X>& v)
    {
        // Cleared first, so a null tag or a record of another class leaves the field absent
        // instead of keeping what it held before.
        v = nullptr;
        RecordCodec::readTagged(b, [&](int16_t tag) { return readRecordIf(b, tag, v); });
    }
    static void write(ByteBuffer& b, const std::shared_ptr<X>& v) { writeTaggedRecord(b, v, false); }
    static void encode(ByteBuffer& b, const std::shared_ptr<X>& v) { writeTaggedRecord(b, v, true); }
    static Json toJson(const std::shared_ptr<X>& v) { return v ? v->toJson() : Json(); }
    static void fromJson(const Json& json, std::shared_ptr<X>& v, const std::string& path)
    {
        // A JSON null means an absent record, the counterpart of toJson. An object, even an empty
        // one, creates a record, whose missing fields are then set to their defaults.
        v = nullptr;
        if (json.is_null())
            return;
        v = std::make_shared<X>();
        v->fromJson(json, path);
    }
};

template <> struct Ops<Any> {
    // Unlike the typed words, this one has no tag to insist on: whatever value comes is kept,
    // along with its type.
    static void read(ByteBuffer& b, Value& v) { v = CompatibleDataIO::read(b); }
    static void write(ByteBuffer& b, const Value& v) { CompatibleDataIO::write(b, v); }
    static void encode(ByteBuffer& b, const Value& v) { CompatibleDataIO::encode(b, v); }
    static Json toJson(const Value& v) { return RecordCodec::valueToJson(v); }
    static void fromJson(const Json& json, Value& v, const std::string& path) { v = RecordCodec::valueFromJson(json, path); }
};

template <> struct Ops<Bytes> {
    using Type = Bytes::Type;
    static void read(ByteBuffer& b, Type& v)
    {
        // Absent and empty are different states: absent goes out as the null tag alone, empty as
        // the byte array tag with length 0. A value of another type reads as absent.
        v.reset();
        RecordCodec::readTagged(b, [&](int16_t tag) {
            if (tag != CompatibleDataIO::ID_ByteArray)
                return false;
            const uint32_t length = b.readUint32();
            v = b.readBytes(length);
            return true;
        });
    }
    static void write(ByteBuffer& b, const Type& v)
    {
        if (!v) {
            b.writeInt16(CompatibleDataIO::ID_NULL);
            return;
        }
        b.writeInt16(CompatibleDataIO::ID_ByteArray);
        b.writeInt32(static_cast<int32_t>(v->size()));
        b.writeBytes(*v);
    }
    // Bytes hold no nested values, so the two layouts are the same.
    static void encode(ByteBuffer& b, const Type& v) { write(b, v); }
    static Json toJson(const Type& v) { return v ? RecordCodec::bytesToJson(*v) : Json(); }
    static void fromJson(const Json& json, Type& v, const std::string& path)
    {
        v.reset();
        if (!json.is_null())
            v = RecordCodec::bytesFromJson(json, path);
    }
};

// Ints and Shorts: numbers of any list tag; written as tag 2 or tag 3.
template <int16_t Kind>
struct NumberListOps {
    using Type = std::optional<std::vector<int32_t>>;
    static void read(ByteBuffer& b, Type& v)
    {
        v.reset();
        RecordCodec::readTagged(b, [&](int16_t tag) {
            // Collected in a local list so that `v` stays absent if the tag is not a list or the
            // read throws.
            std::vector<int32_t> out;
            if (!RecordCodec::readInts(b, tag, out))
                return false;
            v = std::move(out);
            return true;
        });
    }
    static void write(ByteBuffer& b, const Type& v)
    {
        if (!v)
            b.writeInt16(CompatibleDataIO::ID_NULL);
        else
            RecordCodec::writeInts(b, *v, Kind);
    }
    static void encode(ByteBuffer& b, const Type& v)
    {
        // Values that do not fit 16 bits go as tag 2 so that they read back as they are.
        bool narrow = Kind == CompatibleDataIO::ID_SHORT_ARRAY;
        // For Ints `narrow` starts false, so the loop is skipped and tag 2 is used. For Shorts one
        // value out of range widens the whole list: {1, 2} goes as tag 3, {1, 40000} as tag 2. An
        // empty Shorts list stays tag 3.
        if (v && narrow)
            for (int32_t n : *v)
                narrow = narrow && n >= -32768 && n <= 32767;
        if (!v)
            b.writeInt16(CompatibleDataIO::ID_NULL);
        else
            RecordCodec::writeInts(b, *v, narrow ? CompatibleDataIO::ID_SHORT_ARRAY : CompatibleDataIO::ID_INT_ARRAY);
    }
    static Json toJson(const Type& v) { return v ? RecordCodec::intsToJson(*v) : Json(); }
    static void fromJson(const Json& json, Type& v, const std::string& path)
    {
        v.reset();
        if (!json.is_null())
            v = RecordCodec::intsFromJson(json, path);
    }
};

template <> struct Ops<Ints> : NumberListOps<CompatibleDataIO::ID_INT_ARRAY> {};
template <> struct Ops<Shorts> : NumberListOps<CompatibleDataIO::ID_SHORT_ARRAY> {};

// The shared shape of list words: absent or a list read from any list tag, each element by
// `Element`, which says how an element reads from a tagged value (`fromTag`), from a number
// (`fromNumber`), how it is written and how it looks in JSON.
template <class Element>
struct ListOps {
    using Item = typename Element::Item;
    using Type = std::optional<std::vector<Item>>;

    static void read(ByteBuffer& b, Type& v)
    {
        // `v` is set again only once the whole list has been read, so it is either absent or
        // complete.
        v.reset();
        RecordCodec::readTagged(b, [&](int16_t tag) {
            if (!RecordCodec::isListTag(tag))
                return false;
            std::vector<Item> out;
            // A number tag is accepted for every list word. A Texts field sent as three ints reads
            // as three empty texts, while an AnyList keeps the three numbers.
            RecordCodec::readList(
                b, tag,
                [&](int16_t elementTag) {
                    // The element is added before its tag is looked at, so one of an unwanted type
                    // keeps its place as a default item. A Texts list of "a", a number and "b"
                    // reads as "a", "", "b", and later indexes do not shift.
                    out.emplace_back();
                    return Element::fromTag(b, elementTag, out.back());
                },
                [&](double n) { out.push_back(Element::fromNumber(n)); });
            v = std::move(out);
            return true;
        });
    }
    static void write(ByteBuffer& b, const Type& v) { put(b, v, false); }
    static void encode(ByteBuffer& b, const Type& v) { put(b, v, true); }
    static Json toJson(const Type& v)
    {
        // null stands for an absent list and [] for an empty one; fromJson keeps the same
        // distinction.
        if (!v)
            return Json();
        Json array = Json::array();
        for (const Item& item : *v)
            array.push_back(Element::toJson(item));
        return array;
    }
    static void fromJson(const Json& json, Type& v, const std::string& path)
    {
        v.reset();
        if (json.is_null())
            return;
        if (!json.is_array())
            RecordCodec::fail(path, "needs an array or null");
        // Sized up front, so each element is default-made and then filled in place. The index is
        // added to the path, so a message about the third element points at "[2]".
        std::vector<Item> out(json.size());
        for (size_t i = 0; i < json.size(); ++i)
            Element::fromJson(json[i], out[i], path + "[" + std::to_string(i) + "]");
        v = std::move(out);
    }

private:
    // Always tag 1. The game's writer leaves the element tags out when element 0 is a record.
    static void put(ByteBuffer& b, const Type& v, bool readerLayout)
    {
        if (!v) {
            b.writeInt16(CompatibleDataIO::ID_NULL);
            return;
        }
        // Whether element tags are left out depends on element 0 alone, and `empty` must be tested
        // before `front`. Two records go out as tag 1, count, body, body when bare, and as tag 1,
        // count, tag, body, tag, body in reader layout. readList expects a tag in front of each
        // element, so encode does not go bare.
        const bool bare = !readerLayout && !v->empty() && Element::isRecord(v->front());
        // Every element is checked before the first byte is written, so a list that cannot be
        // expressed is refused before its tag and count go out.
        for (const Item& item : *v)
            Element::check(item, bare, readerLayout);
        b.writeInt16(CompatibleDataIO::ID_OBJECT_ARRAY);
        CompatibleDataIO::writeCount(b, v->size());
        for (const Item& item : *v)
            Element::put(b, item, bare, readerLayout);
    }
};

struct TextElement {
    using Item = std::string;
    static bool fromTag(ByteBuffer& b, int16_t tag, Item& out)
    {
        // Other types are not turned into text: the element stays the empty string that ListOps
        // added, and readTagged drops the body.
        if (tag != CompatibleDataIO::ID_String)
            return false;
        out = b.readUTF();
        return true;
    }
    static Item fromNumber(double) { return {}; }
    // Text cannot lead a bare list, so both layouts give each element its tag and come out the
    // same.
    static bool isRecord(const Item&) { return false; }
    static void check(const Item&, bool, bool) {}
    static void put(ByteBuffer& b, const Item& item, bool, bool)
    {
        b.writeInt16(CompatibleDataIO::ID_String);
        b.writeUTF(item);
    }
    static Json toJson(const Item& item) { return Json(item); }
    static void fromJson(const Json& json, Item& out, const std::string& path) { out = RecordCodec::text(json, path); }
};

struct IntsElement {
    using Item = std::vector<int32_t>;
    static bool fromTag(ByteBuffer& b, int16_t tag, Item& out) { return RecordCodec::readInts(b, tag, out); }
    static Item fromNumber(double) { return {}; }
    static bool isRecord(const Item&) { return false; }
    // A list has no tag of its own, so the game's writer could not write it inside a list.
    static void check(const Item&, bool, bool readerLayout)
    {
        // Called once per element, so an empty list of lists can still be written while one with
        // any element is refused. The same goes for the entries of a TextIntsTable, whose write
        // also calls this check.
        if (!readerLayout)
            throw EncodeError("a list of lists cannot be written: a list element has no tag of its own");
    }
    static void put(ByteBuffer& b, const Item& item, bool, bool)
    {
        // Reached by encode alone, since check has already thrown for the game's writer. The
        // list's own tag does the work of an element tag when it is read back.
        RecordCodec::writeInts(b, item, CompatibleDataIO::ID_INT_ARRAY);
    }
    static Json toJson(const Item& item) { return RecordCodec::intsToJson(item); }
    static void fromJson(const Json& json, Item& out, const std::string& path) { out = RecordCodec::intsFromJson(json, path); }
};

struct AnyElement {
    using Item = Value;
    static bool fromTag(ByteBuffer& b, int16_t tag, Item& out)
    {
        // Takes every tag, null included, so nothing is dropped and each element keeps its own
        // type.
        out = CompatibleDataIO::readBody(b, tag);
        return true;
    }
    static Item fromNumber(double n) { return Value::number(n); }
    static bool isRecord(const Item& item) { return item.isRecord(); }
    static void check(const Item& item, bool bare, bool readerLayout)
    {
        // In a bare list no tag is written, so an element that is not a record would have nothing
        // to mark it as different from its neighbours.
        if (bare && !item.isRecord())
            throw EncodeError("a list led by a record holds a non-record: " + item.toString());
        // A negative class ID means that there is no tag to put in front of the element. The
        // reader layout does not need this test, as it goes through CompatibleDataIO::encode.
        if (!bare && !readerLayout && CompatibleDataIO::getClassID(item) < 0)
            throw EncodeError("a list element has no tag of its own: " + item.toString());
    }
    static void put(ByteBuffer& b, const Item& item, bool bare, bool readerLayout)
    {
        // Both functions write the tag along with the body, so a tagged element is finished here.
        if (!bare) {
            (readerLayout ? CompatibleDataIO::encode : CompatibleDataIO::write)(b, item, -1);
            return;
        }
        // A bare element is the record's fields alone. The object is held without its static type,
        // so its tag is used to find the matching class's write function; tag and object must
        // therefore belong together.
        const RecordType* type = RecordTypes::byTag(item.asRecord().tag);
        if (!type)
            throw EncodeError("record tag " + std::to_string(item.asRecord().tag) + " has no class");
        type->write(item.asRecord().object.get(), b);
    }
    static Json toJson(const Item& item) { return RecordCodec::valueToJson(item); }
    static void fromJson(const Json& json, Item& out, const std::string& path) { out = RecordCodec::valueFromJson(json, path); }
};

template <class X>
struct RecElement {
    using Item = std::shared_ptr<X>;
    static bool fromTag(ByteBuffer& b, int16_t tag, Item& out) { return readRecordIf(b, tag, out); }
    static Item fromNumber(double) { return nullptr; }
    // An absent element 0 makes the list go out with tags. {none, record} can therefore be
    // written, while {record, none} is refused by check.
    static bool isRecord(const Item& item) { return item != nullptr; }
    static void check(const Item& item, bool bare, bool)
    {
        // An absent element is expressed by the null tag, and a bare list has no room for it.
        if (bare && !item)
            throw EncodeError(std::string("a list led by a record holds an absent element, in a list of ") + X::NAME);
    }
    static void put(ByteBuffer& b, const Item& item, bool bare, bool readerLayout)
    {
        if (bare)
            item->write(b);
        else
            writeTaggedRecord(b, item, readerLayout);
    }
    static Json toJson(const Item& item) { return item ? item->toJson() : Json(); }
    static void fromJson(const Json& json, Item& out, const std::string& path) { Ops<Rec<X>>::fromJson(json, out, path); }
};

template <class X>
struct PlainElement {
    using Item = X;
    static bool fromTag(ByteBuffer& b, int16_t tag, Item& out)
    {
        // An element of another class stays the default X made by ListOps, because this word has
        // no absent state.
        if (tag != X::TAG)
            return false;
        out.read(b);
        return true;
    }
    static Item fromNumber(double) { return {}; }
    // Elements held by value are all present, so the game's writer leaves out the tags of every
    // such list that is not empty.
    static bool isRecord(const Item&) { return true; }
    static void check(const Item&, bool, bool) {}
    static void put(ByteBuffer& b, const Item& item, bool bare, bool readerLayout)
    {
        if (!bare)
            b.writeInt16(X::TAG);
        if (readerLayout)
            item.encode(b);
        else
            item.write(b);
    }
    static Json toJson(const Item& item) { return item.toJson(); }
    static void fromJson(const Json& json, Item& out, const std::string& path)
    {
        // There is no absent element to turn a null into, unlike in RecElement, so it is refused
        // with the class name in the message.
        if (json.is_null())
            RecordCodec::fail(path, std::string("needs a ") + X::NAME);
        out.fromJson(json, path);
    }
};

template <> struct Ops<Texts> : ListOps<TextElement> {};
template <> struct Ops<IntLists> : ListOps<IntsElement> {};
template <> struct Ops<AnyList> : ListOps<AnyElement> {
    // A list read from a number tag holds numbers, which go back under the number tag that fits.
    static void encode(ByteBuffer& b, const Type& v)
    {
        // This hides ListOps::encode, and the visitors call Ops<W>::encode, so the reader layout
        // of an AnyList comes from CompatibleDataIO. `write` is still the one in ListOps.
        if (v)
            CompatibleDataIO::encode(b, Value::list(*v));
        else
            b.writeInt16(CompatibleDataIO::ID_NULL);
    }
};
template <class X> struct Ops<RecList<X>> : ListOps<RecElement<X>> {};
template <class X> struct Ops<PlainList<X>> : ListOps<PlainElement<X>> {};

// Inline tables: the body of tag 7 or 8 with no tag in front, as `read` takes them; the game's
// `write` puts the tag in front.
template <class Key, class Element>
struct TableOps {
    using Item = typename Element::Item;
    using Type = OrderedMap<Key, Item>;
    static constexpr bool intKeys = std::is_same_v<Key, int32_t>;

    static void read(ByteBuffer& b, Type& v)
    {
        // A table has no absent state: it is emptied here and stays empty when the count is 0.
        v.clear();
        // The least size of an entry: an int key of 4 bytes and a value tag of 2 make 6; with a
        // text key it is 4, of which 2 are the value's tag.
        const uint32_t count = CompatibleDataIO::readCount(b, intKeys ? 6 : 4);
        for (uint32_t i = 0; i < count; ++i) {
            Key key;
            if constexpr (intKeys)
                key = b.readInt32();
            else
                key = b.readUTF();
            // Made anew for each entry, so a value of an unwanted type leaves a default item under
            // its key and nothing carries over from the entry before.
            Item item{};
            RecordCodec::readTagged(b, [&](int16_t tag) { return Element::fromTag(b, tag, item); });
            v.set(std::move(key), std::move(item));
        }
    }
    static void write(ByteBuffer& b, const Type& v)
    {
        // Checked before the tag goes out. `bare` is false because table values keep their tags
        // even when the first one is a record.
        for (const auto& entry : v)
            Element::check(entry.second, false, false);
        b.writeInt16(intKeys ? CompatibleDataIO::ID_INTTABLE : CompatibleDataIO::ID_HASHMAP);
        put(b, v, false);
    }
    // No tag here, because read starts directly at the count.
    static void encode(ByteBuffer& b, const Type& v) { put(b, v, true); }
    static Json toJson(const Type& v)
    {
        Json object = Json::object();
        for (const auto& [key, item] : v) {
            // JSON object keys are texts, so key 42 becomes "42", and fromJson turns it back with
            // intKey.
            if constexpr (intKeys)
                object[std::to_string(key)] = Element::toJson(item);
            else
                object[key] = Element::toJson(item);
        }
        return object;
    }
    static void fromJson(const Json& json, Type& v, const std::string& path)
    {
        v.clear();
        // null gives an empty table, which toJson then shows as {} and not as null.
        if (json.is_null())
            return;
        if (!json.is_object())
            RecordCodec::fail(path, "needs an object of entries");
        for (auto it = json.begin(); it != json.end(); ++it) {
            // Names the entry by its key, so a bad value under key 42 is reported at "[42]" after
            // the table's path.
            const std::string entryPath = path + "[" + it.key() + "]";
            Item item{};
            Element::fromJson(it.value(), item, entryPath);
            if constexpr (intKeys)
                v.set(RecordCodec::intKey(it.key(), entryPath), std::move(item));
            else
                v.set(it.key(), std::move(item));
        }
    }

private:
    static void put(ByteBuffer& b, const Type& v, bool readerLayout)
    {
        // The count and the entries follow the map's own order, the same in both layouts; the
        // values are what can differ.
        CompatibleDataIO::writeCount(b, v.size());
        for (const auto& [key, item] : v) {
            if constexpr (intKeys)
                b.writeInt32(key);
            else
                b.writeUTF(key);
            Element::put(b, item, false, readerLayout);
        }
    }
};

template <class X> struct Ops<IntTable<X>> : TableOps<int32_t, RecElement<X>> {};
template <> struct Ops<AnyIntTable> : TableOps<int32_t, AnyElement> {};
template <> struct Ops<TextTable> : TableOps<std::string, TextElement> {};
template <> struct Ops<TextIntsTable> : TableOps<std::string, IntsElement> {};

} // namespace wire

namespace detail {

// A record's visitFields calls `field` with the wire word given explicitly and the member type
// deduced. The name plays no part in the binary forms, so renaming a field changes the JSON but
// not the bytes.
struct ReadVisitor {
    ByteBuffer& buffer;
    template <class W, class T> void field(const char*, T& value) { wire::Ops<W>::read(buffer, value); }
};

struct WriteVisitor {
    ByteBuffer& buffer;
    template <class W, class T> void field(const char*, const T& value) { wire::Ops<W>::write(buffer, value); }
};

struct EncodeVisitor {
    ByteBuffer& buffer;
    template <class W, class T> void field(const char*, const T& value) { wire::Ops<W>::encode(buffer, value); }
};

struct ToJsonVisitor {
    Json& object;
    // ordered_json keeps keys in the order they are added, which puts the fields in wire order.
    template <class W, class T> void field(const char* name, const T& value) { object[name] = wire::Ops<W>::toJson(value); }
};

struct FromJsonVisitor {
    const Json& object;
    const std::string& path;
    size_t used = 0;
    template <class W, class T> void field(const char* name, T& value)
    {
        const auto it = object.find(name);
        if (it == object.end()) {
            // A missing field is reset, not left alone, so the result depends on the JSON and not
            // on what the record held before.
            value = T{};
            return;
        }
        // Counts the fields found in the object, which lets RecordCodec::fromJson notice unknown
        // keys without comparing names.
        ++used;
        wire::Ops<W>::fromJson(*it, value, path + "." + name);
    }
};

// Collects the declared names; it is needed only once the count in fromJson does not match.
struct FieldNames {
    std::vector<std::string> names;
    template <class W, class T> void field(const char* name, const T&) { names.emplace_back(name); }
};

} // namespace detail

template <class X> void RecordCodec::read(X& record, ByteBuffer& buffer)
{
    detail::ReadVisitor visitor{buffer};
    record.visitFields(visitor);
}

template <class X> void RecordCodec::write(const X& record, ByteBuffer& buffer)
{
    // Must exist before the first field is written. A field that cannot be written throws
    // EncodeError, which skips commit and leaves the bytes of the earlier fields to the rollback.
    ByteBuffer::Rollback rollback(buffer);
    detail::WriteVisitor visitor{buffer};
    record.visitFields(visitor);
    rollback.commit();
}

template <class X> void RecordCodec::encode(const X& record, ByteBuffer& buffer)
{
    // The same guard as in write: commit comes after the last field, so a throw on the way does
    // not reach it.
    ByteBuffer::Rollback rollback(buffer);
    detail::EncodeVisitor visitor{buffer};
    record.visitFields(visitor);
    rollback.commit();
}

template <class X> Json RecordCodec::toJson(const X& record)
{
    Json object = Json::object();
    detail::ToJsonVisitor visitor{object};
    record.visitFields(visitor);
    return object;
}

template <class X> void RecordCodec::fromJson(X& record, const Json& json, const std::string& path)
{
    if (!json.is_object())
        fail(path, std::string("needs an object of ") + X::NAME + " fields");
    detail::FromJsonVisitor visitor{json, path};
    record.visitFields(visitor);
    // Each key of the object was matched by a field when the counts agree. With three keys, all
    // declared, `used` is 3 and the work ends here; with one misspelt it is 2, and the search
    // below finds which. Declared fields missing from the object do not affect the test.
    if (visitor.used == json.size())
        return;
    detail::FieldNames known;
    record.visitFields(known);
    // Stops at the first unknown key in the order of the object, and the path in the message ends
    // with that key.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(known.names.begin(), known.names.end(), it.key()) == known.names.end())
            fail(path + "." + it.key(), std::string("is not a field of ") + X::NAME);
}

} // namespace tav

// These are ordinary, non-inline definitions, so each record's macro belongs in one .cpp; using it
// in two would define the functions twice at link time. Name is pasted onto ID_, so it has to be
// the plain class name, without a namespace.
#define TAV_RECORD_CODEC(Name)                                                                                         \
    static_assert(Name::TAG == ::tav::CompatibleDataIO::ID_##Name, "the record's tag is not the one of its class");      \
    void Name::read(::tav::ByteBuffer& buffer) { ::tav::RecordCodec::read(*this, buffer); }                            \
    void Name::write(::tav::ByteBuffer& buffer) const { ::tav::RecordCodec::write(*this, buffer); }                    \
    void Name::encode(::tav::ByteBuffer& buffer) const { ::tav::RecordCodec::encode(*this, buffer); }                  \
    ::tav::Json Name::toJson() const { return ::tav::RecordCodec::toJson(*this); }                                     \
    void Name::fromJson(const ::tav::Json& json, const std::string& path) { ::tav::RecordCodec::fromJson(*this, json, path); }
