/*
 * Stores each request with its completion, unless refusing, and returns the list's new size as its
 * id: the first is 1, found at requests[0].
 */
#include "support/RecordingHttp.h"

#include <stdexcept>

namespace strelltest {

plat::HttpRequestId RecordingHttp::start(plat::HttpRequest request, Completion done)
{
    if (refuse)
        throw std::runtime_error("no transfer handle");
    requests.push_back({std::move(request), std::move(done)});
    return requests.size();
}

std::string RecordingHttp::lastQuery() const
{
    if (requests.empty())
        return "";
    const auto& url = requests.back().request.url;
    auto mark = url.find('?');
    return mark == std::string::npos ? "" : url.substr(mark + 1);
}

} // namespace strelltest
