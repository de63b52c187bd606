/*
 * Opens addresses through plat::Web's browser, while isOpenable gives the answer of XdgBrowser's
 * own address test.
 */
#include "tav/ports/SystemBrowserHook.h"

#include "platform/web/Web.h"
#include "platform/web/desktop/XdgBrowser.h"

namespace tav {

bool SystemBrowserHook::isOpenable(const std::string& url) { return plat::XdgBrowser::isOpenable(url); }

void SystemBrowserHook::openURL(const std::string& url) { plat::Web::browser()->open(url); }

} // namespace tav
