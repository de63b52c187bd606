/*
 * Forwards the connection's requests to the engine's static functions, so it holds no engine state
 * of its own. Its only members are the two function slots webView and commonUI, which are filled
 * from outside. They are looked up at each call, so a slot can be replaced at any time.
 */
#include "tav/ports/EngineConnectionShell.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/util/ZoU.h"

namespace tav {

uint32_t EngineConnectionShell::now() const { return zokr::Zo::now; }

void EngineConnectionShell::scheduleCallback(int ms, std::function<void()> f) { zokr::Zo::scheduleCallback(ms, std::move(f)); }

void EngineConnectionShell::unlockInputAll() { zokr::Zo::unlockInputAll(); }

void EngineConnectionShell::resumeClock() { zokr::Zo::suspend(false); }

void EngineConnectionShell::traceLog(const std::string& text) { zokr::Zo::traceLog(text); }

void EngineConnectionShell::switchToTitle()
{
    // With no state created under that name the current screen stays.
    if (auto title = zokr::ZoStateFactory::create(TITLE_STATE))
        zokr::Zo::switchState(std::move(title));
}

std::string EngineConnectionShell::getLocale() const { return zokr::Zo::getLocale(); }

void EngineConnectionShell::setLocale(const std::string& locale) { zokr::Zo::setLocale(locale); }

int EngineConnectionShell::platform() const { return zokr::Zo::platform; }

std::string EngineConnectionShell::applicationVersion() const { return zokr::Zo::getApplicationVersion(); }

void EngineConnectionShell::showWebView(const std::string& path, std::function<void()> closed)
{
    // Needs webView to be set: calling an empty std::function throws std::bad_function_call.
    webView(path, std::move(closed));
}

void EngineConnectionShell::openBrowser(const std::string& url) { zokr::ZoU::openURL(url); }

void EngineConnectionShell::initCommonUI()
{
    // This slot is optional, and an empty one is skipped.
    if (commonUI)
        commonUI();
}

} // namespace tav
