/*
 * Fills a mail record and moves it to and from its stored form, in which the fields are told apart
 * by their order alone. The leading version byte tells the reader whether a guild id follows at
 * the end.
 */
#include "tav/data/LocalMailData.h"

#include "tav/data/compati/ByteBuffer.h"

namespace tav {

void LocalMailData::setMailData(int32_t key, int32_t from, const std::string& name, const std::string& text, double time,
                                int32_t guild)
{
    uniqueKey = key;
    sender = from;
    playerName = name;
    message = text;
    receivedTime = time;
    bidGuildID = guild;
}

void LocalMailData::writeExternal(ByteBuffer& out) const
{
    out.writeInt8(VERSION);
    out.writeInt32(uniqueKey);
    out.writeInt32(sender);
    out.writeUTF(playerName);
    out.writeUTF(message);
    out.writeDouble(receivedTime);
    out.writeBoolean(alreadyReturn);
    out.writeInt32(bidGuildID);
}

void LocalMailData::readExternal(ByteBuffer& in)
{
    const uint8_t version = in.readUint8();
    uniqueKey = in.readInt32();
    sender = in.readInt32();
    playerName = in.readUTF();
    message = in.readUTF();
    receivedTime = in.readDouble();
    alreadyReturn = in.readBoolean();
    // A version 0 record ends after alreadyReturn, so reading on would take bytes that belong to
    // whatever comes next. bidGuildID then keeps the value it had, -1 in a fresh object.
    if (version >= 1)
        bidGuildID = in.readInt32();
}

} // namespace tav
