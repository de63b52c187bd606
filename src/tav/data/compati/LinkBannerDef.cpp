/*
 * Supplies the codec of LinkBannerDef and picks the attribution token for a platform.
 */
#include "tav/data/compati/LinkBannerDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(LinkBannerDef)

std::string LinkBannerDef::attributionTokenFor(bool android) const
{
    if (!reportsAttribution())
        return "";
    // The check above guarantees a list with both entries, so either index exists.
    return (*attributionToken)[android ? 0 : 1];
}

} // namespace tav
