// The engine's browser hook on the platform's browser (xdg-open on the desktop): only http and
// https addresses without blanks or control characters go out, as a single argument.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class SystemBrowserHook : public zokr::ZoBrowserHook {
public:
    void openURL(const std::string& url) override;
    static bool isOpenable(const std::string& url);
};

} // namespace tav
