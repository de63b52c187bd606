/*
 * Passes the bitmap to whichever filter the variant holds.
 */
#include "platform/bitmap/BitmapFilter.h"

namespace plat {

void BitmapFilter::apply(Bitmap& bitmap) const
{
    std::visit([&](const auto& filter) { filter.apply(bitmap); }, filter_);
}

} // namespace plat
