// The store billing key as the game server hands it out: one packet through the logged-in
// connection, element 0 of its reply.
#pragma once

#include "tav/common/BillingKeySource.h"

namespace tav {

class ConnectorBillingKeySource : public BillingKeySource {
public:
    void requestBillingKey(KeyCallback callback) override;
};

} // namespace tav
