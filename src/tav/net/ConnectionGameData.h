// What the connection reads of the settings, the player model and the application settings:
// UI and other texts, the account-link rules, the locale's settings file, the player's uid, the
// servlet hosts and the static-file base.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tav {

class ConnectionGameData {
public:
    virtual ~ConnectionGameData() = default;

    virtual std::string getUIText(const std::string& key) const = 0;
    virtual std::string getOtherText(const std::string& key) const = 0;
    // Either platform account-link rule of the settings is on.
    virtual bool isAccountLinkRuleOn() const = 0;
    // Obtains the settings file of a locale; done runs when it is in.
    virtual void setupForLocale(const std::string& locale, std::function<void()> done) = 0;
    // -1 before login.
    virtual int32_t getUid() const = 0;
    // The last host that accepted a login, else the configured pattern filled with 101 + retry.
    virtual std::string getDefaultServletHost(int retry) const = 0;
    virtual void setResourceUrlBase(const std::string& url) = 0;
};

} // namespace tav
