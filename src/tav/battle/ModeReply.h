// Reading the modes' finish and lobby replies, which arrive as lists: a missing element or one of
// another kind reads as none (null, 0, no list) rather than failing the reply.
#pragma once

#include "tav/data/compati/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class ModeReply {
public:
    static const Value& at(const Value& list, size_t index)
    {
        static const Value none;
        return list.isList() && index < list.asList().size() ? list.asList()[index] : none;
    }

    static int32_t intAt(const Value& list, size_t index)
    {
        const Value& v = at(list, index);
        return v.isNumber() ? int32_t(v.asNumber()) : 0;
    }

    static std::optional<std::vector<int32_t>> intsAt(const Value& list, size_t index)
    {
        const Value& v = at(list, index);
        if (!v.isList())
            return std::nullopt;
        std::vector<int32_t> out;
        for (const Value& e : v.asList())
            out.push_back(e.isNumber() ? int32_t(e.asNumber()) : 0);
        return out;
    }

    // The records of a list element, null where an entry is of another class.
    template <class X> static std::optional<std::vector<std::shared_ptr<X>>> recordsAt(const Value& list, size_t index)
    {
        const Value& v = at(list, index);
        if (!v.isList())
            return std::nullopt;
        std::vector<std::shared_ptr<X>> out;
        for (const Value& e : v.asList())
            out.push_back(e.recordAs<X>());
        return out;
    }
};

} // namespace tav
