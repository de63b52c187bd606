// The HTTP client on libcurl's multi interface: every transfer advances inside pump(), called
// once a frame on the main thread. TLS peer and host verification are always on. Each transfer
// is held to the limits of its kind: a reply too large (counted after decompression), too slow
// or too long ends as a transport failure with at most its maximum buffered.
#pragma once

#include "platform/http/HttpClient.h"

#include <array>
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
    // By HttpKind.
    std::array<HttpLimits, HTTP_KIND_COUNT> limits = HttpLimits::defaults();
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
    // The most reply bytes this client has held for one transfer: what a hostile peer could make
    // it buffer.
    size_t largestReply() const { return largestReply_; }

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
    size_t largestReply_ = 0;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    std::deque<Finished> finished_;
};

} // namespace plat
