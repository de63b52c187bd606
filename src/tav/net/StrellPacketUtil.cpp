/*
 * Builds request packets in layers: create() sets the type, the int overloads end in the one
 * taking a vector, and intsOf() and splitObjects() turn loosely typed values into the packet's int
 * list and two object slots. Each factory call makes a new packet, so two requests never share
 * one.
 */
#include "tav/net/StrellPacketUtil.h"

#include "zokr/util/ZoNumber.h"

#include <stdexcept>

namespace tav {

std::shared_ptr<StrellPacket> StrellPacketUtil::create(int32_t type)
{
    auto packet = std::make_shared<StrellPacket>();
    packet->type = type;
    return packet;
}

std::shared_ptr<StrellPacket> StrellPacketUtil::createWithInt(int32_t type, int32_t value)
{
    // Naming the vector type selects the list overload; passing the bare value would call this
    // function again.
    return createWithInt(type, std::vector<int32_t>{value});
}

std::shared_ptr<StrellPacket> StrellPacketUtil::createWithInt(int32_t type, std::vector<int32_t> values)
{
    auto packet = create(type);
    packet->payloadInt = std::move(values);
    return packet;
}

std::shared_ptr<StrellPacket> StrellPacketUtil::createWithInt(int32_t type, const Value& ints)
{
    return createWithInt(type, intsOf(ints));
}

std::shared_ptr<StrellPacket> StrellPacketUtil::createWithObject(int32_t type, const Value& object)
{
    auto packet = create(type);
    splitObjects(*packet, object);
    return packet;
}

std::shared_ptr<StrellPacket> StrellPacketUtil::createWithStrings(int32_t type, const std::string& first,
                                                                  const std::string& second)
{
    auto packet = create(type);
    packet->payloadObj0 = Value::text(first);
    packet->payloadObj1 = Value::text(second);
    return packet;
}

std::shared_ptr<StrellPacket> StrellPacketUtil::createWithIntAndObject(int32_t type, const Value& ints, const Value& object)
{
    auto packet = createWithInt(type, ints);
    // Unlike in createWithIntAndObjects(), a list stays whole here: [a, b] lands in the first slot
    // as one value.
    packet->payloadObj0 = object;
    return packet;
}

std::shared_ptr<StrellPacket> StrellPacketUtil::createWithIntAndObjects(int32_t type, const Value& ints, const Value& object)
{
    auto packet = createWithInt(type, ints);
    splitObjects(*packet, object);
    return packet;
}

std::vector<int32_t> StrellPacketUtil::intsOf(const Value& ints)
{
    if (ints.isNumber())
        return {zokr::ZoNumber::toInt32(ints.asNumber())};
    if (!ints.isList())
        throw std::invalid_argument("packet ints must be an int or a list of ints");
    std::vector<int32_t> out;
    for (const Value& element : ints.asList()) {
        // One element of another kind refuses the whole list, and as this runs before create(), no
        // packet is made: [1, "x"] throws, while [] gives an empty int list.
        if (!element.isNumber())
            throw std::invalid_argument("packet ints must be an int or a list of ints");
        out.push_back(zokr::ZoNumber::toInt32(element.asNumber()));
    }
    return out;
}

void StrellPacketUtil::splitObjects(StrellPacket& packet, const Value& object)
{
    if (object.isList()) {
        const Value::List& list = object.asList();
        // A slot beyond the list's end gets a default Value and elements past the second are
        // dropped: [a] fills one slot, [a, b, c] loses c.
        packet.payloadObj0 = list.size() > 0 ? list[0] : Value();
        packet.payloadObj1 = list.size() > 1 ? list[1] : Value();
        return;
    }
    packet.payloadObj0 = object;
}

} // namespace tav
