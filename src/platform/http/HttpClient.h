// What the program may ask of HTTP: form POSTs and GETs whose binary replies arrive on the main
// thread when the frame pumps the client. Nothing here blocks; a transfer ends in exactly one
// completion unless it is cancelled first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

using HttpForm = std::vector<std::pair<std::string, std::string>>;

// What a transfer carries; each kind has limits of its own.
enum class HttpKind { Packet, Setting, Picture, Document };
inline constexpr size_t HTTP_KIND_COUNT = 4;

// The bounds of one transfer. A transfer that breaks one ends as a transport failure, so every
// download ends in its caller's failure path instead of a wait or an unbounded buffer.
struct HttpLimits {
    // Reply bytes as the program receives them, that is after any decompression.
    size_t maxBytes = 0;
    // From the start of the transfer to its last byte.
    long totalMillis = 0;
    // Fewer than lowSpeedBytes a second over lowSpeedMillis.
    long lowSpeedBytes = 0;
    long lowSpeedMillis = 0;

    // The built-in bounds of each kind, indexed by HttpKind.
    static std::array<HttpLimits, HTTP_KIND_COUNT> defaults();
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string url;
    // POST only: sent URL-encoded as the body, in this order.
    HttpForm form;
    HttpKind kind = HttpKind::Packet;
};

enum class HttpFailure {
    None,
    // No reply: refused, reset, timed out while idle, an HTTP error status, too many redirects,
    // a limit of the transfer's kind broken.
    Transport,
    // The peer's certificate or the TLS handshake failed.
    Security,
};

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    long status = 0;
    std::vector<uint8_t> body;
    // For the log; names the fault, never the body, the form or a certificate's details.
    std::string error;
    // Reply bytes taken in before the transfer ended, complete or not.
    size_t received = 0;
};

struct HttpDefaults {
    // A transfer that moves no byte for this long ends as a transport failure.
    long idleTimeoutMillis = 40000;
    // Every request asks caches on the way not to answer from a stored copy.
    bool noCache = true;
};

using HttpRequestId = uint64_t;

class HttpClient {
public:
    using Completion = std::function<void(HttpResult&&)>;

    virtual ~HttpClient() = default;

    virtual void setDefaults(const HttpDefaults& defaults) = 0;
    virtual HttpDefaults defaults() const = 0;
    // Starts a transfer; its completion runs inside a later pump(), never inside start().
    virtual HttpRequestId start(HttpRequest request, Completion done) = 0;
    // Closes the transfer at once; its completion never runs. Finished or unknown ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
    // Moves every transfer on without blocking and runs the completions of those that ended.
    virtual void pump() = 0;
    // Transfers started and not yet completed or cancelled.
    virtual size_t activeCount() const = 0;

    // application/x-www-form-urlencoded: unreserved characters kept, everything else as %XX.
    static std::string formEncode(const HttpForm& form);
    // Characters of `keep` stand as they are beside the unreserved ones.
    static std::string percentEncode(const std::string& text, std::string_view keep = {});
};

} // namespace plat
