// The HTTP client on libcurl's multi interface: every transfer advances inside pump(), called
// once a frame on the main thread. TLS peer and host verification are always on.
#pragma once

#include "platform/http/HttpClient.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct CurlSettings {
    // The CA bundle that verifies servers; empty uses the system's store.
    std::string caFile;
    // "host:port:address" entries that pin names to addresses (the stand-in's test hosts).
    std::vector<std::string> resolve;
    // HTTP redirects followed by one transfer before it fails.
    long maxRedirects = 5;
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(CurlSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void setDefaults(const HttpDefaults& defaults) override { defaults_ = defaults; }
    HttpDefaults defaults() const override { return defaults_; }
    HttpRequestId start(HttpRequest request, Completion done) override;
    void cancel(HttpRequestId id) override;
    void pump() override;
    size_t activeCount() const override { return transfers_.size() + finished_.size(); }

private:
    struct Transfer;
    struct Finished {
        HttpRequestId id;
        Completion done;
        HttpResult result;
    };

    void configure(Transfer& transfer, const HttpRequest& request);
    void collectFinished();

    CurlSettings settings_;
    HttpDefaults defaults_;
    void* multi_ = nullptr;
    void* resolveList_ = nullptr;
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    std::deque<Finished> finished_;
};

} // namespace plat
