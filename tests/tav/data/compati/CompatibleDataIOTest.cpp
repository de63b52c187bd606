/*
 * Pins a tagged binary value format from both sides: values are built, encoded and compared with
 * literal bytes, and the same literals are decoded and compared through their JSON form. One table
 * of examples drives both the byte-for-byte test and the truncation test, so a case added there
 * must be one complete encoding. Further tests cover what the writer refuses or skips, how the
 * reader bounds counts, lengths and nesting, and how maps treat repeated keys. The log sink is set
 * through a static call, so a test that replaces it has to reset it.
 */
#include "tav/data/compati/CompatibleDataIO.h"

#include "support/RecordSamples.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/StrellPacket.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tav;
using tavtest::hexBytes;
using tavtest::toHex;

namespace {

// Collects the codec's log lines for the duration of a test.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture()
    {
        // The sink captures `this`, so it must not be called once the object is gone; the reset in
        // the destructor ends its use.
        CompatibleDataIO::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { CompatibleDataIO::resetForTests(); }
};

// A kind of -1 names none, which is enough for a value with a tag of its own, such as a text. A
// list of numbers needs one: kind 2 writes it as ints, while -1 gives no bytes at all.
std::vector<uint8_t> written(const Value& value, int kind = -1)
{
    ByteBuffer buffer;
    CompatibleDataIO::write(buffer, value, kind);
    return buffer.bytes();
}

Value readAll(const std::vector<uint8_t>& bytes)
{
    ByteBuffer buffer(bytes);
    Value value = CompatibleDataIO::read(buffer);
    // Not a fatal check, so the value still goes back to the caller and is compared even when
    // bytes are left over.
    EXPECT_EQ(buffer.remaining(), 0u) << "the value must consume exactly its bytes";
    return value;
}

// The elements stay doubles; the kind given to the writer decides whether they become ints, shorts
// or single floats.
Value numbers(std::initializer_list<double> list)
{
    Value::List elements;
    for (double n : list)
        elements.push_back(Value::number(n));
    return Value::list(std::move(elements));
}

std::shared_ptr<ItemParam> item(int32_t kind, int32_t id, int32_t num, int8_t bgtype)
{
    auto param = std::make_shared<ItemParam>();
    param->kind = kind;
    param->id = id;
    param->num = num;
    param->bgtype = bgtype;
    return param;
}

// payloadObj1 stays absent, so its 00 00 stands right before the final sequence byte. For `ints`,
// nullopt and an empty vector differ on the wire: 00 00 against 00 02 00 00.
Value packet(int32_t type, std::optional<std::vector<int32_t>> ints, Value obj0, int8_t sequence)
{
    auto p = std::make_shared<StrellPacket>();
    p->type = type;
    p->payloadInt = std::move(ints);
    p->payloadObj0 = std::move(obj0);
    p->sequence = sequence;
    return Value::record(p);
}

// A null readBack means the value should come back as it went in, so its own JSON form is the
// expectation.
struct ByteCase {
    const char* name;
    // A function rather than a value, because one case may need its value twice: once to write it
    // and once to derive the expected JSON.
    std::function<Value()> value;
    int kind;
    const char* bytes;
    // The value as it reads back, in its JSON form.
    const char* readBack;
};

// The first element of an object array settles its form. Led by an absent value, the list gives 00
// 00 and then 00 1C before the record's 13 body bytes; led by a record, it would carry bare bodies
// without tags.
const ByteCase byteCases[] = {
    {"absent", [] { return Value(); }, -1, "00 00", "null"},
    {"absent with a kind named", [] { return Value(); }, 2, "00 00", "null"},
    {"empty object array", [] { return Value::list(); }, 1, "00 01 00 00", "[]"},
    {"text", [] { return Value::text("abc"); }, -1, "00 06 00 03 61 62 63", R"("abc")"},
    {"text length counts UTF-8 bytes", [] { return Value::text("\xE3\x81\x82"); }, -1, "00 06 00 03 E3 81 82",
     "\"\xE3\x81\x82\""},
    {"int list", [] { return numbers({1, -2}); }, 2, "00 02 00 02 00 00 00 01 FF FF FF FE", "[1,-2]"},
    {"int list cuts toward zero and wraps", [] { return numbers({-1.9, 4294967297.0}); }, 2,
     "00 02 00 02 FF FF FF FF 00 00 00 01", "[-1,1]"},
    {"short list keeps the low 16 bits and sign-extends", [] { return numbers({65536 + 4, 32768}); }, 3,
     "00 03 00 02 00 04 80 00", "[4,-32768]"},
    {"float list rounds to single and widens", [] { return numbers({0.1}); }, 5, "00 05 00 01 3D CC CC CD",
     "[0.10000000149011612]"},
    {"empty byte string", [] { return Value::bytes({}); }, -1, "00 04 00 00 00 00", R"({"bytes":[]})"},
    {"byte string", [] { return Value::bytes({1, 255}); }, 4, "00 04 00 00 00 02 01 FF", R"({"bytes":[1,255]})"},
    {"int-keyed map", [] { Value::IntMap m; m.set(5, Value::text("x")); return Value::intMap(m); }, 7,
     "00 07 00 01 00 00 00 05 00 06 00 01 78", R"({"intMap":{"5":"x"}})"},
    {"text-keyed map", [] { Value::TextMap m; m.set("a", Value()); return Value::textMap(m); }, 8,
     "00 08 00 01 00 01 61 00 00", R"({"textMap":{"a":null}})"},
    {"record", [] { return Value::record(item(1, 1500, 0, -56)); }, -1, "00 1C 00 00 00 01 00 00 05 DC 00 00 00 00 C8",
     R"({"ItemParam":{"kind":1,"id":1500,"num":0,"bgtype":-56}})"},
    {"list led by an absent element tags every element",
     [] { return Value::list({Value(), Value::record(item(7, 1, 3, 0))}); }, 1,
     "00 01 00 02 00 00 00 1C 00 00 00 07 00 00 00 01 00 00 00 03 00", nullptr},
    {"packet without payloads", [] { return packet(16777227, std::nullopt, Value(), int8_t(181)); }, -1,
     "00 31 01 00 00 0B 00 00 00 00 00 00 B5", nullptr},
    {"packet with an int list", [] { return packet(16777235, std::vector<int32_t>{7}, Value(), 0); }, -1,
     "00 31 01 00 00 13 00 02 00 01 00 00 00 07 00 00 00 00 00", nullptr},
    {"packet with a text, sequence reads back signed",
     [] { return packet(16777278, std::nullopt, Value::text("hi"), int8_t(200)); }, -1,
     "00 31 01 00 00 3E 00 00 00 06 00 02 68 69 00 00 C8",
     R"({"StrellPacket":{"type":16777278,"payloadInt":null,"payloadObj0":"hi","payloadObj1":null,"sequence":-56}})"},
    {"packet with an empty int list", [] { return packet(1, std::vector<int32_t>{}, Value(), 0); }, -1,
     "00 31 00 00 00 01 00 02 00 00 00 00 00 00 00", nullptr},
};

} // namespace

TEST(CompatibleDataIO, WritesAndReadsTheFormatsByteExamples)
{
    for (const ByteCase& c : byteCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = written(c.value(), c.kind);
        EXPECT_EQ(toHex(bytes), c.bytes);
        // Decodes the literal rather than the writer's output, so matching mistakes in writer and
        // reader cannot cancel out.
        const Value back = readAll(hexBytes(c.bytes));
        const Json expected = c.readBack ? Json::parse(c.readBack) : RecordCodec::valueToJson(c.value());
        EXPECT_EQ(RecordCodec::valueToJson(back).dump(), expected.dump());
    }
}

TEST(CompatibleDataIO, EveryPrefixOfEveryEncodingFailsWithEndOfData)
{
    for (const ByteCase& c : byteCases) {
        const std::vector<uint8_t> bytes = hexBytes(c.bytes);
        // Stops one short of the full size, since the whole encoding is valid. Length 0 is
        // included: an empty buffer must fail too, not read as absent.
        for (size_t length = 0; length < bytes.size(); ++length) {
            ByteBuffer buffer(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
            EXPECT_THROW(CompatibleDataIO::read(buffer), EndOfDataError) << c.name << ", " << length << " bytes";
        }
    }
}

TEST(CompatibleDataIO, ListOfRecordsIsWrittenAsBareBodiesThatTheReaderCannotTakeBack)
{
    const Value list = Value::list({Value::record(item(1, 10, 0, 0)), Value::record(item(2, 3, 4, 1))});
    const std::vector<uint8_t> bytes = written(list, 1);
    EXPECT_EQ(toHex(bytes), "00 01 00 02 00 00 00 01 00 00 00 0A 00 00 00 00 00 00 00 00 02 00 00 00 03 00 00 00 04 01");
    // Tag and count take 4 bytes, each body 13: three int32 and one byte. Read back, the first
    // body's 00 00 would pass for an absent element and the next 00 01 00 00 for an empty object
    // array, leaving 20 of the 30 bytes unread. With the two-byte tag 00 1C an element takes 15.
    EXPECT_EQ(bytes.size(), 4u + 2 * 13);
    // The reader expects a tag per element; the encoder for readers gives it one.
    ByteBuffer encoded;
    CompatibleDataIO::encode(encoded, list, 1);
    EXPECT_EQ(encoded.size(), 4u + 2 * 15);
    EXPECT_EQ(RecordCodec::valueToJson(readAll(encoded.bytes())), RecordCodec::valueToJson(list));
}

TEST(CompatibleDataIO, UnknownTagsAndTaglessValuesAreLoggedAndSkipped)
{
    LogCapture log;
    for (const char* tag : {"00 09", "00 5F", "FF FF"}) {
        // The text "z" after the tag shows where reading resumes: only the two tag bytes are
        // consumed, and the next read finds an intact value.
        ByteBuffer buffer(hexBytes(std::string(tag) + " 00 06 00 01 7A"));
        EXPECT_TRUE(CompatibleDataIO::read(buffer).isNull()) << tag;
        EXPECT_EQ(buffer.position(), 2u) << "reading goes on right after the tag";
        EXPECT_EQ(CompatibleDataIO::read(buffer).asText(), "z");
    }
    // Tags are logged as signed 16-bit numbers, so FF FF shows as -1.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"not supported type: 9", "not supported type: 95",
                                                   "not supported type: -1"}));

    log.lines.clear();
    // At the top level a value without a tag is only logged and leaves the buffer empty; inside an
    // object array the same number throws, as the next test shows.
    EXPECT_TRUE(written(Value::number(5)).empty());
    EXPECT_TRUE(written(numbers({1, 2})).empty()) << "a list has no tag of its own";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"not supported type: 5", "not supported type: 1,2"}));
}

TEST(CompatibleDataIO, RefusesWhatCannotTravelBeforeWritingAnything)
{
    struct Case {
        const char* name;
        Value value;
        int kind;
    };
    // Once a record leads the list, the rest must be records too: neither a text nor an absent
    // value has a bare record body. The size cases sit one past their limits, 32767 for a list and
    // 65535 bytes for a text.
    const Case cases[] = {
        {"number inside an object array", Value::list({Value::text("a"), Value::number(5)}), 1},
        {"list as a map value", [] { Value::IntMap m; m.set(1, Value::list()); return Value::intMap(m); }(), 7},
        {"text in an int list", Value::list({Value::text("a")}), 2},
        {"non-record after a record", Value::list({Value::record(item(0, 1, 0, 0)), Value::text("a")}), 1},
        {"absent after a record", Value::list({Value::record(item(0, 1, 0, 0)), Value()}), 1},
        {"32768 elements", Value::list(Value::List(32768)), 1},
        {"text over 65535 bytes", Value::text(std::string(65536, 'a')), -1},
        {"kind 9", Value::text("a"), 9},
    };
    for (const Case& c : cases) {
        ByteBuffer buffer;
        EXPECT_THROW(CompatibleDataIO::write(buffer, c.value, c.kind), EncodeError) << c.name;
        // A failed write must leave no partial output, even where the first element alone could
        // have been encoded.
        EXPECT_EQ(buffer.size(), 0u) << c.name;
    }
    // The largest sizes that still pass: tag and length plus 65535 text bytes, and tag and count
    // plus 32767 absent elements of two bytes each.
    EXPECT_EQ(written(Value::text(std::string(65535, 'a'))).size(), 2u + 2 + 65535);
    EXPECT_EQ(written(Value::list(Value::List(32767)), 1).size(), 4u + 2 * 32767);
}

TEST(CompatibleDataIO, CountsAndLengthsBeyondTheBytesLeftFailBeforeStoring)
{
    // Each input announces more than it holds. The int-keyed map, for one, promises two entries
    // but ends after key 1 with its absent value, and the text-keyed map names a five-byte key
    // with one byte present.
    const char* cases[] = {
        "00 01 80 00",             // a count with its top bit set stands for over four thousand million
        "00 02 7F FF 00 00 00 01", // 32767 ints announced, one there
        "00 07 00 02 00 00 00 01 00 00",
        "00 08 00 01 00 05 61",
        "00 04 FF FF FF FF 00",    // a negative length
        "00 04 00 00 00 05 01 02",
        "00 06 00 10 61",
    };
    for (const char* hex : cases) {
        ByteBuffer buffer(hexBytes(hex));
        EXPECT_THROW(CompatibleDataIO::read(buffer), EndOfDataError) << hex;
    }
    // The count 80 00 is sign-extended to FF FF 80 00 and then taken as unsigned, which gives
    // 4294934528. Offset 4 is just past tag and count, with two of the six bytes left.
    ByteBuffer huge(hexBytes("00 01 80 00 00 00"));
    try {
        CompatibleDataIO::read(huge);
        FAIL();
    } catch (const EndOfDataError& error) {
        EXPECT_STREQ(error.what(), "end of data: 4294934528 entries cannot fit in the 2 bytes left at offset 4");
    }
}

TEST(CompatibleDataIO, NestingIsBoundedAtMaxDepth)
{
    // Builds lists that hold one element each, with an absent value at the core, so the depth
    // reached is one more than `lists`.
    auto nested = [](int lists) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < lists; ++i)
            bytes.insert(bytes.end(), {0x00, 0x01, 0x00, 0x01});
        bytes.insert(bytes.end(), {0x00, 0x00});
        return bytes;
    };
    // With the limit at 64, 63 lists plus the absent value inside make exactly 64 levels and pass;
    // one more list makes 65.
    EXPECT_NO_THROW(readAll(nested(CompatibleDataIO::MAX_DEPTH - 1)));
    // Handlers are tried in order, so running out of bytes is sorted out as false before
    // DecodeError is considered. Only the nesting message counts as success.
    auto failsOnDepth = [](std::vector<uint8_t> bytes) {
        ByteBuffer buffer(std::move(bytes));
        try {
            CompatibleDataIO::read(buffer);
        } catch (const EndOfDataError&) {
            return false;
        } catch (const DecodeError& error) {
            // The depth is kept in the buffer, so a count left behind by an error would shorten
            // the nesting allowed to later reads from it.
            EXPECT_EQ(buffer.depth, 0) << "the depth unwinds with the error";
            return std::string(error.what()).find("nested deeper than 64") != std::string::npos;
        }
        return false;
    };
    EXPECT_TRUE(failsOnDepth(nested(CompatibleDataIO::MAX_DEPTH)));
    // Records nest through their typed fields too: each packet's int list is another packet.
    std::vector<uint8_t> packets;
    // Six bytes are a packet's tag and type; its int list comes next, and there the reader meets
    // the following packet's tag. A hundred of these pass the limit long before the bytes run out.
    for (int i = 0; i < 100; ++i)
        packets.insert(packets.end(), {0x00, 0x31, 0, 0, 0, 0});
    EXPECT_TRUE(failsOnDepth(packets));
}

TEST(CompatibleDataIO, MapsKeepArrivalOrderAndALaterEqualKeyReplacesInPlace)
{
    // Keys arrive as 2, 1, 2. The last entry changes "a" to "c" in the first slot, so two entries
    // remain and key 2 still leads.
    const Value map = readAll(hexBytes("00 07 00 03 "
                                       "00 00 00 02 00 06 00 01 61 "
                                       "00 00 00 01 00 06 00 01 62 "
                                       "00 00 00 02 00 06 00 01 63"));
    ASSERT_TRUE(map.isIntMap());
    EXPECT_EQ(CompatibleDataIO::countKeys(map), 2u);
    EXPECT_EQ(RecordCodec::valueToJson(map).dump(), R"({"intMap":{"2":"c","1":"b"}})");
    EXPECT_EQ(map.asIntMap().entryAt(0).first, 2);
}

TEST(CompatibleDataIO, ClassIdsAndKeyCounts)
{
    Value::TextMap map;
    map.set("a", Value());
    map.set("b", Value());
    // A record answers with its class tag, 28 being the 00 1C seen on the wire. Lists, text-keyed
    // maps and bare numbers give -1.
    const std::pair<Value, int> cases[] = {
        {Value(), 0},        {Value::record(item(0, 0, 0, 0)), 28}, {Value::text(""), 6}, {Value::bytes({}), 4},
        {Value::number(1), -1}, {Value::list(), -1},                  {Value::textMap(map), -1},
    };
    for (const auto& [value, id] : cases)
        EXPECT_EQ(CompatibleDataIO::getClassID(value), id) << value.toString();
    EXPECT_EQ(CompatibleDataIO::countKeys(Value::textMap(map)), 2u);
    EXPECT_EQ(CompatibleDataIO::countKeys(Value::list()), 0u);
}

TEST(CompatibleDataIO, RecordTagWithoutAClassIsADecodeError)
{
    // Tag 12 belongs to a record class that is not in this build's table yet, or 52 and the like.
    for (int tag = 10; tag <= 94; ++tag) {
        if (RecordTypes::byTag(tag))
            continue;
        // Within 10 to 94 a tag without a class is an error, whereas 9 and 95, just outside, are
        // logged and skipped.
        ByteBuffer buffer(std::vector<uint8_t>{0, uint8_t(tag), 0, 0, 0, 0});
        EXPECT_THROW(CompatibleDataIO::read(buffer), DecodeError) << tag;
    }
}
