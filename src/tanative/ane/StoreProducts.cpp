/*
 * Reads the pack id prefix from the configuration, with a built-in default.
 */
#include "tanative/ane/StoreProducts.h"

#include "platform/config/Config.h"

namespace tanative {

std::string StoreProducts::productPrefix()
{
    return plat::Config::instance().getString("store.productPrefix", "com.quillmarn.pelm.metal");
}

} // namespace tanative
