/*
 * Shows the waiting dialog mails one after another and acts on the link each may carry.
 * checkDialogMail() pops a mail and hands it to processDialogMail(), which shows it and continues
 * through goOn, back to checkDialogMail(), until no mail is left and finished is called.
 * readLink() turns the mail's url text into a Link, whose form and marks decide which dialogs
 * appear and where an address opens. All of this runs through callbacks, so each branch has to end
 * in goOn or hand it to a dialog; otherwise the remaining mails are not shown.
 */
#include "tav/friends/map/DialogSystemMailChecker.h"

#include "tav/common/NativeExtensions.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/WebAddressRule.h"
#include "tav/ui/WebViewDialog.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/util/ZoU.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tav {

using zokr::Zo;

namespace {

// Limits how many prefixes are stripped; after six, whatever is left is the address, even if it
// still has a '!'.
constexpr int PREFIX_PASSES = 6;

std::string text(const std::string& key) { return GameSetting::getUIText(key); }

// Accepts digits only, so "", "-5" and "0x1F" all give 0. Digits too large for an int, such as
// 4294967295, make std::stoi throw, and that gives 0 too.
int32_t numberOf(const std::string& value)
{
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    try {
        return std::stoi(value);
    } catch (const std::exception&) {
        return 0;
    }
}

// The browser gets only an address the game may open; anything else is logged and dropped.
void openInBrowser(const std::string& address)
{
    if (const auto why = WebAddressRule::refusal(address)) {
        zokr::ZoLogger::writeDebugLog("DialogSystemMailChecker: not opened: " + *why);
        return;
    }
    zokr::ZoU::openURL(address);
}

void record(const DialogSystemMailChecker::Link& link)
{
    // Only links with an adjust prefix holding two tokens are tracked; the uid is sent as 0 unless
    // the prefix was adjustWithUid.
    if (!link.tokens)
        return;
    NativeExtensions::trackEvent(tanative::AttributionTokenPair{link.tokens->first, link.tokens->second},
                                 link.withUid ? UserDataWrapper::wrapper.getUid() : 0);
}

} // namespace

// Replaces just the first occurrence and returns the text unchanged if the mark is absent. The
// value is a copy, so the caller's string is not touched.
std::string DialogSystemMailChecker::replaceFirst(std::string value, const std::string& mark, const std::string& with)
{
    if (const size_t at = value.find(mark); at != std::string::npos)
        value.replace(at, mark.size(), with);
    return value;
}

// Works on bytes, not characters: a space becomes %20, and a two-byte UTF-8 letter becomes two
// codes. The loop variable is unsigned because std::isalnum must not get a negative value, and a
// signed one would also print more than two hex digits.
std::string DialogSystemMailChecker::percentEncoded(const std::string& value)
{
    std::string out;
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        }
    }
    return out;
}

// Mails of other types are passed over without a dialog.
bool DialogSystemMailChecker::isShown(int32_t type)
{
    return type == ReceivedSystemMailData::TYPE_DIALOG_MESSAGE || type == ReceivedSystemMailData::TYPE_DIALOG_WITH_PRESENT
        || type == ReceivedSystemMailData::TYPE_DIALOG_WITH_EVENTBANNER;
}

// Reads prefixes that each end in '!', then the address: "navigate!color#255!page" gives navigate
// set, color 255 and address "page". "store" and "twitter:" are tested before that loop, so they
// are recognised only when nothing stands in front of them.
DialogSystemMailChecker::Link DialogSystemMailChecker::readLink(const std::string& url, const std::string& friendKey)
{
    Link link;
    if (url.empty())
        return link;
    std::string rest = replaceFirst(url, "%FRIENDKEY%", friendKey);
    if (rest == "store") {
        link.form = Link::Form::STORE;
        link.address = GameSetting::getOtherText(Zo::isAndroidPlatform() ? "url.googleplay" : "url.appstore");
        link.navigate = true;
        return link;
    }
    if (rest.rfind("twitter:", 0) == 0) {
        link.form = Link::Form::SHARE;
        // 8 is the length of "twitter:". The rest is free text placed inside an address, so it is
        // encoded first: "hi there" becomes "hi%20there".
        link.address = replaceFirst(GameSetting::getOtherText("url.twitter"), "%1", percentEncoded(rest.substr(8)));
        link.navigate = true;
        return link;
    }
    // Returns what follows '#' in a prefix, "255" for "color#255". It searches rest, which it sees
    // by reference, so it must be called before rest is shortened; until then name is the start of
    // rest and positions agree. A '#' beyond the name belongs to later text and gives an empty
    // value.
    const auto valueOf = [&rest](const std::string& name) {
        const size_t hash = rest.find('#');
        if (hash == std::string::npos)
            return name;
        if (hash >= name.size())
            return std::string();
        return name.substr(hash + 1);
    };
    for (int pass = 0; pass < PREFIX_PASSES; ++pass) {
        const size_t bang = rest.find('!');
        if (bang == std::string::npos)
            break;
        const std::string name = rest.substr(0, bang);
        bool known = true;
        if (name.find("navigate") != std::string::npos) {
            link.navigate = true;
        } else if (name.find("color") != std::string::npos) {
            link.color = numberOf(valueOf(name));
        } else if (name.find("image") != std::string::npos) {
            link.image = valueOf(name);
        } else if (name.find("direct") != std::string::npos) {
            link.direct = true;
        } else if (name.find("adjustWithUid") != std::string::npos || name.find("adjust") != std::string::npos) {
            // "adjustWithUid" also contains "adjust", so both enter this branch and the longer
            // word decides about the uid.
            link.withUid = name.find("adjustWithUid") != std::string::npos;
            const std::string tokens = valueOf(name);
            const size_t comma = tokens.find(',');
            // Takes the first two parts: "ab,cd,ef" has commas at 2 and 5, so the second is 5 - 2
            // - 1 = 2 long, "cd". With no second comma the length becomes huge and substr stops at
            // the end of the string.
            if (comma != std::string::npos)
                link.tokens = std::make_pair(tokens.substr(0, comma), tokens.substr(comma + 1, tokens.find(',', comma + 1) - comma - 1));
        } else {
            known = false;
        }
        // An unknown word before a '!' ends the parsing with the text intact, so an address that
        // itself contains '!' is kept whole.
        if (!known)
            break;
        rest = rest.substr(bang + 1);
    }
    link.address = rest;
    // With no address left, the mail is shown as a plain message, but its color and image still
    // apply.
    link.form = rest.empty() ? Link::Form::NONE : Link::Form::ADDRESS;
    return link;
}

// Each round removes one mail from the queue, so the chain ends when popDialogSystemMail() returns
// nothing; finished is called then, if it was given.
void DialogSystemMailChecker::checkDialogMail(std::function<void()> finished)
{
    const auto mail = UserDataWrapper::wrapper.popDialogSystemMail();
    if (!mail) {
        if (finished)
            finished();
        return;
    }
    processDialogMail(mail, [](std::function<void()> done) { checkDialogMail(std::move(done)); }, std::move(finished));
}

void DialogSystemMailChecker::processDialogMail(const std::shared_ptr<ReceivedSystemMailData>& mail, Next next,
                                                std::function<void()> finished)
{
    // Captures copies, because the dialogs answer after processDialogMail() has returned. finished
    // is reached only through next.
    const auto goOn = [next, finished] {
        if (next)
            next(finished);
    };
    if (!mail || !isShown(mail->type)) {
        goOn();
        return;
    }
    const std::string key = UserDataWrapper::wrapper.getFriendKey();
    const std::string message = replaceFirst(mail->message, "%FRIENDKEY%", key);
    const std::optional<std::string> title = mail->title.empty() ? std::nullopt : std::optional<std::string>(mail->title);
    const Link link = readLink(mail->url, key);
    const std::optional<std::string> image = link.image && !link.image->empty() ? link.image : std::nullopt;

    // A store link asks a first question and then branches, using fixed texts; of the mail itself
    // only the title, color and image are used, not its message.
    if (link.form == Link::Form::STORE) {
        MessageDialog::show(MessageDialog::TYPE_SYSTEMMAIL_REVIEW_CONFIRM, text("general.message.review.confirm"),
                            [link, goOn, image](int answer) {
                                if (answer == 0) {
                                    // Platform 0 reads "store.name.0"; 1 and anything above it
                                    // read "store.name.1".
                                    const std::string store = text("store.name." + std::to_string(std::min<int32_t>(1, Zo::platform)));
                                    MessageDialog::show(MessageDialog::TYPE_SYSTEMMAIL_REVIEW,
                                                        replaceFirst(text("general.message.review.message.os"), "%STORE%", store),
                                                        [link, goOn](int review) {
                                                            if (review == 0)
                                                                openInBrowser(link.address);
                                                            // Runs whether or not the store was opened, so
                                                            // declining does not hold up the next mail.
                                                            goOn();
                                                        },
                                                        text("general.message.review.title"), link.color, image);
                                    return;
                                }
                                MessageDialog::show(MessageDialog::TYPE_SYSTEMMAIL_OPINION, text("general.message.opinion.message"),
                                                    [goOn](int opinion) {
                                                        if (opinion != 0) {
                                                            goOn();
                                                            return;
                                                        }
                                                        const std::string contact = replaceFirst(
                                                            GameSetting::getOtherText("url.contact"), "%1",
                                                            UserDataWrapper::wrapper.getFriendKey());
                                                        // goOn is handed to the web view, unlike the branch
                                                        // above, which calls it at once when the player
                                                        // declines.
                                                        WebViewDialog::show(contact, goOn);
                                                    },
                                                    text("general.message.opinion.title"), link.color, image);
                            },
                            title);
        return;
    }
    if (link.form == Link::Form::ADDRESS || link.form == Link::Form::SHARE) {
        // Shared by the direct path and the confirmed one. For the browser, goOn is called
        // straight away, while the in-game view receives it as its callback. SHARE links have
        // navigate set by readLink(), so they take the browser path.
        const auto open = [link, goOn] {
            if (link.navigate) {
                openInBrowser(link.address);
                record(link);
                goOn();
                return;
            }
            WebViewDialog::show(link.address, goOn);
            record(link);
        };
        // A direct link opens without the mail's message being shown.
        if (link.direct) {
            open();
            return;
        }
        MessageDialog::show(link.form == Link::Form::SHARE ? MessageDialog::TYPE_SYSTEMMAIL_TWITTER : MessageDialog::TYPE_SYSTEMMAIL_URL,
                            message,
                            [open, goOn](int answer) {
                                // Answer 0 opens the link, and open carries on the chain itself;
                                // any other answer must do so here.
                                if (answer == 0)
                                    open();
                                else
                                    goOn();
                            },
                            title, link.color, image);
        return;
    }
    // There is nothing to choose in a plain message, so whatever the answer, the next mail
    // follows.
    MessageDialog::show(MessageDialog::TYPE_SYSTEMMAIL_MESSAGE, message, [goOn](int) { goOn(); }, title, link.color, image);
}

} // namespace tav
