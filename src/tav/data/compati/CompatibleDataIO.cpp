/*
 * Turns Value trees into tagged bytes and back. Both write and encode go through writeValue, which
 * settles on a tag, checks the value against it and recurses into lists and maps; the Layout
 * handed down decides how lists of records are laid out and whether untagged lists and maps are
 * accepted. In the other direction, read takes a tag and readBody decodes what follows, calling
 * read again for nested values. Record bodies are delegated to the RecordTypes entry for their
 * tag. The log sink is the only state kept here; the nesting depth lives in the buffer.
 */
#include "tav/data/compati/CompatibleDataIO.h"

#include "tav/data/compati/RecordTypes.h"
#include "zokr/util/ZoNumber.h"

#include <cmath>
#include <iostream>

namespace tav {

namespace {

// The function-local static is built on first use, so logging works even during static
// initialisation. Setting and resetting the sink assign through the returned reference.
std::function<void(const std::string&)>& logSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}

// Writer may leave out the element tags of a list led by a record; Reader keeps a tag on every
// element, as readBody expects.
enum class Layout { Writer, Reader };

void writeValue(ByteBuffer& buffer, const Value& value, int kind, Layout layout);

const Value::List& requireList(const Value& value, int kind)
{
    if (!value.isList())
        throw EncodeError("kind " + std::to_string(kind) + " needs a list, not " + value.toString());
    return value.asList();
}

// A list element or map value is always written with its own tag; one that has none (a number, a
// list, a map) cannot be, and is refused before anything is written rather than left out.
void requireTagged(const Value& element, Layout layout)
{
    // Nested lists and maps pass here because writeValue will find them a tag through fittingKind,
    // which it consults only in the reader layout.
    if (layout == Layout::Reader && (element.isList() || element.isIntMap() || element.isTextMap()))
        return;
    if (CompatibleDataIO::getClassID(element) < 0)
        throw EncodeError("a list element or map value has no tag of its own: " + element.toString());
}

// Writes the body without its tag, which writeValue has already written or a bare list leaves out.
// The layout picks the type's write or encode function.
void writeRecordBody(ByteBuffer& buffer, const Value& record, Layout layout)
{
    const RecordType* type = RecordTypes::byTag(record.asRecord().tag);
    if (!type)
        throw EncodeError("record tag " + std::to_string(record.asRecord().tag) + " has no class");
    (layout == Layout::Writer ? type->write : type->encode)(record.asRecord().object.get(), buffer);
}

void writeObjectArray(ByteBuffer& buffer, const Value::List& list, Layout layout)
{
    // The game's writer leaves the element tags out when element 0 is a record.
    const bool bare = layout == Layout::Writer && !list.empty() && CompatibleDataIO::getClassID(list[0]) >= 10;
    // The elements are checked before the count goes out. A null element passes the tag check,
    // since its tag is 0, but not the check of a bare list.
    for (const Value& element : list) {
        if (bare && !element.isRecord())
            throw EncodeError("a list led by a record holds a non-record: " + element.toString());
        if (!bare)
            requireTagged(element, layout);
    }
    CompatibleDataIO::writeCount(buffer, list.size());
    for (const Value& element : list) {
        if (bare)
            writeRecordBody(buffer, element, layout);
        else
            writeValue(buffer, element, -1, layout);
    }
}

void writeNumbers(ByteBuffer& buffer, const Value::List& list, int kind)
{
    for (const Value& element : list)
        if (!element.isNumber())
            throw EncodeError("kind " + std::to_string(kind) + " holds numbers only, not " + element.toString());
    CompatibleDataIO::writeCount(buffer, list.size());
    for (const Value& element : list) {
        const double number = element.asNumber();
        if (kind == CompatibleDataIO::ID_INT_ARRAY)
            buffer.writeInt32(zokr::ZoNumber::toInt32(number));
        else if (kind == CompatibleDataIO::ID_SHORT_ARRAY)
            buffer.writeInt16(zokr::ZoNumber::toInt32(number));
        else
            buffer.writeFloat(CompatibleDataIO::toFloat32(number));
    }
}

// Keys go out bare and values tagged, so key and value types need no further description: kind 7
// has int32 keys, kind 8 text keys.
template <class Map, class WriteKey>
void writeMap(ByteBuffer& buffer, const Map& map, Layout layout, WriteKey writeKey)
{
    for (const auto& entry : map)
        requireTagged(entry.second, layout);
    CompatibleDataIO::writeCount(buffer, map.size());
    for (const auto& [key, value] : map) {
        writeKey(key);
        writeValue(buffer, value, -1, layout);
    }
}

// The tag a list or map gets in the reader layout when its writer named none.
int fittingKind(const Value& value)
{
    if (value.isIntMap())
        return CompatibleDataIO::ID_INTTABLE;
    if (value.isTextMap())
        return CompatibleDataIO::ID_HASHMAP;
    if (!value.isList())
        return -1;
    const Value::List& list = value.asList();
    if (list.empty())
        return CompatibleDataIO::ID_OBJECT_ARRAY;
    // [1, 2] becomes an int array and [1, 2.5] a float array, while [1, "a"] stays an object
    // array. 2147483648 is one past the int32 range and so makes the list a float array, as does
    // NaN, which never equals its own truncation.
    bool allIntegers = true;
    for (const Value& element : list) {
        if (!element.isNumber())
            return CompatibleDataIO::ID_OBJECT_ARRAY;
        const double n = element.asNumber();
        allIntegers = allIntegers && n == std::trunc(n) && n >= -2147483648.0 && n <= 2147483647.0;
    }
    return allIntegers ? CompatibleDataIO::ID_INT_ARRAY : CompatibleDataIO::ID_FLOAT_ARRAY;
}

// The tag is settled in a fixed order: null, the named kind, the value's own tag, then in the
// reader layout the fitting one. Each case checks the value's type before writing the tag.
void writeValue(ByteBuffer& buffer, const Value& value, int kind, Layout layout)
{
    // Null wins over a named kind: a null passed with kind 2 is written as tag 0 alone instead of
    // failing the list check.
    if (value.isNull())
        kind = CompatibleDataIO::ID_NULL;
    if (kind < 0)
        kind = CompatibleDataIO::getClassID(value);
    if (kind < 0 && layout == Layout::Reader)
        kind = fittingKind(value);
    // A lone number ends here in both layouts, a list or map without a kind only in the writer
    // layout.
    if (kind < 0) {
        if (layout == Layout::Reader)
            throw EncodeError("a value without a tag of its own cannot be encoded: " + value.toString());
        CompatibleDataIO::log("not supported type: " + value.toString());
        return;
    }
    if (kind >= 10) {
        if (!value.isRecord())
            throw EncodeError("kind " + std::to_string(kind) + " needs a record, not " + value.toString());
        buffer.writeInt16(kind);
        writeRecordBody(buffer, value, layout);
        return;
    }
    switch (kind) {
    case CompatibleDataIO::ID_NULL:
        buffer.writeInt16(kind);
        return;
    case CompatibleDataIO::ID_OBJECT_ARRAY: {
        const Value::List& list = requireList(value, kind);
        buffer.writeInt16(kind);
        writeObjectArray(buffer, list, layout);
        return;
    }
    case CompatibleDataIO::ID_INT_ARRAY:
    case CompatibleDataIO::ID_SHORT_ARRAY:
    case CompatibleDataIO::ID_FLOAT_ARRAY: {
        const Value::List& list = requireList(value, kind);
        buffer.writeInt16(kind);
        writeNumbers(buffer, list, kind);
        return;
    }
    // The length is 32 bits wide, unlike the 16-bit counts of lists and maps, so MAX_COUNT does
    // not apply.
    case CompatibleDataIO::ID_ByteArray: {
        if (!value.isBytes())
            throw EncodeError("kind 4 needs a byte string, not " + value.toString());
        buffer.writeInt16(kind);
        buffer.writeInt32(static_cast<int32_t>(value.asBytes().size()));
        buffer.writeBytes(value.asBytes());
        return;
    }
    case CompatibleDataIO::ID_String:
        if (!value.isText())
            throw EncodeError("kind 6 needs a text, not " + value.toString());
        buffer.writeInt16(kind);
        buffer.writeUTF(value.asText());
        return;
    case CompatibleDataIO::ID_INTTABLE:
        if (!value.isIntMap())
            throw EncodeError("kind 7 needs an int-keyed map, not " + value.toString());
        buffer.writeInt16(kind);
        writeMap(buffer, value.asIntMap(), layout, [&](int32_t key) { buffer.writeInt32(key); });
        return;
    case CompatibleDataIO::ID_HASHMAP:
        if (!value.isTextMap())
            throw EncodeError("kind 8 needs a text-keyed map, not " + value.toString());
        buffer.writeInt16(kind);
        writeMap(buffer, value.asTextMap(), layout, [&](const std::string& key) { buffer.writeUTF(key); });
        return;
    // Of the kinds below 10, only 9 gets this far.
    default:
        throw EncodeError("kind " + std::to_string(kind) + " is not a tag of the format");
    }
}

} // namespace

CompatibleDataIO::Nesting::Nesting(ByteBuffer& buffer) : buffer_(buffer)
{
    // A constructor that throws never gets its destructor run, so the increment is undone by hand.
    // Level 64 is accepted and level 65 refused.
    if (++buffer_.depth > MAX_DEPTH) {
        --buffer_.depth;
        throw DecodeError("values nested deeper than " + std::to_string(MAX_DEPTH) + " at offset " +
                          std::to_string(buffer.position()));
    }
}

void CompatibleDataIO::write(ByteBuffer& buffer, const Value& value, int kind)
{
    // An element deep inside can fail after the outer tag and count are written. Commit is
    // therefore reached only once the whole value is out.
    ByteBuffer::Rollback rollback(buffer);
    writeValue(buffer, value, kind, Layout::Writer);
    rollback.commit();
}

void CompatibleDataIO::encode(ByteBuffer& buffer, const Value& value, int kind)
{
    ByteBuffer::Rollback rollback(buffer);
    writeValue(buffer, value, kind, Layout::Reader);
    rollback.commit();
}

Value CompatibleDataIO::read(ByteBuffer& buffer)
{
    // Held until readBody returns, so every nested read counts one level deeper.
    Nesting nesting(buffer);
    const int16_t tag = buffer.readInt16();
    return readBody(buffer, tag);
}

uint32_t CompatibleDataIO::readCount(ByteBuffer& buffer, size_t entryBytes)
{
    // Sign extension turns a negative count into a huge one: -1 becomes 4294967295, which fails
    // the size check below. The product is taken in 64 bits so that it cannot wrap.
    const auto count = static_cast<uint32_t>(static_cast<int32_t>(buffer.readInt16()));
    if (uint64_t(count) * entryBytes > buffer.remaining())
        throw EndOfDataError("end of data: " + std::to_string(count) + " entries cannot fit in the " +
                             std::to_string(buffer.remaining()) + " bytes left at offset " +
                             std::to_string(buffer.position()));
    return count;
}

void CompatibleDataIO::writeCount(ByteBuffer& buffer, size_t count)
{
    // The count travels as 16 bits; a longer list would be read back as another length.
    if (count > MAX_COUNT)
        throw EncodeError("a list or map of " + std::to_string(count) + " entries is longer than " +
                          std::to_string(MAX_COUNT));
    buffer.writeInt16(static_cast<int32_t>(count));
}

Value CompatibleDataIO::readBody(ByteBuffer& buffer, int16_t tag)
{
    switch (tag) {
    case ID_NULL:
        return Value();
    case ID_OBJECT_ARRAY: {
        // The smallest element is a null, which is just its two-byte tag.
        const uint32_t count = readCount(buffer, 2);
        Value::List list;
        for (uint32_t i = 0; i < count; ++i)
            list.push_back(read(buffer));
        return Value::list(std::move(list));
    }
    case ID_INT_ARRAY:
    case ID_SHORT_ARRAY:
    case ID_FLOAT_ARRAY: {
        const size_t width = tag == ID_SHORT_ARRAY ? 2 : 4;
        const uint32_t count = readCount(buffer, width);
        Value::List list;
        list.reserve(count); // the bytes are there: readCount checked them
        for (uint32_t i = 0; i < count; ++i) {
            const double n = tag == ID_INT_ARRAY     ? buffer.readInt32()
                             : tag == ID_SHORT_ARRAY ? buffer.readInt16()
                                                     : double(buffer.readFloat());
            list.push_back(Value::number(n));
        }
        return Value::list(std::move(list));
    }
    case ID_ByteArray: {
        const uint32_t length = buffer.readUint32();
        return Value::bytes(buffer.readBytes(length));
    }
    case ID_String:
        return Value::text(buffer.readUTF());
    case ID_INTTABLE: {
        // Six bytes at least: a four-byte key and a two-byte value tag.
        const uint32_t count = readCount(buffer, 6);
        Value::IntMap map;
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t key = buffer.readInt32();
            map.set(key, read(buffer));
        }
        return Value::intMap(std::move(map));
    }
    case ID_HASHMAP: {
        // Four bytes at least: the two-byte length of an empty key and a value tag.
        const uint32_t count = readCount(buffer, 4);
        Value::TextMap map;
        for (uint32_t i = 0; i < count; ++i) {
            // The key is read in its own statement because C++ leaves the evaluation order of
            // function arguments open; within one call the value might be read first.
            std::string key = buffer.readUTF();
            map.set(std::move(key), read(buffer));
        }
        return Value::textMap(std::move(map));
    }
    default:
        break;
    }
    // An in-range tag without a class throws, whereas tags outside the range, such as 9 or 95, are
    // logged and read as null. The tag is already consumed, hence the 2 taken off the reported
    // offset.
    if (tag >= 10 && tag <= 94) {
        const RecordType* type = RecordTypes::byTag(tag);
        if (!type)
            throw DecodeError("record tag " + std::to_string(tag) + " at offset " +
                              std::to_string(buffer.position() - 2) + " has no record class");
        // The shared pointer owns the record before it is filled, so a throw during reading
        // releases it.
        std::shared_ptr<void> record = type->create();
        type->read(record.get(), buffer);
        return Value::record(tag, std::move(record));
    }
    log("not supported type: " + std::to_string(tag));
    return Value();
}

// Numbers, lists and maps yield -1. A list could travel under tag 1, 2, 3 or 5, so its kind has to
// be named or fitted.
int CompatibleDataIO::getClassID(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return ID_NULL;
    case Value::Kind::Record:
        return value.asRecord().tag;
    case Value::Kind::Text:
        return ID_String;
    case Value::Kind::Bytes:
        return ID_ByteArray;
    default:
        return -1;
    }
}

// Anything that is not a map, null included, counts as 0.
uint32_t CompatibleDataIO::countKeys(const Value& map)
{
    if (map.isIntMap())
        return static_cast<uint32_t>(map.asIntMap().size());
    if (map.isTextMap())
        return static_cast<uint32_t>(map.asTextMap().size());
    return 0;
}

float CompatibleDataIO::toFloat32(double value)
{
    // Half an ulp above the largest single: anything beyond rounds to infinity.
    constexpr double limit = 3.4028235677973366e38;
    // Converting a double outside the float range is undefined in C++, so those cases are settled
    // before the cast: 1e39 gives infinity and -1e39 negative infinity.
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value >= limit)
        return std::numeric_limits<float>::infinity();
    if (value <= -limit)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void CompatibleDataIO::setLogSink(std::function<void(const std::string&)> sink)
{
    // An empty function brings back standard error, because log tests the sink before calling it.
    logSink() = std::move(sink);
}

void CompatibleDataIO::log(const std::string& line)
{
    if (logSink())
        logSink()(line);
    else
        std::cerr << line << '\n';
}

void CompatibleDataIO::resetForTests()
{
    logSink() = nullptr;
}

} // namespace tav
