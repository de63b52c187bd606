// The client's one connection to the game server: the servlet addresses, the login with its
// redirects and host fail-over, the device-id, take-over and account-link forms, and the
// encrypted, sequenced packets with their resend and give-up timers, reply decoding, error
// dialogs, extra responses and error reports. One two-way request is in flight at a time.
#pragma once

#include "platform/http/HttpClient.h"
#include "platform/process/ProcessReset.h"
#include "tav/data/compati/StrellPacket.h"
#include "tav/data/compati/Value.h"
#include "tav/net/AESEncryptor.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tav {

class ConnectionDialog;
class ConnectionGameData;
class ConnectionShell;

class HttpConnector {
public:
    using Callback = std::function<void(const Value&)>;

    static constexpr uint32_t RETRY_TIME = 7000;
    static constexpr uint32_t CONFIRM_RETRY_TIME = 18000;
    // Watches of the form requests: an attempt unanswered for this long fails over.
    static constexpr uint32_t LOGIN_WATCH_TIME = 20000;
    static constexpr uint32_t UIID_WATCH_TIME = 16000;
    // Take-over and account link have no watch of their own in the game; they get the login's.
    static constexpr uint32_t FORM_WATCH_TIME = 20000;
    static constexpr uint32_t TURN_CHECK_TIME = 30;
    static constexpr int LOGIN_FAILOVER_MAX = 3;
    // Redirects one login follows before it is treated as a failed login.
    static constexpr int LOGIN_REDIRECT_MAX = 5;
    static constexpr int HTTP_IDLE_TIMEOUT = 40000;
    static constexpr uint8_t FIRST_SEQUENCE_NUMBER = 180;

    static constexpr const char* SERVLET_ENTRANCE = "entrance";
    static constexpr const char* SERVLET_UIID = "uiid";
    static constexpr const char* SERVLET_TAKEOVER = "takeover";
    static constexpr const char* SERVLET_MAIN = "main";
    static constexpr const char* SERVLET_EXTRA_UIID = "exlogin";
    static constexpr const char* SERVLET_REPORT = "report";
    static constexpr const char* URL_PATH_SERVLET = "/pelm/";
    static constexpr const char* URL_PATH_STATIC = "/pelm/static/";
    static constexpr const char* MAINTENANCE_PAGE = "rsrc/html/maintenance.html";

    struct Ports {
        std::shared_ptr<ConnectionShell> shell;
        std::shared_ptr<ConnectionDialog> dialog;
        std::shared_ptr<ConnectionGameData> game;
        // The HTTP client; the process-wide one when unset.
        std::shared_ptr<plat::HttpClient> http;
    };

    // Main installs the ports before the first use of main(); tests install fakes.
    static void install(Ports ports);
    static HttpConnector& main();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // Runs the connection's timers on the game clock; Main calls it once a frame.
    void update();

    // Packets (game requests).
    void sendRequest(std::shared_ptr<StrellPacket> packet, Callback callback, bool forwardTitle = false);
    bool isResponseWaiting() const { return flight_ != nullptr; }
    bool cancel();
    void setExtraResponseCallback(Callback callback) { extraResponseCallback_ = std::move(callback); }
    static void sendTraceLog(const std::string& log);

    // Endpoints and the form requests.
    std::string getServletUrl(const std::string& servlet) const;
    std::string getServletResourceUrl(const std::string& path) const;
    void login(std::function<void(int)> callback, const std::string& idfv, bool noRedirect = false);
    bool isLoggedIn() const { return sessionId_.has_value(); }
    void generateUiid(std::function<void(const std::string&)> callback, int retryMax);
    // The callback gets the whole reply, or null when the server could not be reached.
    void useTakeoverCode(const std::string& code, const std::string& password, const std::string& uiid,
                         std::function<void(const Value&)> callback);
    void checkExterUiid(std::function<void(bool)> callback);

    const std::string& servletHost() const { return servletHost_; }
    int sequenceNumber() const { return sequenceNumber_; }
    int loginRetryCount() const { return loginRetryCount_; }
    const std::vector<std::string>& loginHostHistory() const { return loginHostHistory_; }
    // A session as a login would open it, for tests of the packet exchange alone.
    void setSessionForTests(const std::string& sessionId, const std::vector<uint8_t>& key);

private:
    struct Request;
    struct Flight;
    struct Timer {
        uint32_t start;
        uint32_t delay;
        std::function<void()> run;
    };
    enum class Role { First, Resend };

    explicit HttpConnector(Ports ports);

    void schedule(uint32_t delay, std::function<void()> run);
    void beginRequestWithCheckOverlap(std::shared_ptr<Request> request);
    void waitForTurn(std::shared_ptr<Request> request);
    void beginRequest(std::shared_ptr<Request> request, bool useCurtain = false);
    void launch(const std::shared_ptr<Flight>& flight, bool useCurtain);
    void retire(const std::shared_ptr<Flight>& flight);
    plat::HttpRequestId doRequest(const std::shared_ptr<Flight>& flight, Role role);
    void handleConnection(const std::weak_ptr<Flight>& flight, plat::HttpRequestId connection, plat::HttpResult&& result);
    void handleComplete(const std::shared_ptr<Flight>& flight, const std::vector<uint8_t>& body);
    void showConnectionError(const std::shared_ptr<Flight>& flight);
    void showNegativeCode(int code, const std::vector<uint8_t>& body);
    void errorPath(const std::shared_ptr<Request>& request, const std::string& error);
    void resetOnError(const std::shared_ptr<Request>& request);
    void giveUp();
    void toTitle();
    std::string atLoginText() const;
    int atLoginKind() const;

    void startLogin(std::function<void(int)> callback, const std::string& idfv, bool noRedirect);
    void handleLoginReply(const Value& reply, std::function<void(int)> callback, const std::string& idfv);
    void loginFailOver(std::function<void(int)> callback, const std::string& idfv);
    void handleExSignIn(const Value& reply, int code, const std::optional<std::string>& linked,
                        std::function<void()> decline, std::function<void()> done);
    void adoptLinkedAccount(const Value& reply, std::function<void()> then);
    void startUiid(std::function<void(const std::string&)> callback, int retryMax);
    void uiidFailOver(std::function<void(const std::string&)> callback, int retryMax);
    void startFormRequest(std::shared_ptr<Request> request, uint32_t watch, std::function<void()> onFailure);
    std::string textOf(const std::string& key) const;

    Ports ports_;
    std::string servletHost_;
    AESEncryptor encryptor_;
    std::optional<std::string> sessionId_;
    std::shared_ptr<Flight> flight_;
    uint8_t sequenceNumber_ = FIRST_SEQUENCE_NUMBER;
    std::array<uint8_t, 256> responseSequences_{};
    Callback extraResponseCallback_;
    int loginRetryCount_ = 0;
    int loginRedirects_ = 0;
    // Set while a form request's failure runs for a server that failed TLS verification.
    bool securityRefused_ = false;
    std::vector<std::string> loginHostHistory_;
    std::vector<Timer> timers_;
    std::set<std::string> traceLogMap_;
};

} // namespace tav
