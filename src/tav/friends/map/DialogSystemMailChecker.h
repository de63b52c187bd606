// Server-sent system mails as dialogs, one after the other: plain notices, addresses opened in the
// in-game web view or the browser, a share link and a store-review prompt, optionally recording an
// attribution event. The links follow one grammar: "store", "twitter:" and a text, or up to six
// prefixes ("navigate!", "color#n!", "image#path!", "direct!", "adjustWithUid#a,i!", "adjust#a,i!")
// before the address. Link banners hand their own mail to it as well.
#pragma once

#include "tav/data/compati/ReceivedSystemMailData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class DialogSystemMailChecker {
public:
    using Next = std::function<void(std::function<void()> finished)>;

    // What a link says once read.
    struct Link {
        enum class Form { NONE, STORE, SHARE, ADDRESS } form = Form::NONE;
        std::string address;
        bool navigate = false;
        bool direct = false;
        int32_t color = 0;
        std::optional<std::string> image;
        std::optional<std::pair<std::string, std::string>> tokens;
        bool withUid = false;
    };

    // The link with its first "%FRIENDKEY%" replaced by the key, read by the grammar; the store
    // and share addresses come from the settings' other texts.
    static Link readLink(const std::string& url, const std::string& friendKey);
    // The text's UTF-8 bytes, all but the unreserved ones percent-encoded.
    static std::string percentEncoded(const std::string& text);
    // Only the first occurrence is replaced.
    static std::string replaceFirst(std::string text, const std::string& mark, const std::string& value);

    // Shows the queued mails one after the other, then calls finished.
    static void checkDialogMail(std::function<void()> finished = {});
    // Shows one mail; when its handling is over, next(finished) carries the run on. A mail that
    // is not shown, and the hand-off to the browser, carry it on as well, so that whatever waits
    // behind them is not stranded.
    static void processDialogMail(const std::shared_ptr<ReceivedSystemMailData>& mail, Next next = {},
                                  std::function<void()> finished = {});
    static bool isShown(int32_t type);
};

} // namespace tav
