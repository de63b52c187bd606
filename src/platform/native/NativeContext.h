// One open context of a native extension: named calls with positional arguments, and the status
// reports (a code and an optional level text) that the native side sends between frames.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class NativeContext {
public:
    using StatusListener = std::function<void(const std::string& code, const std::optional<std::string>& level)>;

    virtual ~NativeContext() = default;

    // Arguments are texts, Booleans, numbers or text lists; null stands for an argument passed
    // absent. The answer is whatever the native side returns, null when it returns nothing.
    virtual nlohmann::json call(const std::string& name, const std::vector<nlohmann::json>& arguments) = 0;
    // Status reports go to the one listener; an empty listener stops listening.
    virtual void setStatusListener(StatusListener listener) = 0;
    virtual void dispose() = 0;
};

} // namespace plat
