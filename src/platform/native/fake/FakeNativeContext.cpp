/*
 * Calls are logged and answered from the scripted values until dispose(), after which a call
 * throws and a report reaches nobody. The log outlives disposal, so a test can still inspect it.
 */
#include "platform/native/fake/FakeNativeContext.h"

#include <stdexcept>

namespace plat {

nlohmann::json FakeNativeContext::call(const std::string& name, const std::vector<nlohmann::json>& arguments)
{
    if (disposed_)
        throw std::runtime_error("call on a disposed native context: " + name);
    // Logged before the answer is looked up, so a call without a scripted answer counts too.
    calls_.push_back({name, arguments});
    auto it = answers_.find(name);
    return it == answers_.end() ? nlohmann::json() : it->second;
}

void FakeNativeContext::dispose()
{
    disposed_ = true;
    listener_ = nullptr;
}

void FakeNativeContext::report(const std::string& code, const std::optional<std::string>& level)
{
    // A copy, so a listener that replaces itself finishes this report safely.
    if (auto listener = listener_)
        listener(code, level);
}

int FakeNativeContext::count(const std::string& name) const
{
    int n = 0;
    for (const auto& call : calls_)
        n += call.name == name;
    return n;
}

// Searches from the newest call back. The reference points into the log, so another call() or
// clearCalls() may invalidate it.
const FakeNativeContext::Call& FakeNativeContext::last(const std::string& name) const
{
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name)
            return *it;
    throw std::out_of_range("no native call " + name);
}

} // namespace plat
