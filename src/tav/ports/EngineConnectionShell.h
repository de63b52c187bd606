// The connection's view of the engine as Main installs it: the game clock and callbacks, input
// locks, the error log, the locale and platform of Zo, the title screen from the state registry
// and the browser hook. The web view and the shared UI resources belong to the UI kit, which sits
// above the connection: Main hands them in.
#pragma once

#include "tav/net/ConnectionShell.h"

namespace tav {

class EngineConnectionShell : public ConnectionShell {
public:
    static constexpr const char* TITLE_STATE = "TitleGameState";

    uint32_t now() const override;
    void scheduleCallback(int ms, std::function<void()> f) override;
    void unlockInputAll() override;
    void resumeClock() override;
    void traceLog(const std::string& text) override;
    void switchToTitle() override;
    std::string getLocale() const override;
    void setLocale(const std::string& locale) override;
    int platform() const override;
    std::string applicationVersion() const override;
    void showWebView(const std::string& path, std::function<void()> closed) override;
    void openBrowser(const std::string& url) override;
    void initCommonUI() override;

    std::function<void(const std::string&, std::function<void()>)> webView;
    std::function<void()> commonUI;
};

} // namespace tav
