// The shell's short messages shown in the UI kit's sub speech balloon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zokr {
class ZoEntity;
}

namespace tav {

class ShellMessageBalloon {
public:
    static constexpr uint32_t TEXT_COLOR = 0xFF444444;

    // What ZoUtil's balloon port makes: a sub balloon, in the system font where the language needs one.
    static std::shared_ptr<zokr::ZoEntity> make(const std::string& text, double x, double y);
};

} // namespace tav
