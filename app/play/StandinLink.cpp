#include "play/StandinLink.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace play {

namespace {

class TellingClient : public plat::HttpClient {
public:
    TellingClient(std::shared_ptr<plat::HttpClient> inner, const StandinLink& link, std::function<int64_t()> now,
                  std::shared_ptr<uint64_t> replies)
        : inner_(std::move(inner)), link_(link), now_(std::move(now)), replies_(std::move(replies))
    {
    }

    void setDefaults(const plat::HttpDefaults& defaults) override { inner_->setDefaults(defaults); }
    plat::HttpDefaults defaults() const override { return inner_->defaults(); }
    plat::HttpRequestId start(plat::HttpRequest request, Completion done) override
    {
        // Static files (pictures, settings) are not the game's: only the servlets ask its clock.
        const bool game = request.url.find("/pelm/") != std::string::npos && request.url.find("/pelm/static/") == std::string::npos;
        if (!game)
            return inner_->start(std::move(request), std::move(done));
        // The call blocks, so the time is sent before the request starts; its result is ignored,
        // and a failed telling does not stop the request.
        link_.tellTime(now_());
        // Matches the URL's last ten characters: ".../pelm/main" counts, ".../pelm/main?a=1" does
        // not.
        const bool packet = request.url.size() >= 10 && request.url.compare(request.url.size() - 10, 10, "/pelm/main") == 0;
        // The count rises only after `done` has run, so whoever sees it change finds the reply
        // already handled. Failed results count too.
        return inner_->start(std::move(request), [done = std::move(done), packet, replies = replies_](plat::HttpResult&& result) {
            done(std::move(result));
            if (packet)
                ++*replies;
        });
    }
    void cancel(plat::HttpRequestId id) override { inner_->cancel(id); }
    void pump() override { inner_->pump(); }
    size_t activeCount() const override { return inner_->activeCount(); }

private:
    std::shared_ptr<plat::HttpClient> inner_;
    // Held by reference: the link must outlive this client.
    const StandinLink& link_;
    std::function<int64_t()> now_;
    std::shared_ptr<uint64_t> replies_;
};

} // namespace

StandinLink::StandinLink(std::string control, std::filesystem::path state)
    : control_(std::move(control)), state_(std::move(state))
{
}

std::optional<nlohmann::json> StandinLink::told(int64_t wallMillis) const
{
    httplib::Client client(control_);
    // Both limits are in seconds and bound how long a frame or request can stall here.
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    const auto answer = client.Post("/standin/clock", nlohmann::json{{"wallMs", wallMillis}}.dump(), "application/json");
    if (!answer || answer->status != 200)
        return std::nullopt;
    try {
        return nlohmann::json::parse(answer->body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int64_t StandinLink::tellTime(int64_t wallMillis) const
{
    const auto answer = told(wallMillis);
    // Without a usable integer the caller's own time comes back: told 1000, an answer of 5000
    // gives 5000, and "5000" as a string gives 1000.
    return answer && answer->contains("wallMs") && (*answer)["wallMs"].is_number_integer() ? (*answer)["wallMs"].get<int64_t>()
                                                                                            : wallMillis;
}

int StandinLink::heldReplies(int64_t wallMillis) const
{
    const auto answer = told(wallMillis);
    // Zero on failure keeps `settleNetwork` waiting, since it is below any count of active
    // transfers.
    return answer && answer->contains("held") && (*answer)["held"].is_number_integer() ? (*answer)["held"].get<int>() : 0;
}

std::shared_ptr<plat::HttpClient> StandinLink::wrap(std::shared_ptr<plat::HttpClient> inner, std::function<int64_t()> now)
{
    return std::make_shared<TellingClient>(std::move(inner), *this, std::move(now), replies_);
}

} // namespace play
