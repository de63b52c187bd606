/*
 * Expands the shared record codec macro for ServletConstants, outside its header.
 */
#include "tav/data/compati/ServletConstants.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(ServletConstants)

} // namespace tav
