// The failure of device storage that start-up cannot go on without: a store that cannot be opened.
#pragma once

#include <stdexcept>
#include <string>

namespace tav {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message = "")
        : std::runtime_error(message)
    {
    }
};

} // namespace tav
