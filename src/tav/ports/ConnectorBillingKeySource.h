// The store billing key as the game server hands it out: one packet through the logged-in
// connection, element 0 of its reply.
#pragma once

#include "tanative/ane/BillingKeySource.h"

namespace tav {

class ConnectorBillingKeySource : public tanative::BillingKeySource {
public:
    void requestBillingKey(KeyCallback callback) override;
};

} // namespace tav
