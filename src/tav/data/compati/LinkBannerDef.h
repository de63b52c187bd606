// A banner that links out of the game: its picture, the dialog it opens, its links and the
// attribution events a tap reports.
#pragma once

#include "tav/data/compati/Record.h"

#include <string>

namespace tav {

#define TAV_LINKBANNERDEF_FIELDS(F) \
    F(I32, id)                      \
    F(I32, bannerId)                \
    F(Text, title)                  \
    F(Text, message)                \
    F(Text, url)                    \
    F(Text, urlForAndroid)          \
    F(Texts, attributionToken)

struct LinkBannerDef {
    TAV_RECORD(LinkBannerDef, 74, TAV_LINKBANNERDEF_FIELDS)

    // The link a tap opens: `urlForAndroid` on Android when it is not "", else `url`; "" opens nothing.
    const std::string& linkFor(bool android) const { return android && !urlForAndroid.empty() ? urlForAndroid : url; }
    // A tap reports an attribution event only with both tokens, [Android, iOS].
    bool reportsAttribution() const { return attributionToken && attributionToken->size() >= 2; }
    // The token of the platform; "" when none is reported.
    std::string attributionTokenFor(bool android) const;
};

} // namespace tav
