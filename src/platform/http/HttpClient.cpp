#include "platform/http/HttpClient.h"

namespace plat {

std::array<HttpLimits, HTTP_KIND_COUNT> HttpLimits::defaults()
{
    constexpr size_t MiB = 1024 * 1024;
    std::array<HttpLimits, HTTP_KIND_COUNT> table{};
    // Packets: the reply of one game request. The connection's own timers resend and give up
    // well before the total time; the low speed only ends a peer that has stopped.
    table[size_t(HttpKind::Packet)] = {8 * MiB, 60000, 32, 30000};
    table[size_t(HttpKind::Setting)] = {32 * MiB, 120000, 1024, 20000};
    table[size_t(HttpKind::Picture)] = {16 * MiB, 90000, 512, 20000};
    table[size_t(HttpKind::Document)] = {32 * MiB, 120000, 512, 20000};
    return table;
}

std::string HttpClient::percentEncode(const std::string& text, std::string_view keep)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '-' || c == '.' || c == '_' || c == '~' || keep.find(char(c)) != std::string_view::npos;
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += DIGITS[c >> 4];
            out += DIGITS[c & 15];
        }
    }
    return out;
}

std::string HttpClient::formEncode(const HttpForm& form)
{
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty())
            out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

} // namespace plat
