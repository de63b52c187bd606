// An HTTP client that keeps every request it is given; the test completes them by hand.
#pragma once

#include "platform/http/HttpClient.h"

#include <vector>

namespace strelltest {

class RecordingHttp : public plat::HttpClient {
public:
    struct Pending {
        plat::HttpRequest request;
        Completion done;
    };

    void setDefaults(const plat::HttpDefaults& defaults) override { defaults_ = defaults; }
    plat::HttpDefaults defaults() const override { return defaults_; }
    // Throws while `refuse` is set, as a client that cannot start a transfer.
    plat::HttpRequestId start(plat::HttpRequest request, Completion done) override;
    void cancel(plat::HttpRequestId) override {}
    void pump() override {}
    size_t activeCount() const override { return requests.size(); }

    // The query of the latest request's URL: what follows its "?".
    std::string lastQuery() const;

    std::vector<Pending> requests;
    bool refuse = false;

private:
    plat::HttpDefaults defaults_;
};

} // namespace strelltest
