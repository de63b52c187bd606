/*
 * Reads a build-properties file in the constructor, splits it into lines and keeps the values of a
 * fixed set of keys. The prefix table and the value array share one index, so the table must stay
 * in the order of the Field enum. Values whose keys do not occur remain empty strings.
 */
#include "tav/common/AndroidProp.h"

#include "zokr/ZoLogger.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace tav {

namespace {

// Matched as line prefixes in this order; the first that fits decides. The two that end in
// "=" keep "ro.build.date.utc" and "ro.product.cpu.abi2" (and longer keys) out of them.
constexpr const char* PREFIXES[] = {
    "ro.build.id", "ro.build.display.id", "ro.build.version.incremental", "ro.build.version.sdk",
    "ro.build.version.codename", "ro.build.version.release", "ro.build.date=", "ro.build.date.utc",
    "ro.build.type", "ro.build.user", "ro.build.host", "ro.build.tags", "ro.product.model",
    "ro.product.brand", "ro.product.name", "ro.product.device", "ro.product.board", "ro.product.cpu.abi=",
    "ro.product.cpu.abi2", "ro.product.manufacturer", "ro.product.locale.language", "ro.product.locale.region",
};

} // namespace

AndroidProp::AndroidProp(const std::string& path)
{
    // This checks the number of prefixes, not their order.
    static_assert(std::size(PREFIXES) == FIELD_COUNT);
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        if (in)
            read << in.rdbuf();
        // An empty file passes this test and leaves at the next one, without a log line.
        if (!in || in.bad()) {
            zokr::ZoLogger::writeDebugLog("openerror");
            return;
        }
        text = read.str();
    }
    if (text.empty())
        return;
    // Success means that text was read, even if no line matches a key.
    success_ = true;
    parse(text);
}

void AndroidProp::parse(const std::string& text)
{
    for (const auto& line : convertStringToArray(text)) {
        for (int field = 0; field < FIELD_COUNT; ++field) {
            if (!line.starts_with(PREFIXES[field]))
                continue;
            // From after the first "=" to the next one or the end.
            auto first = line.find('=');
            if (first == std::string::npos) {
                values_[field].clear();
            } else {
                // A line "ro.product.model=A=B" yields "A". When a key occurs twice, the later
                // line wins.
                auto second = line.find('=', first + 1);
                values_[field] = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            }
            break;
        }
    }
}

std::vector<std::string> AndroidProp::convertStringToArray(const std::string& text)
{
    // Starting with one line means that empty text gives one empty entry; "a\r\nb\n" gives "a",
    // "b" and "".
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace tav
