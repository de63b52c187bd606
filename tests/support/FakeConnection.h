// Recording fakes of what the connection and device storage need of the engine, the dialogs,
// the settings and the player model, with a game clock that tests move by hand.
#pragma once

#include "tav/data/StorageShell.h"
#include "tav/net/ConnectionDialog.h"
#include "tav/net/ConnectionGameData.h"
#include "tav/net/ConnectionShell.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace strelltest {

class FakeShell : public tav::ConnectionShell {
public:
    uint32_t now() const override { return now_; }
    void scheduleCallback(int ms, std::function<void()> f) override;
    void unlockInputAll() override { ++unlocks; }
    void resumeClock() override { ++resumes; }
    void traceLog(const std::string& text) override;
    void switchToTitle() override;
    std::string getLocale() const override { return locale; }
    void setLocale(const std::string& value) override { locale = value; }
    int platform() const override { return platformNumber; }
    std::string applicationVersion() const override { return "1.0.0"; }
    void showWebView(const std::string& path, std::function<void()> closed) override;
    void openBrowser(const std::string& url) override { browsed.push_back(url); }
    void initCommonUI() override { ++commonUiInits; }

    // Moves the game clock and runs the engine callbacks that fell due, in order.
    void advance(uint32_t ms);
    void runDue();
    // The player closes the web view.
    void closeWebView();

    std::string locale = "ja";
    int platformNumber = 3;
    int unlocks = 0;
    int resumes = 0;
    int titles = 0;
    int commonUiInits = 0;
    std::vector<std::string> traces;
    std::vector<std::string> webViews;
    std::vector<std::string> browsed;

private:
    struct Pending {
        uint32_t due;
        std::function<void()> run;
    };
    uint32_t now_ = 1000;
    std::vector<Pending> pending_;
    std::function<void()> webViewClosed_;
};

class FakeDialog : public tav::ConnectionDialog {
public:
    struct Message {
        int kind;
        std::string text;
        std::optional<std::string> title;
        int size;
    };

    void open(bool useCurtain) override;
    void close() override;
    bool isOpened() const override { return opened_; }
    void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                           std::optional<std::string> title, int messageSize) override;

    // The message dialog on show, if any.
    const std::optional<Message>& showing() const { return showing_; }
    // The player presses a button of the message dialog on show.
    void press(int choice);

    int opens = 0;
    int curtainOpens = 0;
    std::vector<Message> shown;

private:
    bool opened_ = false;
    std::optional<Message> showing_;
    std::function<void(int)> callback_;
};

class FakeGameData : public tav::ConnectionGameData {
public:
    // Texts read back as "<key>", so tests see which key a dialog used.
    std::string getUIText(const std::string& key) const override;
    std::string getOtherText(const std::string& key) const override { return "https://example.test/" + key; }
    bool isAccountLinkRuleOn() const override { return accountLinkRule; }
    void setupForLocale(const std::string& locale, std::function<void()> done) override;
    int32_t getUid() const override { return uid; }
    // The last host that accepted a login, else hostPrefix followed by 101 + retry.
    std::string getDefaultServletHost(int retry) const override;
    void setResourceUrlBase(const std::string& url) override { resourceUrlBase = url; }

    std::map<std::string, std::string> texts;
    bool accountLinkRule = false;
    int32_t uid = -1;
    std::string hostPrefix = "127.0.0.";
    std::string resourceUrlBase;
    std::vector<std::string> localeSetups;
};

class FakeStorageShell : public tav::StorageShell {
public:
    std::string getLocale() const override { return shell ? shell->locale : locale; }
    void setLocale(const std::string& value) override;
    int platform() const override { return shell ? shell->platformNumber : platformNumber; }
    std::string osLanguage() const override { return os; }
    std::vector<std::string> preferredLanguages() const override { return preferred; }
    void readDeviceProperties() override { ++deviceReads; }
    bool hasRuleFlag(int flag) const override { return flags.count(flag) > 0; }
    std::vector<std::string> localeCodes() const override { return codes; }
    void setupForLocale(const std::string& l, std::function<void()> done) override;
    std::string getUIText(const std::string& key) const override { return "<" + key + ">"; }
    void setAudioSwitches(bool music, bool sound, bool voice) override { audio = {music, sound, voice}; }
    void traceLog(const std::string& text) override { traces.push_back(text); }
    double timeZoneTimeInMillis() const override { return zoneMillis; }
    // The connection's, as the game has it.
    void generateUiid(std::function<void(const std::string&)> callback, int retryMax) override;

    // When set, the locale and platform are the connection shell's.
    FakeShell* shell = nullptr;
    std::string locale = "ja";
    int platformNumber = 3;
    std::string os = "ja";
    std::vector<std::string> preferred;
    std::set<int> flags;
    std::vector<std::string> codes = {"ja", "en", "ko", "zh-TW", "fr", "id", "pt", "th", "zh-CN"};
    std::vector<std::string> setups;
    std::vector<bool> audio;
    std::vector<std::string> traces;
    int deviceReads = 0;
    double zoneMillis = 1.7e12;
};

} // namespace strelltest
