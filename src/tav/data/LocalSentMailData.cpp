/*
 * Fills a sent-mail record, and writes and reads it field by field in one fixed order that both
 * directions must share.
 */
#include "tav/data/LocalSentMailData.h"

#include "tav/data/DataStorage.h"
#include "tav/data/StorageShell.h"
#include "tav/data/compati/ByteBuffer.h"

namespace tav {

void LocalSentMailData::setMailData(int32_t destination, const std::string& name, const std::string& text, int32_t answered)
{
    destinationEncodedUid = destination;
    destinationPlayerName = name;
    message = text;
    receivedMailUKey = answered;
    // The time is that of this call and not a parameter, so a restored mail has to come through
    // readExternal, which puts the stored time back.
    sentTime = DataStorage::shell().timeZoneTimeInMillis();
}

void LocalSentMailData::writeExternal(ByteBuffer& out) const
{
    out.writeInt8(VERSION);
    out.writeInt32(destinationEncodedUid);
    out.writeUTF(destinationPlayerName);
    out.writeUTF(message);
    out.writeDouble(sentTime);
    out.writeInt32(receivedMailUKey);
}

void LocalSentMailData::readExternal(ByteBuffer& in)
{
    // The version byte has to be consumed to keep the following reads aligned, though its value is
    // not used.
    in.readInt8();
    destinationEncodedUid = in.readInt32();
    destinationPlayerName = in.readUTF();
    message = in.readUTF();
    sentTime = in.readDouble();
    receivedMailUKey = in.readInt32();
}

} // namespace tav
