// The factories of the game's request packets; the connection stamps the sequence number when
// the packet is sent.
#pragma once

#include "tav/data/compati/StrellPacket.h"
#include "tav/data/compati/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class StrellPacketUtil {
public:
    // Only the type: no ints (written as the null value) and no objects.
    static std::shared_ptr<StrellPacket> create(int32_t type);
    static std::shared_ptr<StrellPacket> createWithInt(int32_t type, int32_t value);
    static std::shared_ptr<StrellPacket> createWithInt(int32_t type, std::vector<int32_t> values);
    // A list of numbers is taken as it is and a number becomes a one-element list; anything
    // else throws std::invalid_argument.
    static std::shared_ptr<StrellPacket> createWithInt(int32_t type, const Value& ints);
    // A list fills the two objects with its elements 0 and 1; any other value is the first object.
    static std::shared_ptr<StrellPacket> createWithObject(int32_t type, const Value& object);
    static std::shared_ptr<StrellPacket> createWithStrings(int32_t type, const std::string& first, const std::string& second);
    // The object goes unchanged into the first object.
    static std::shared_ptr<StrellPacket> createWithIntAndObject(int32_t type, const Value& ints, const Value& object);
    // The object is split as by createWithObject.
    static std::shared_ptr<StrellPacket> createWithIntAndObjects(int32_t type, const Value& ints, const Value& object);

private:
    static std::vector<int32_t> intsOf(const Value& ints);
    static void splitObjects(StrellPacket& packet, const Value& object);
};

} // namespace tav
