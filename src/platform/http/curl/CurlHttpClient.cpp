#include "platform/http/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace plat {

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isSecurityError(CURLcode code)
{
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
        return true;
    default:
        return false;
    }
}

} // namespace

struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Completion done;
    std::vector<uint8_t> body;
    HttpLimits limits;
    size_t received = 0;
    bool overLimit = false;
    size_t* largestReply = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    // curl hands over the reply as it decompresses it, so a small compressed reply that expands
    // without end is stopped here, before it is kept.
    static size_t append(char* data, size_t size, size_t count, void* target)
    {
        auto* transfer = static_cast<Transfer*>(target);
        const size_t n = size * count;
        transfer->received += n;
        if (transfer->received > transfer->limits.maxBytes) {
            transfer->overLimit = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer->body.insert(transfer->body.end(), data, data + n);
        *transfer->largestReply = std::max(*transfer->largestReply, transfer->body.size());
        return n;
    }

    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

CurlHttpClient::CurlHttpClient(CurlSettings settings)
    : settings_(std::move(settings))
{
    globalInit();
    multi_ = curl_multi_init();
    if (!multi_)
        throw std::runtime_error("cannot start the HTTP client");
    curl_slist* list = nullptr;
    for (const std::string& entry : settings_.resolve)
        list = curl_slist_append(list, entry.c_str());
    resolveList_ = list;
}

CurlHttpClient::~CurlHttpClient()
{
    for (auto& [id, transfer] : transfers_)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_slist_free_all(static_cast<curl_slist*>(resolveList_));
}

void CurlHttpClient::configure(Transfer& transfer, const HttpRequest& request)
{
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    if (resolveList_)
        curl_easy_setopt(easy, CURLOPT_RESOLVE, static_cast<curl_slist*>(resolveList_));
    // Idle means no byte moved: under one byte a second for the whole period. The kind's low
    // speed is at least that strict, so one speed check with the stricter of each serves both.
    const HttpLimits& limits = transfer.limits;
    const long idleSeconds = std::max(1L, (defaults_.idleTimeoutMillis + 999) / 1000);
    const long lowSpeedSeconds = std::max(1L, (limits.lowSpeedMillis + 999) / 1000);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(defaults_.idleTimeoutMillis, limits.totalMillis));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, limits.lowSpeedBytes));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::min(idleSeconds, lowSpeedSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalMillis);
    // A declared length over the maximum is refused before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");

    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    if (defaults_.noCache) {
        transfer.headers = curl_slist_append(transfer.headers, "Cache-Control: no-cache");
        transfer.headers = curl_slist_append(transfer.headers, "Pragma: no-cache");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    if (request.method == HttpRequest::Method::Post) {
        const std::string body = formEncode(request.form);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

HttpRequestId CurlHttpClient::start(HttpRequest request, Completion done)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId_++;
    transfer->done = std::move(done);
    transfer->limits = settings_.limits[static_cast<size_t>(request.kind)];
    transfer->largestReply = &largestReply_;
    transfer->easy = curl_easy_init();
    if (!transfer->easy)
        throw std::runtime_error("cannot open an HTTP transfer");
    configure(*transfer, request);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy) != CURLM_OK)
        throw std::runtime_error("cannot start an HTTP transfer");
    const HttpRequestId id = transfer->id;
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::cancel(HttpRequestId id)
{
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
        transfers_.erase(it);
        return;
    }
    for (auto it = finished_.begin(); it != finished_.end(); ++it) {
        if (it->id == id) {
            finished_.erase(it);
            return;
        }
    }
}

void CurlHttpClient::collectFinished()
{
    CURLM* multi = static_cast<CURLM*>(multi_);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        const CURLcode code = message->data.result;
        auto it = transfers_.find(raw->id);
        if (it == transfers_.end())
            continue;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(multi, transfer->easy);

        HttpResult result;
        result.received = transfer->received;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (transfer->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            result.failure = HttpFailure::Transport;
            result.error = "reply over " + std::to_string(transfer->limits.maxBytes) + " bytes";
        } else if (isSecurityError(code)) {
            // curl's own text may quote the certificate; the log gets the kind of fault only.
            result.failure = HttpFailure::Security;
            result.error = std::string("TLS: ") + curl_easy_strerror(code);
        } else if (code != CURLE_OK) {
            result.failure = HttpFailure::Transport;
            result.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
        } else if (result.status >= 400) {
            result.failure = HttpFailure::Transport;
            result.error = "HTTP status " + std::to_string(result.status);
        } else {
            result.body = std::move(transfer->body);
        }
        finished_.push_back(Finished{transfer->id, std::move(transfer->done), std::move(result)});
    }
}

void CurlHttpClient::pump()
{
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    collectFinished();
    // A completion may start or cancel transfers, so each is taken off the queue before it runs.
    while (!finished_.empty()) {
        Finished next = std::move(finished_.front());
        finished_.pop_front();
        if (next.done)
            next.done(std::move(next.result));
    }
}

} // namespace plat
