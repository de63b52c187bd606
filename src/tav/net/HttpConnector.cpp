/*
 * Posts the game's requests to its servlets over HTTP and turns the replies into decoded values,
 * dialogs or a return to the title screen. One two-way request is in the air at a time: flight_
 * holds it, its callbacks keep weak references, and whatever arrives for a flight that is no
 * longer flight_ is dropped. Packets are sequenced, encrypted and guarded by resend and error
 * timers, while login, device id, take-over and link requests are plain forms with a single watch
 * timer. A login must succeed before packets can be sent, because it supplies the session id and
 * the key. The ports must be installed before first use, and update() must be called regularly for
 * the timers to run.
 */
#include "tav/net/HttpConnector.h"

#include "platform/http/Http.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/net/ConnectionDialog.h"
#include "tav/net/ConnectionGameData.h"
#include "tav/net/ConnectionShell.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/data/compati/ServletConstants.h"
#include "zokr/util/ZoNumber.h"
#include "zokr/util/ZoUtf8.h"

#include <iostream>
#include <stdexcept>

namespace tav {

namespace {

// Empty until main() builds the connector. It is returned by reference so that install() and
// resetForTests() can drop the connector in place.
std::unique_ptr<HttpConnector>& instance()
{
    static std::unique_ptr<HttpConnector> connector;
    return connector;
}

// Kept apart from the connector, so the connector can be dropped and later rebuilt from the same
// ports.
HttpConnector::Ports& installedPorts()
{
    static HttpConnector::Ports ports;
    return ports;
}

bool hasPort(const std::string& host) { return host.find(':') != std::string::npos; }

// A host from a redirect is a bare name with an optional port: no scheme, path or user part.
bool isPlainHost(const std::string& host)
{
    // An empty name or one over 255 characters is refused. Text such as "a/b" or "user@a" fails on
    // its slash or at sign.
    if (host.empty() || host.size() > 255)
        return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok)
            return false;
    }
    return true;
}

// A missing or non-numeric value reads as 0, so callers switch on 0 rather than meet an exception.
int intOf(const Value& value)
{
    return value.isNumber() ? zokr::ZoNumber::toInt32(value.asNumber()) : 0;
}

// A value that is not a list, or an index past its end, yields one shared default Value. Callers
// can therefore chain lookups and test only the type of the result. A reference to a real element
// lives no longer than the list it came from.
const Value& elementOf(const Value& list, size_t index)
{
    static const Value none;
    if (!list.isList() || list.asList().size() <= index)
        return none;
    return list.asList()[index];
}

// The search resumes after the inserted text, so a replacement that itself contains the pattern
// does not loop. "a%1b%1" with "X" becomes "aXb%1", resumes at position 2 and ends as "aXbX". The
// pattern must not be empty, since an empty one matches at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

struct HttpConnector::Request {
    std::string url;
    // Fixed when the request is made, so a resend posts the identical body.
    plat::HttpForm form;
    // When false the request is posted without a flight, and its reply and any failure are
    // ignored.
    bool twoWay = true;
    // Makes launch() arm the resend timer and the error dialog timer.
    bool withTimers = false;
    // A transport failure goes straight to the title screen instead of waiting for a resend.
    bool forwardTitle = false;
    bool showLoading = true;
    // Index into responseSequences_, 0 to 255 for packets. Form requests keep -1 and must not be
    // used as an index.
    int sequence = -1;
    // Receives the decoded main value. It runs inside the try block of handleComplete(), so
    // throwing from it is how a handler rejects a malformed reply.
    std::function<void(const Value&)> handler;
    // Form requests of the login family: what a transport failure or an unanswered watch does.
    std::function<void()> onFailure;
};

// One request together with every connection opened for it, the first and any resends. A retry
// from the error dialog reuses the same flight, so a late reply to an earlier connection still
// counts.
struct HttpConnector::Flight {
    std::shared_ptr<Request> request;
    // Connections that retire() must cancel. One that failed is removed as soon as its failure
    // arrives.
    std::vector<plat::HttpRequestId> connections;
    // Stays 0 until the resend timer fires. handleConnection() uses it to tell a refusal on the
    // resend from one on the first connection.
    plat::HttpRequestId latestResend = 0;
    // Ensures that a transport failure and the watch timer together run the failure action once
    // for this flight.
    bool failedOver = false;
    // The server failed TLS verification: its timers neither resend nor ask again.
    bool refused = false;
};

void HttpConnector::install(Ports ports)
{
    installedPorts() = std::move(ports);
    instance().reset();
}

// Builds the connector on first use and again after install(). The shell, dialog and game ports
// are required, while a null http port is accepted because the constructor falls back to the
// platform client.
HttpConnector& HttpConnector::main()
{
    auto& connector = instance();
    if (!connector) {
        const Ports& ports = installedPorts();
        if (!ports.shell || !ports.dialog || !ports.game)
            throw std::logic_error("HttpConnector used before its ports were installed");
        connector.reset(new HttpConnector(ports));
    }
    return *connector;
}

void HttpConnector::resetForTests()
{
    if (auto& connector = instance()) {
        // Cancelled while the connector still exists, because the connection callbacks hold a raw
        // pointer to it.
        connector->cancel();
        connector.reset();
    }
    installedPorts() = Ports{};
}

HttpConnector::HttpConnector(Ports ports)
    : ports_(std::move(ports))
{
    // The platform owns its client, so the shared pointer gets a deleter that does nothing.
    if (!ports_.http)
        ports_.http = std::shared_ptr<plat::HttpClient>(&plat::Http::client(), [](plat::HttpClient*) {});
    // Login redirects and fail-overs replace this host later, and every URL built afterwards
    // follows the change.
    servletHost_ = ports_.game->getDefaultServletHost(0);
    ports_.http->setDefaults(plat::HttpDefaults{HTTP_IDLE_TIMEOUT, true});
}

void HttpConnector::setSessionForTests(const std::string& sessionId, const std::vector<uint8_t>& key)
{
    encryptor_.setKeyBytes(key);
    sessionId_ = sessionId;
}

std::string HttpConnector::textOf(const std::string& key) const { return ports_.game->getUIText(key); }

// Timers run on the game clock and are the connection's own: a screen switch does not drop
// them, so a request in flight always ends in its reply, its resend or its error dialog.
void HttpConnector::schedule(uint32_t delay, std::function<void()> run)
{
    timers_.push_back(Timer{ports_.shell->now(), delay, std::move(run)});
}

void HttpConnector::update()
{
    // The time is read once, so all timers in this pass are judged against the same moment.
    const uint32_t now = ports_.shell->now();
    // Timers made while these run wait for the next update.
    std::vector<Timer> due;
    // The elapsed time is an unsigned 32-bit difference, which stays right when the clock wraps. A
    // timer started at 4294967290 and checked at 10 has an elapsed time of 16.
    std::vector<Timer> waiting;
    for (Timer& timer : timers_)
        (static_cast<uint32_t>(now - timer.start) >= timer.delay ? due : waiting).push_back(std::move(timer));
    // The remaining timers are put back before any due one runs, because a running timer may call
    // schedule() and append to timers_. Due timers then run in the order they were scheduled.
    timers_ = std::move(waiting);
    for (Timer& timer : due)
        timer.run();
}

std::string HttpConnector::getServletUrl(const std::string& servlet) const
{
    if (servletHost_.find("://") != std::string::npos)
        return servletHost_ + URL_PATH_SERVLET + servlet;
    const bool secure = servlet == SERVLET_ENTRANCE || servlet == SERVLET_TAKEOVER || servlet == SERVLET_UIID;
    const std::string port = hasPort(servletHost_) ? "" : (secure ? ":8443" : ":8080");
    return (secure ? "https://" : "http://") + servletHost_ + port + URL_PATH_SERVLET + servlet;
}

std::string HttpConnector::getServletResourceUrl(const std::string& path) const
{
    // A host that names its scheme is taken as it stands, as for the servlets.
    if (servletHost_.find("://") != std::string::npos)
        return servletHost_ + URL_PATH_STATIC + path;
    return "http://" + servletHost_ + (hasPort(servletHost_) ? "" : ":8080") + URL_PATH_STATIC + path;
}

// ---- Packets ----

void HttpConnector::sendRequest(std::shared_ptr<StrellPacket> packet, Callback callback, bool forwardTitle)
{
    // The session id is set by a successful login, and no packet can be built without it.
    if (!sessionId_)
        throw std::runtime_error("sendRequest before login");
    // The counter is one byte and wraps from 255 to 0, so it always fits the table of answered
    // sequences.
    sequenceNumber_ = static_cast<uint8_t>(sequenceNumber_ + 1);
    // Clears the mark left when this number was last used. A slot still set to 1 would make the
    // reply look like a duplicate and silence the timers.
    responseSequences_[sequenceNumber_] = 0;
    // The number must be in the packet before it is serialised below. It travels as a signed byte,
    // so 200 is stored as -56, and handleComplete() reads it back unsigned as 200.
    packet->sequence = static_cast<int8_t>(sequenceNumber_);

    ByteBuffer buffer;
    CompatibleDataIO::write(buffer, Value::record(packet));
    auto request = std::make_shared<Request>();
    request->url = getServletUrl(SERVLET_MAIN);
    request->form = {{ServletConstants::REQUEST_PARAM_SESSION, *sessionId_},
                     {ServletConstants::REQUEST_PARAM_ENCRYPTED, encryptor_.encryptForBase64(buffer.bytes())}};
    // A packet without a callback becomes one-way, though it still waits its turn behind a flight.
    request->twoWay = static_cast<bool>(callback);
    // A request that falls back to the title has no timers, so it is neither resent nor given the
    // retry dialog.
    request->withTimers = !forwardTitle;
    request->forwardTitle = forwardTitle;
    // Fetching guild messages does not open the loading dialog.
    request->showLoading = packet->type != ServletConstants::PACKET_GET_GUILD_MESSAGES;
    request->sequence = sequenceNumber_;
    request->handler = std::move(callback);
    beginRequestWithCheckOverlap(std::move(request));
}

// Starts the request at once if nothing is in flight, and otherwise queues it. Code that calls
// beginRequest() directly must make sure itself that no flight exists.
void HttpConnector::beginRequestWithCheckOverlap(std::shared_ptr<Request> request)
{
    if (!flight_) {
        beginRequest(std::move(request));
        return;
    }
    waitForTurn(std::move(request));
}

// Each waiting request checks on its own engine callback, so waiting requests are checked in
// the order they began to wait, and a screen switch drops those that never got their turn.
void HttpConnector::waitForTurn(std::shared_ptr<Request> request)
{
    // Each failed check registers a new callback carrying the same request. The lambda is mutable
    // so that it can move the pointer on instead of copying it.
    ports_.shell->scheduleCallback(TURN_CHECK_TIME, [this, request]() mutable {
        if (flight_)
            waitForTurn(std::move(request));
        else
            beginRequest(std::move(request));
    });
}

void HttpConnector::beginRequest(std::shared_ptr<Request> request, bool useCurtain)
{
    // A second flight would overwrite flight_, and the replies to the first would then be dropped
    // as stale. One-way requests pass this check too.
    if (flight_)
        throw std::logic_error("beginRequest overlapped");
    if (!request->twoWay) {
        ports_.http->start(plat::HttpRequest{plat::HttpRequest::Method::Post, request->url, request->form},
                           [](plat::HttpResult&&) {});
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->request = std::move(request);
    launch(flight, useCurtain);
}

// Serves both the first start and a retry from the error dialog. On a retry the flight keeps its
// earlier connections, and a previous TLS refusal is cleared so that the new attempt is judged
// afresh.
void HttpConnector::launch(const std::shared_ptr<Flight>& flight, bool useCurtain)
{
    const Request& request = *flight->request;
    if (request.showLoading)
        ports_.dialog->open(useCurtain);
    // Set before the connection starts, because callbacks and timers act only on the flight found
    // here.
    flight_ = flight;
    flight->refused = false;
    doRequest(flight, Role::First);
    if (!request.withTimers)
        return;
    const int sequence = request.sequence;
    std::weak_ptr<Flight> weak = flight;
    // Yields the flight only while it is still unanswered: it must exist, be the current one, not
    // be refused and have no answered mark on its sequence. A timer that gets null does nothing,
    // so timers need not be removed when a reply arrives.
    auto awaiting = [this, weak, sequence]() -> std::shared_ptr<Flight> {
        auto f = weak.lock();
        if (!f || f != flight_ || f->refused || (sequence >= 0 && responseSequences_[sequence] != 0))
            return nullptr;
        return f;
    };
    // The resend posts the same body on a second connection and leaves the first one open, so
    // either may bring the reply.
    schedule(RETRY_TIME, [this, awaiting] {
        if (auto f = awaiting())
            f->latestResend = doRequest(f, Role::Resend);
    });
    // The flight stays current while the dialog is shown, so a late reply can still complete it
    // and close the dialog.
    schedule(CONFIRM_RETRY_TIME, [this, awaiting] {
        if (auto f = awaiting())
            showConnectionError(f);
    });
}

// Offers a retry or a return to the title. Choice 0 launches the same flight again; any other
// choice cancels its connections and leaves for the title screen.
void HttpConnector::showConnectionError(const std::shared_ptr<Flight>& flight)
{
    std::weak_ptr<Flight> weakFlight = flight;
    ports_.dialog->showMessageDialog(
        ConnectionDialog::TYPE_CONNECTION_ERROR, textOf("message.connection.error"), [this, weakFlight](int choice) {
            // The reply may have arrived while the dialog was open, and the choice then no longer
            // applies to anything.
            auto again = weakFlight.lock();
            if (!again || again != flight_)
                return;
            ports_.dialog->close();
            if (choice == 0) {
                // The same request once more; its earlier connections stay its own.
                again->request->forwardTitle = false;
                // The retry has timers even if the request first ran without them, so silence
                // leads back to this dialog.
                again->request->withTimers = true;
                launch(again, true);
                return;
            }
            giveUp();
            toTitle();
        });
}

plat::HttpRequestId HttpConnector::doRequest(const std::shared_ptr<Flight>& flight, Role role)
{
    std::weak_ptr<Flight> weak = flight;
    // The callback has to be created before start() returns the id, so both share a cell that is
    // filled in afterwards.
    auto id = std::make_shared<plat::HttpRequestId>(0);
    *id = ports_.http->start(plat::HttpRequest{plat::HttpRequest::Method::Post, flight->request->url, flight->request->form},
                             [this, weak, id](plat::HttpResult&& result) { handleConnection(weak, *id, std::move(result)); });
    flight->connections.push_back(*id);
    (void)role;
    return *id;
}

void HttpConnector::retire(const std::shared_ptr<Flight>& flight)
{
    // flight_ is cleared before the connections are cancelled, so a callback that ran during the
    // cancelling would find this flight no longer current. A flight that has already been replaced
    // leaves flight_ alone.
    if (flight_ == flight)
        flight_.reset();
    for (plat::HttpRequestId id : flight->connections)
        ports_.http->cancel(id);
    flight->connections.clear();
}

void HttpConnector::giveUp()
{
    // The copy matters: retire() takes a reference and resets flight_, so passing flight_ itself
    // would leave it with a null pointer before its loop.
    if (auto flight = flight_)
        retire(flight);
}

// Returns whether there was a flight to cancel. Its handler is not called, and requests still
// waiting for their turn are left in place.
bool HttpConnector::cancel()
{
    if (!flight_)
        return false;
    giveUp();
    ports_.dialog->close();
    return true;
}

void HttpConnector::toTitle() { ports_.shell->switchToTitle(); }

// Every connection's result comes through here, from first sends and resends alike. Failures are
// sorted by the kind of request. A usable result ends the flight and goes on to handleComplete().
void HttpConnector::handleConnection(const std::weak_ptr<Flight>& weak, plat::HttpRequestId connection,
                                     plat::HttpResult&& result)
{
    auto flight = weak.lock();
    if (!flight)
        return;
    if (result.failure == plat::HttpFailure::Security || result.failure == plat::HttpFailure::Transport) {
        // A peer that fails TLS verification is not the game's server: nothing goes to it again,
        // no other host is tried, and the request ends in its error dialog at once. The line
        // says what happened, never what the peer showed.
        const bool insecure = result.failure == plat::HttpFailure::Security;
        if (insecure)
            std::cerr << "HttpConnector: the server failed TLS verification; the request ends here\n";
        // A finished connection needs no cancelling, so it leaves the list even when its flight is
        // no longer current.
        std::erase(flight->connections, connection);
        if (flight != flight_)
            return;
        // The local shared pointer keeps this request alive even when the failure action below
        // retires its flight. A plain transport failure that matches no branch changes nothing
        // more: the timers then resend or show the dialog.
        const Request& request = *flight->request;
        if (request.forwardTitle) {
            retire(flight);
            ports_.shell->resumeClock();
            ports_.dialog->close();
            toTitle();
        } else if (request.onFailure) {
            // Raised only for the length of this call, so that loginFailOver() and uiidFailOver()
            // go to their dialog instead of trying another host. An unanswered watch finds it
            // false and may still fail over.
            securityRefused_ = insecure;
            request.onFailure();
            securityRefused_ = false;
        } else if (insecure) {
            // Set before the dialog opens, so that the pending timers do not resend or open a
            // second dialog over it.
            flight->refused = true;
            showConnectionError(flight);
        }
        return;
    }
    // A refusal on the resend connection leaves the decision to the first one and the timers.
    if (connection == flight->latestResend && !result.body.empty() && static_cast<int8_t>(result.body[0]) < 0)
        return;
    if (flight != flight_)
        return;
    // The flight is retired and the dialog closed before the reply is handled. The handler can
    // then begin a new request without overlapping, and a dialog it opens is not closed again
    // here. Retiring also cancels the other connection of a resent request.
    retire(flight);
    ports_.dialog->close();
    handleComplete(flight, result.body);
}

// Takes the body apart: a signed code byte, then a payload that may be encrypted, may begin with a
// sequence byte, and holds a main value with an optional list of extras. Anything thrown along the
// way, by the handlers too, ends in errorPath().
void HttpConnector::handleComplete(const std::shared_ptr<Flight>& flight, const std::vector<uint8_t>& body)
{
    const std::shared_ptr<Request>& request = flight->request;
    try {
        if (body.empty())
            throw ResponseMismatchError("empty response");
        // Read as signed, so a first byte of 255 is code -1 and counts as a refusal.
        const int code = static_cast<int8_t>(body[0]);
        if (code < 0) {
            resetOnError(request);
            showNegativeCode(code, body);
            return;
        }
        std::vector<uint8_t> values(body.begin() + 1, body.end());
        // Both codes announce an encrypted payload, and only one of them puts the sequence byte in
        // front. Other non-negative codes are decoded as they stand.
        if (code == ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE || code == ServletConstants::RESPONSE_ENCRYPTED) {
            values = encryptor_.decrypt(values);
            if (code == ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE) {
                if (values.empty())
                    throw ResponseMismatchError("no sequence in the response");
                const uint8_t sequence = values.front();
                // A request that was resent can be answered twice. The second answer ends here
                // without reaching the handler.
                if (responseSequences_[sequence] != 0)
                    return;
                // Marking the number also makes the timers of that request do nothing. The byte is
                // then removed so that decoding starts at the main value.
                responseSequences_[sequence] = 1;
                values.erase(values.begin());
            }
        }
        ByteBuffer buffer(std::move(values));
        const Value mainValue = CompatibleDataIO::read(buffer);
        Value extra;
        // Bytes left after the main value hold one more value. It is decoded and checked to be a
        // list before any handler runs, so a malformed tail rejects the whole reply.
        const bool hasExtra = buffer.remaining() > 0;
        if (hasExtra) {
            extra = CompatibleDataIO::read(buffer);
            if (!extra.isList())
                throw ResponseMismatchError("responseObjExtra " + ResponseMismatchError::describe(extra));
        }
        if (request->handler)
            request->handler(mainValue);
        // The extras are delivered one by one after the request's own handler has finished.
        if (hasExtra && extraResponseCallback_) {
            const Value::List extras = extra.asList();
            for (const Value& element : extras)
                extraResponseCallback_(element);
        }
    } catch (const std::exception& error) {
        errorPath(request, error.what());
    }
}

// Shared by refusals and malformed replies. It marks the sequence as answered so that its timers
// and late duplicates are ignored, skips one sequence number, and gives back the input and clock
// that the request may have held. Form requests have no sequence to mark.
void HttpConnector::resetOnError(const std::shared_ptr<Request>& request)
{
    if (request->sequence >= 0)
        responseSequences_[request->sequence] = 1;
    sequenceNumber_ = static_cast<uint8_t>(sequenceNumber_ + 1);
    ports_.shell->unlockInputAll();
    ports_.shell->resumeClock();
}

// The exact error goes to the trace log, and the player sees a fixed text. Any choice leads to the
// title screen.
void HttpConnector::errorPath(const std::shared_ptr<Request>& request, const std::string& error)
{
    resetOnError(request);
    ports_.shell->traceLog(error);
    ports_.dialog->showMessageDialog(ConnectionDialog::TYPE_ERROR, textOf("message.error.response_mismatch"), [this](int) {
        // The failed flight was already retired, so this ends only a request begun since then, for
        // example by a handler that started one and then threw.
        giveUp();
        ports_.dialog->close();
        toTitle();
    });
}

int HttpConnector::atLoginKind() const
{
    return ports_.shell->isLocaleTovanel() ? ConnectionDialog::TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN
                                           : ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN;
}

// Tovanel locales look up their own text by suffix: locale "xx" uses
// "message.connection.error.atlogin.xx".
std::string HttpConnector::atLoginText() const
{
    const std::string key = "message.connection.error.atlogin";
    return textOf(ports_.shell->isLocaleTovanel() ? key + "." + ports_.shell->getLocale() : key);
}

// Handles the refusals, which are codes below zero. Apart from a closed session, which goes to the
// title at once, each shows a dialog first and reaches the title from it.
void HttpConnector::showNegativeCode(int code, const std::vector<uint8_t>& body)
{
    auto dialog = ports_.dialog;
    auto closeToTitle = [this](int) {
        ports_.dialog->close();
        toTitle();
    };
    const std::string noTitle;
    switch (code) {
    case ServletConstants::RESPONSE_SESSION_CLOSED:
        toTitle();
        return;
    case ServletConstants::RESPONSE_MAINTENANCE:
        if (ports_.shell->isLocaleTovanel()) {
            dialog->showMessageDialog(ConnectionDialog::TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN,
                                      textOf("message.error.maintenance"), closeToTitle);
            return;
        }
        // Choice 0 opens the maintenance page and hands the return to the title over to the web
        // view; other choices return directly.
        dialog->showMessageDialog(ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN, textOf("message.error.maintenance"),
                                  [this](int choice) {
                                      ports_.dialog->close();
                                      if (choice == 0)
                                          ports_.shell->showWebView(MAINTENANCE_PAGE, [this] { toTitle(); });
                                      else
                                          toTitle();
                                  });
        return;
    case ServletConstants::RESPONSE_CONGESTION:
        dialog->showMessageDialog(ConnectionDialog::TYPE_ERROR, textOf("message.error.congestion"), closeToTitle, noTitle);
        return;
    case ServletConstants::RESPONSE_INVALID_REQUEST:
        dialog->showMessageDialog(ConnectionDialog::TYPE_ERROR, textOf("message.error.response_mismatch"), closeToTitle);
        return;
    case ServletConstants::RESPONSE_REJECT_WITH_MESSAGE: {
        std::string message;
        try {
            // The text starts after the code byte. handleComplete() has already rejected an empty
            // body, so the length cannot go below zero.
            ByteBuffer buffer(body.data() + 1, body.size() - 1);
            message = buffer.readUTF();
        } catch (const std::exception&) {
            // A refusal whose text is cut short still refuses; it is shown as a server error.
            message = textOf("message.error.server_internal");
        }
        dialog->showMessageDialog(ConnectionDialog::TYPE_ERROR, message, closeToTitle, noTitle);
        return;
    }
    default:
        dialog->showMessageDialog(ConnectionDialog::TYPE_ERROR, textOf("message.error.server_internal"), closeToTitle);
        return;
    }
}

void HttpConnector::sendTraceLog(const std::string& log)
{
    // With no connector and no game port there is nowhere to report to. Returning here keeps an
    // early log call from throwing in main().
    if (!instance() && !installedPorts().game)
        return;
    HttpConnector& connector = main();
    // A log is sent once for each distinct prefix of 100 UTF-16 units during the connector's life.
    // Two logs that differ only after that point count as the same, though the one that is sent
    // goes out in full.
    if (!connector.traceLogMap_.insert(zokr::ZoUtf8::prefixByUtf16(log, 100)).second)
        return;
    // Reports go to the first default host, whatever host redirects or fail-overs have chosen.
    const std::string host = connector.ports_.game->getDefaultServletHost(0);
    const std::string base = host.find("://") != std::string::npos ? host
                                                                    : "http://" + host + (hasPort(host) ? "" : ":8080");
    plat::HttpForm form = {{ServletConstants::REQUEST_PARAM_UID, std::to_string(connector.ports_.game->getUid())},
                           {ServletConstants::REQUEST_PARAM_UIID, DataStorage::getUiid().value_or("")},
                           {ServletConstants::REQUEST_PARAM_LOG, log}};
    // Posted outside the flight, so a report neither waits for a running request nor disturbs it.
    connector.ports_.http->start(
        plat::HttpRequest{plat::HttpRequest::Method::Post, base + URL_PATH_SERVLET + SERVLET_REPORT, std::move(form)},
        [](plat::HttpResult&&) {});
}

// ---- Form requests: login, device id, take-over, account link ----

void HttpConnector::startFormRequest(std::shared_ptr<Request> request, uint32_t watch, std::function<void()> onFailure)
{
    // Form requests are tracked as flights but use the single watch below in place of the packet
    // timers.
    request->twoWay = true;
    request->withTimers = false;
    // Throws if a flight exists, so each caller must have ended or excluded one first. On return
    // flight_ is the new flight.
    beginRequest(request);
    std::weak_ptr<Flight> weak = flight_;
    // A transport failure or an unanswered watch fails the attempt over, once.
    auto failOnce = [this, weak, onFailure = std::move(onFailure)] {
        auto flight = weak.lock();
        if (!flight || flight != flight_ || flight->failedOver)
            return;
        // Set before the action runs, because the action may leave this flight current under a
        // dialog, and the watch would otherwise repeat it.
        flight->failedOver = true;
        onFailure();
    };
    flight_->request->onFailure = failOnce;
    // The watch shares one function with the transport failure, so whichever comes second finds
    // the flag set or the flight replaced.
    schedule(watch, failOnce);
}

void HttpConnector::login(std::function<void(int)> callback, const std::string& idfv, bool noRedirect)
{
    // Reset only for a login asked for from outside. Redirects and retries go through startLogin()
    // and keep counting, which is what bounds a chain of redirects.
    loginRedirects_ = 0;
    startLogin(std::move(callback), idfv, noRedirect);
}

void HttpConnector::startLogin(std::function<void(int)> callback, const std::string& idfv, bool noRedirect)
{
    using SC = ServletConstants;
    auto localData = DataStorage::getLocalData();
    const int linkType = DataStorage::getExUiidType();
    plat::HttpForm form = {
        {SC::REQUEST_PARAM_UIID, DataStorage::getUiid().value_or("")},
        {SC::REQUEST_PARAM_APP_VERSION, ports_.shell->applicationVersion()},
        {SC::REQUEST_PARAM_APP_PLATFORM, std::to_string(ports_.shell->platform())},
        {SC::REQUEST_PARAM_COMPATIBLE_VERSION, std::to_string(CompatibleDataIO::CURRENT_VERSION)},
        {SC::REQUEST_PARAM_IDFV, idfv},
        {SC::REQUEST_PARAM_LOCALE, ports_.shell->getLocale()},
        {SC::REQUEST_PARAM_GUILDID, std::to_string(localData ? localData->guildID : -1)},
    };
    const int override = DataStorage::getExUiidOverried();
    // Override values -2 and 3 leave the link fields out of the form.
    if (ports_.game->isAccountLinkRuleOn() && override != -2 && override != 3) {
        form.emplace_back(SC::REQUEST_PARAM_EXUIID, DataStorage::getExUiid().value_or(""));
        form.emplace_back(SC::REQUEST_PARAM_EXUIID_OVERRIDE, std::to_string(override));
        form.emplace_back(SC::REQUEST_PARAM_EXUIID_TYPE, std::to_string(linkType));
        // The form already holds the old override as text, so this change affects only later
        // requests.
        DataStorage::setExUiidOverride(-1, linkType);
    }
    // 3 is the value checkExterUiid() stores when it sends its request. A login that finds it puts
    // 0 back.
    if (override == 3)
        DataStorage::setExUiidOverride(0, linkType);
    if (noRedirect)
        form.emplace_back(SC::REQUEST_PARAM_NO_REDIRECT, "");

    // Records every host asked since the last accepted login, so that handleLoginReply() can
    // recognise a redirect to a host already visited.
    loginHostHistory_.push_back(servletHost_);
    auto request = std::make_shared<Request>();
    // The URL is fixed from the current servletHost_, so redirects and fail-overs must change the
    // host before calling startLogin().
    request->url = getServletUrl(SERVLET_ENTRANCE);
    request->form = std::move(form);
    request->handler = [this, callback, idfv](const Value& reply) { handleLoginReply(reply, callback, idfv); };
    startFormRequest(request, LOGIN_WATCH_TIME, [this, callback, idfv] { loginFailOver(callback, idfv); });
}

// Runs when a login attempt fails in transport or its watch expires. It moves on to the next
// default host until the limit is reached, and a TLS refusal ends the series at once.
void HttpConnector::loginFailOver(std::function<void(int)> callback, const std::string& idfv)
{
    DataStorage::setLastConnectedServletHost(std::nullopt);
    if (loginRetryCount_ < LOGIN_FAILOVER_MAX && !securityRefused_) {
        // The old flight must go first, or beginRequest() would throw on the overlap.
        giveUp();
        // The counter is used before it is raised: the first fail-over asks for host 0 and the
        // second for host 1.
        servletHost_ = ports_.game->getDefaultServletHost(loginRetryCount_);
        ++loginRetryCount_;
        startLogin(std::move(callback), idfv, false);
        return;
    }
    // The last attempt stays in flight under the dialog; a late reply still logs in.
    ports_.dialog->showMessageDialog(atLoginKind(), atLoginText(), [this](int choice) {
        giveUp();
        ports_.dialog->close();
        if (choice == 0 && !ports_.shell->isLocaleTovanel())
            ports_.shell->showWebView(MAINTENANCE_PAGE, {});
        // Gives the next login its full number of fail-overs again.
        loginRetryCount_ = 0;
    });
}

// The reply is a list whose first element is itself a list starting with the code; what follows
// depends on that code. This runs as a request handler, so each mismatch thrown here ends in
// errorPath(). The flight is already retired, which lets the branches start another login
// directly.
void HttpConnector::handleLoginReply(const Value& reply, std::function<void(int)> callback, const std::string& idfv)
{
    using SC = ServletConstants;
    // Any decoded reply shows that a host answered, so the fail-over count starts over.
    loginRetryCount_ = 0;
    const Value& head = elementOf(reply, 0);
    if (!head.isList())
        throw ResponseMismatchError("response[0] " + ResponseMismatchError::describe(head));
    const int code = intOf(elementOf(head, 0));
    auto mismatch = [code](int index, const Value& value) {
        return ResponseMismatchError("responseCode, response[" + std::to_string(index) + "] " + std::to_string(code) + ", "
                                     + ResponseMismatchError::describe(value));
    };
    auto relogin = [this, callback, idfv] { startLogin(callback, idfv, false); };

    switch (code) {
    case SC::ENTRANCE_RESPONSE_REDIRECT: {
        const Value& host = elementOf(reply, 1);
        if (!host.isText() || !isPlainHost(host.asText()))
            throw mismatch(1, host);
        // A server that keeps redirecting ends like one that never answers.
        if (++loginRedirects_ > LOGIN_REDIRECT_MAX) {
            // The login ends here without calling the callback, and the player can start another
            // one.
            ports_.dialog->showMessageDialog(atLoginKind(), atLoginText(), [this](int) {
                ports_.dialog->close();
                loginRetryCount_ = 0;
            });
            return;
        }
        // A host seen before is asked with the no-redirect parameter. If A sends the login to B
        // and B sends it back to A, A is already in the history, and the third request carries the
        // parameter.
        const bool seen = std::find(loginHostHistory_.begin(), loginHostHistory_.end(), host.asText())
            != loginHostHistory_.end();
        servletHost_ = host.asText();
        startLogin(callback, idfv, seen);
        return;
    }
    case SC::ENTRANCE_RESPONSE_NEED_UPDATE: {
        const bool ios = ports_.shell->platform() == SC::PLATFORM_IOS;
        // Any choice opens the store page for the platform. The login callback is not called.
        ports_.dialog->showMessageDialog(ConnectionDialog::TYPE_MESSAGE_CHECK,
                                         textOf(ios ? "message.error.needupdate.ios" : "message.error.needupdate.android"),
                                         [this, ios](int) {
                                             ports_.dialog->close();
                                             ports_.shell->openBrowser(ports_.game->getOtherText(ios ? "url.appstore" : "url.googleplay"));
                                         });
        return;
    }
    case SC::ENTRANCE_RESPONSE_EX_SIGNIN:
        // No linked id is passed, which marks this as the login case. Accepting and declining both
        // log in again, with the override stored beforehand telling the server which was chosen.
        handleExSignIn(reply, code, std::nullopt, relogin, relogin);
        return;
    case SC::ENTRANCE_RESPONSE_OK: {
        DataStorage::setLastConnectedServletHost(servletHost_);
        loginHostHistory_.clear();
        const int version = intOf(elementOf(head, 1));
        const Value& session = elementOf(reply, 1);
        const Value& key = elementOf(reply, 2);
        const Value& base = elementOf(reply, 3);
        // All three types are checked before the session, key or resource base is replaced.
        if (!session.isText())
            throw mismatch(1, session);
        if (!key.isBytes())
            throw mismatch(2, key);
        if (!base.isText())
            throw mismatch(3, base);
        // The key is checked before anything is kept, so a bad reply leaves the old session whole.
        encryptor_.setKeyBytes(key.asBytes());
        sessionId_ = session.asText();
        ports_.game->setResourceUrlBase(base.asText());
        callback(version);
        return;
    }
    default:
        throw ResponseMismatchError("responseCode " + std::to_string(code));
    }
}

// Login code 18 and the account-link check share the re-link prompt: decline runs when the
// player declines or no link type is kept, done once the device switched to the linked account.
void HttpConnector::handleExSignIn(const Value& reply, int code, const std::optional<std::string>& linked,
                                   std::function<void()> decline, std::function<void()> done)
{
    // The absence of a linked id is what tells a login from an account-link check.
    const bool atLogin = !linked.has_value();
    const Value& uiid = elementOf(reply, 1);
    if (!uiid.isText())
        throw ResponseMismatchError("responseCode, response[1] " + std::to_string(code) + ", "
                                    + ResponseMismatchError::describe(uiid));
    const int linkType = DataStorage::getExUiidType();
    auto keepLocale = [this] {
        if (auto local = DataStorage::getLocalData())
            local->setLocale(ports_.shell->getLocale());
        DataStorage::saveLocalData();
    };
    // With no link type there is nothing to offer, so this counts as declining without a prompt.
    if (linkType == -1) {
        if (atLogin) {
            DataStorage::setExUiidOverride(0, linkType);
            decline();
            keepLocale();
        } else {
            decline();
        }
        return;
    }
    ports_.shell->unlockInputAll();
    // The link type picks the name put into the text: type 2 looks up
    // "option.menu.option.interlock.2".
    const std::string message = replaceAll(textOf("message.connection.reinterlock"), "%1",
                                           textOf("option.menu.option.interlock." + std::to_string(linkType)));
    // The reply is captured by copy because the dialog is answered after the handler has returned
    // and its decoded value is gone.
    ports_.dialog->showMessageDialog(
        ConnectionDialog::TYPE_MESSAGE_CONFIRM, message,
        [this, reply, linkType, linked, atLogin, decline, done, keepLocale](int choice) {
            ports_.dialog->close();
            if (choice != 0) {
                if (atLogin) {
                    // Only a login records the refusal in the override. A declined link check
                    // leaves the stored link data as it is.
                    DataStorage::setExUiidOverride(0, linkType);
                    keepLocale();
                }
                decline();
                return;
            }
            if (!atLogin)
                DataStorage::saveLocalData();
            // The element was checked to be text before the prompt opened.
            DataStorage::setUiid(elementOf(reply, 1).asText());
            if (!atLogin)
                DataStorage::setExUiid(linked);
            DataStorage::setExUiidOverride(1, linkType);
            adoptLinkedAccount(reply, done);
        },
        std::nullopt, 21);
}

// Finishes the switch to the linked account. The third reply element may name a locale: if it is
// missing, empty or already in use, the data is saved and the caller continues at once. Otherwise
// the continuation waits until the resources for the new locale are set up.
void HttpConnector::adoptLinkedAccount(const Value& reply, std::function<void()> then)
{
    const Value& locale = elementOf(reply, 2);
    if (!locale.isText() || locale.asText().empty() || locale.asText() == ports_.shell->getLocale()) {
        if (auto local = DataStorage::getLocalData())
            local->setLocale(ports_.shell->getLocale());
        DataStorage::saveLocalData();
        then();
        return;
    }
    ports_.dialog->open(false);
    const std::string wanted = locale.asText();
    ports_.game->setupForLocale(wanted, [this, wanted, then] {
        // The shell changes first, because the local data below copies its locale from the shell.
        ports_.shell->setLocale(wanted);
        if (auto local = DataStorage::getLocalData())
            local->setLocale(ports_.shell->getLocale());
        DataStorage::saveLocalData();
        ports_.shell->initCommonUI();
        DataStorage::saveUiidStorege();
        ports_.dialog->close();
        then();
    });
}

void HttpConnector::generateUiid(std::function<void(const std::string&)> callback, int retryMax)
{
    startUiid(std::move(callback), retryMax);
}

// Sends a form without fields and expects a bare text of exactly UIID_LENGTH UTF-16 units. Any
// other reply is thrown into errorPath() and the callback is not called.
void HttpConnector::startUiid(std::function<void(const std::string&)> callback, int retryMax)
{
    auto request = std::make_shared<Request>();
    request->url = getServletUrl(SERVLET_UIID);
    request->handler = [this, callback](const Value& reply) {
        loginRetryCount_ = 0;
        if (!reply.isText() || zokr::ZoUtf8::utf16Length(reply.asText()) != ServletConstants::UIID_LENGTH)
            throw ResponseMismatchError("response " + ResponseMismatchError::describe(reply));
        callback(reply.asText());
    };
    startFormRequest(request, UIID_WATCH_TIME, [this, callback, retryMax] { uiidFailOver(callback, retryMax); });
}

// Follows the same steps as the login fail-over and shares its counter, but the caller sets the
// limit. When the attempts run out the callback receives an empty string.
void HttpConnector::uiidFailOver(std::function<void(const std::string&)> callback, int retryMax)
{
    DataStorage::setLastConnectedServletHost(std::nullopt);
    if (loginRetryCount_ < retryMax && !securityRefused_) {
        giveUp();
        servletHost_ = ports_.game->getDefaultServletHost(loginRetryCount_);
        ++loginRetryCount_;
        startUiid(std::move(callback), retryMax);
        return;
    }
    ports_.dialog->showMessageDialog(atLoginKind(), atLoginText(), [this, callback](int choice) {
        // Until the player answers, a late reply can still deliver the id. Ending the flight first
        // keeps the callback from being called a second time.
        giveUp();
        ports_.dialog->close();
        loginRetryCount_ = 0;
        if (choice == 0 && !ports_.shell->isLocaleTovanel())
            ports_.shell->showWebView(MAINTENANCE_PAGE, [callback] { callback(""); });
        else
            callback("");
    });
}

void HttpConnector::useTakeoverCode(const std::string& code, const std::string& password, const std::string& uiid,
                                    std::function<void(const Value&)> callback)
{
    using SC = ServletConstants;
    const int platform = ports_.shell->platform();
    // Platforms other than Android and iOS are sent as "w".
    const char* letter = platform == SC::PLATFORM_ANDROID ? "a" : platform == SC::PLATFORM_IOS ? "i" : "w";
    auto request = std::make_shared<Request>();
    request->url = getServletUrl(SERVLET_TAKEOVER);
    request->form = {{SC::REQUEST_PARAM_TAKEOVER, code},
                     {SC::REQUEST_PARAM_UIID, uiid},
                     {SC::REQUEST_PARAM_TAKEOVER_PLATFROM, letter},
                     {SC::REQUEST_PARAM_TAKEOVER_PASSWORD, password}};
    request->handler = [callback](const Value& reply) {
        // The reply must be a list whose first element is a list too. The caller gets it whole and
        // reads the code itself.
        if (!reply.isList())
            throw ResponseMismatchError("response " + ResponseMismatchError::describe(reply));
        if (!elementOf(reply, 0).isList())
            throw ResponseMismatchError("response[0] " + ResponseMismatchError::describe(reply));
        callback(reply);
    };
    // Unanswered, the request gives up and the caller learns it from a null reply.
    startFormRequest(request, FORM_WATCH_TIME, [this, callback] {
        // The flight ends before the callback runs, so the callback may start a new request. No
        // other host is tried.
        giveUp();
        ports_.dialog->close();
        callback(Value());
    });
}

// Asks the server whether this device should switch to the account it is linked with. The callback
// gets true only after the player accepted the offer and the switch is complete.
void HttpConnector::checkExterUiid(std::function<void(bool)> callback)
{
    using SC = ServletConstants;
    const auto exuiid = DataStorage::getExUiid();
    const int override = DataStorage::getExUiidOverried();
    if (!ports_.game->isAccountLinkRuleOn() || !exuiid || exuiid->empty() || override == -2) {
        callback(false);
        return;
    }
    if (flight_) {
        // While another request is in flight the whole check is run again later, so the link
        // settings are read afresh each time.
        schedule(1, [this, callback] { checkExterUiid(callback); });
        return;
    }
    const int linkType = DataStorage::getExUiidType();
    auto request = std::make_shared<Request>();
    request->url = getServletUrl(SERVLET_EXTRA_UIID);
    request->form = {{SC::REQUEST_PARAM_UIID, DataStorage::getUiid().value_or("")},
                     {SC::REQUEST_PARAM_EXUIID, *exuiid},
                     {SC::REQUEST_PARAM_EXUIID_OVERRIDE, std::to_string(override)},
                     {SC::REQUEST_PARAM_EXUIID_TYPE, std::to_string(linkType)}};
    // Stored after the form has taken the earlier override. A login that finds 3 omits the link
    // fields.
    DataStorage::setExUiidOverride(3, linkType);
    const std::string linked = *exuiid;
    request->handler = [this, callback, linked](const Value& reply) {
        const Value& head = elementOf(reply, 0);
        if (!head.isList())
            throw ResponseMismatchError("response[0] " + ResponseMismatchError::describe(head));
        const int code = intOf(elementOf(head, 0));
        // Anything but a re-link offer leaves this device as it is.
        if (code != SC::ENTRANCE_RESPONSE_EX_SIGNIN) {
            if (code != SC::ENTRANCE_RESPONSE_OK)
                std::cerr << "HttpConnector: account link answered code " << code << "\n";
            callback(false);
            return;
        }
        // Passing the linked id selects the link-check behaviour, in which accepting stores that
        // id again with the new device id.
        handleExSignIn(reply, code, linked, [callback] { callback(false); }, [callback] { callback(true); });
    };
    // A failure or an unanswered watch counts as no switch, with neither a retry nor an error
    // dialog.
    startFormRequest(request, FORM_WATCH_TIME, [this, callback] {
        giveUp();
        ports_.dialog->close();
        callback(false);
    });
}

} // namespace tav
