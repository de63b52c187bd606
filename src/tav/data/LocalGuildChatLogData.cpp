/*
 * Stores and restores one guild chat line as a flat record. Nothing in the record names its
 * fields, so both methods must keep the same order and widths.
 */
#include "tav/data/LocalGuildChatLogData.h"

#include "tav/data/compati/ByteBuffer.h"

namespace tav {

void LocalGuildChatLogData::writeExternal(ByteBuffer& out) const
{
    out.writeInt8(VERSION);
    out.writeInt32(encodingUid);
    out.writeUTF(playerName);
    out.writeUTF(message);
    out.writeDouble(date);
    out.writeInt32(type);
}

void LocalGuildChatLogData::readExternal(ByteBuffer& in)
{
    // Read only to step past the version byte; the value selects nothing here.
    in.readInt8();
    encodingUid = in.readInt32();
    playerName = in.readUTF();
    message = in.readUTF();
    date = in.readDouble();
    type = in.readInt32();
}

} // namespace tav
