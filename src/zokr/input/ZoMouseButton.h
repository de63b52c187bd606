// The pointer's buttons: it has one.
#pragma once

#include <cstdint>

namespace zokr {

struct ZoMouseButton {
    static constexpr uint32_t LEFT = 0;
};

} // namespace zokr
