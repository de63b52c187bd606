// A native context for tests: records every call, answers from a script, and lets the test send
// status reports as the native side would.
#pragma once

#include "platform/native/NativeContext.h"

#include <nlohmann/json.hpp>

#include <map>

namespace plat {

class FakeNativeContext : public NativeContext {
public:
    struct Call {
        std::string name;
        std::vector<nlohmann::json> arguments;
    };

    nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& arguments) override;
    void setStatusListener(StatusListener listener) override { listener_ = std::move(listener); }
    void dispose() override;

    // Later calls of that name answer this value (null until set).
    void answer(const std::string& name, nlohmann::json value) { answers_[name] = std::move(value); }
    // Sends a status report the way the native side does; dropped when nobody listens.
    void report(const std::string& code, const std::optional<std::string>& level = std::nullopt);

    bool listening() const { return static_cast<bool>(listener_); }
    bool disposed() const { return disposed_; }
    const std::vector<Call>& calls() const { return calls_; }
    int count(const std::string& name) const;
    // The last call of that name; fails the lookup with out_of_range when there was none.
    const Call& last(const std::string& name) const;
    void clearCalls() { calls_.clear(); }

private:
    std::map<std::string, nlohmann::json> answers_;
    std::vector<Call> calls_;
    StatusListener listener_;
    bool disposed_ = false;
};

} // namespace plat
