/*
 * Writes an item-detail request down as one line and passes a test's event straight to the current
 * listener.
 */
#include "platform/native/fake/FakeBillingService.h"

namespace plat {

void FakeBillingService::loadItemDetails(const std::vector<std::string>& productIds)
{
    std::string line = "loadItemDetails";
    // Ids a and b give "loadItemDetails a,b"; an empty list leaves the bare word.
    for (size_t i = 0; i < productIds.size(); ++i)
        line += (i == 0 ? " " : ",") + productIds[i];
    requests_.push_back(line);
}

void FakeBillingService::emit(const BillingEvent& event)
{
    if (auto listener = listener_)
        listener(event);
}

} // namespace plat
