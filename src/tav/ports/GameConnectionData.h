// The connection's reads of the settings, the player model and the server addresses.
#pragma once

#include "tav/net/ConnectionGameData.h"

namespace tav {

class GameConnectionData : public ConnectionGameData {
public:
    std::string getUIText(const std::string& key) const override;
    std::string getOtherText(const std::string& key) const override;
    bool isAccountLinkRuleOn() const override;
    void setupForLocale(const std::string& locale, std::function<void()> done) override;
    int32_t getUid() const override;
    std::string getDefaultServletHost(int retry) const override;
    void setResourceUrlBase(const std::string& url) override;
};

} // namespace tav
