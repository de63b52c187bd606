/*
 * Checks how packets are built and what bytes they become. The factories place ints and objects
 * into a packet's payload fields by the shape of the Value they are given, and the serializer then
 * turns a packet or a bare record into bytes. The write tests compare whole byte vectors, so a
 * change in field order or width shows up here.
 */
#include "tav/net/StrellPacketUtil.h"

#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"

#include <gtest/gtest.h>

using tav::ServletConstants;
using tav::StrellPacketUtil;
using tav::Value;

TEST(StrellPacketUtil, FactoriesFillIntsAndObjectsAsTheirRulesSay)
{
    // 16777226 is 0x0100000A. Its low byte is the same 10 that PACKET_INIT_AT_LOGIN has below, so
    // the top byte is what tells the two types apart.
    EXPECT_EQ(ServletConstants::PACKET_ENTER_ZONE, 16777226);
    EXPECT_EQ(ServletConstants::PACKET_GENERATE_USERDATA, 0x060003E7);

    auto plain = StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN);
    EXPECT_EQ(plain->type, 10);
    EXPECT_FALSE(plain->payloadInt);
    EXPECT_TRUE(plain->payloadObj0.isNull());

    EXPECT_EQ(StrellPacketUtil::createWithInt(1, Value::number(7))->payloadInt, std::vector<int32_t>{7});
    EXPECT_EQ(StrellPacketUtil::createWithInt(1, Value::list({Value::number(1), Value::number(2)}))->payloadInt,
              (std::vector<int32_t>{1, 2}));
    // Text is refused even when it spells a number; it is not parsed into an int.
    EXPECT_THROW(StrellPacketUtil::createWithInt(1, Value::text("7")), std::invalid_argument);

    // A list is spread over the two object fields in order, while a lone value takes the first and
    // leaves the second null.
    auto pair = StrellPacketUtil::createWithObject(1, Value::list({Value::text("a"), Value::text("b")}));
    EXPECT_EQ(pair->payloadObj0, Value::text("a"));
    EXPECT_EQ(pair->payloadObj1, Value::text("b"));
    auto single = StrellPacketUtil::createWithObject(1, Value::text("a"));
    EXPECT_EQ(single->payloadObj0, Value::text("a"));
    EXPECT_TRUE(single->payloadObj1.isNull());

    auto record = Value::record(std::make_shared<tav::RoboData>());
    // The int list stays whole in payloadInt, and the record, not being a list, lands in
    // payloadObj0 alone.
    auto withRecord = StrellPacketUtil::createWithIntAndObject(1, Value::list({Value::number(1), Value::number(2)}), record);
    EXPECT_EQ(withRecord->payloadInt, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(withRecord->payloadObj0, record);
    EXPECT_TRUE(withRecord->payloadObj1.isNull());
    auto split = StrellPacketUtil::createWithIntAndObjects(1, Value::number(5), Value::list({Value::text("x"), record}));
    EXPECT_EQ(split->payloadObj1, record);
    auto strings = StrellPacketUtil::createWithStrings(ServletConstants::PACKET_PURCHASE, "receipt", "signature");
    EXPECT_EQ(strings->payloadObj1, Value::text("signature"));
}

TEST(StrellPacketUtil, APacketIsWrittenAsTheProtocolExpects)
{
    auto packet = StrellPacketUtil::create(16777227);
    // 181 does not fit a signed byte and is stored as -75, which has the same bits and goes out as
    // 0xB5, the last byte below.
    packet->sequence = static_cast<int8_t>(181);
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::write(buffer, Value::record(packet));
    // After the two tag bytes the type 16777227 follows with its high byte first, as 01 00 00 0B.
    // The six zero bytes are what this packet, with no payload set, writes before its sequence.
    EXPECT_EQ(buffer.bytes(), (std::vector<uint8_t>{0x00, 0x31, 0x01, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB5}));
}

TEST(ServletConstants, IsARecordOfItsTagAlone)
{
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::write(buffer, Value::record(std::make_shared<tav::ServletConstants>()));
    EXPECT_EQ(buffer.bytes(), (std::vector<uint8_t>{0x00, 0x34}));
    // Reading starts at the buffer's position, which writing has moved to the end, so it is
    // rewound first.
    buffer.setPosition(0);
    EXPECT_TRUE(tav::CompatibleDataIO::read(buffer).recordAs<tav::ServletConstants>());
    EXPECT_EQ(buffer.remaining(), 0u);
}
