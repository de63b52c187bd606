// The key of an input lock: an object, compared by identity, or a text, compared by value.
#pragma once

#include <string>
#include <utility>

namespace zokr {

class ZoLockKey {
public:
    ZoLockKey(std::string text)
        : name_(std::move(text))
    {
    }
    ZoLockKey(const char* text)
        : name_(text)
    {
    }
    // An object key; the name is only what the log line shows.
    ZoLockKey(const void* object, std::string name)
        : object_(object)
        , name_(std::move(name))
    {
    }

    template <class T> static ZoLockKey of(const T& object) { return ZoLockKey(&object, object.toString()); }

    bool operator==(const ZoLockKey& other) const
    {
        return object_ || other.object_ ? object_ == other.object_ : name_ == other.name_;
    }
    const std::string& name() const { return name_; }

private:
    const void* object_ = nullptr;
    std::string name_;
};

} // namespace zokr
