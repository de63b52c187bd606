// The title's take-over: issuing a code on the device that holds the account, and using one on
// the device the account moves to, up to the login as that account.
#include "tav/title/TitleGameState.h"

#include "tanative/ane/AttributionTrackingConstants.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoUtf8.h"

#include <cmath>

namespace tav {

using zokr::Zo;
using Track = tanative::AttributionTrackingConstants;
using SC = ServletConstants;

namespace {

// The first element of the check's reply. 0 and 1 take the same path, the caution and then the
// password; 2 comes with the code already issued in the second element.
constexpr int CHECK_NOT_ISSUED = 0;
constexpr int CHECK_NOT_ISSUED_TOO = 1;
constexpr int CHECK_ALREADY_ISSUED = 2;
constexpr int CAUTION_MESSAGE_SIZE = 25;
constexpr int CAUTION_TITLE_SIZE = 35;
constexpr int CAUTION_ADD_WIDTH = 40;
constexpr int CAUTION_ADD_HEIGHT = 60;

// An index past the end, or a reply that is no list, yields a reference to one static value
// instead of a temporary, so callers may keep the result as a reference. For a real element the
// reference lives only as long as the reply.
const Value& elementOf(const Value& reply, size_t index)
{
    static const Value none;
    if (!reply.isList() || index >= reply.asList().size())
        return none;
    return reply.asList()[index];
}

// A number inside a reply: a one-element int list, a number or a decimal text.
std::optional<int> numberOf(const Value& value)
{
    // The cast drops any fraction, so 2.9 reads as 2.
    if (value.isNumber())
        return int(value.asNumber());
    if (value.isList() && !value.asList().empty() && value.asList().front().isNumber())
        return int(value.asList().front().asNumber());
    if (value.isText()) {
        try {
            // stoi reads the leading digits and ignores what follows: "12a" gives 12. A text with
            // no number at its start, or one too large for an int, throws and ends as no number.
            return std::stoi(value.asText());
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void saveLocal()
{
    if (DataStorage::getLocalData())
        DataStorage::saveLocalData();
}

} // namespace

void TitleGameState::openTakeOver()
{
    ZoUtil::pushDialog(TAKE_OVER_DIALOG, TakeOverChoice(guard([this](int choice) {
        if (choice == 0)
            issueTakeOverCode();
        else if (choice == 1)
            useTakeOverCode();
    })));
}

// ---- issuing ----

void TitleGameState::issueTakeOverCode()
{
    // The session alone is wanted: the settings version the login reports is not acted on here.
    HttpConnector::main().login(guard([this](int) {
        // Sent from the login's callback, so the check goes out only once the login has answered.
        HttpConnector::main().sendRequest(StrellPacketUtil::create(SC::PACKET_CHECK_TAKEOVER_CODE),
                                          guard([this](const Value& reply) { answerTakeOverCheck(reply); }));
    }), idfv_);
}

void TitleGameState::answerTakeOverCheck(const Value& reply)
{
    // A reply without a first element is an error, whereas a list whose first element is
    // unreadable or unknown ends quietly at the last test below.
    if (!reply.isList() || reply.asList().empty())
        throw ResponseMismatchError("the take-over check is " + ResponseMismatchError::describe(reply));
    const auto result = numberOf(elementOf(reply, 0));
    // An empty optional equals no int: an unreadable result fails both comparisons here, then
    // counts as different from CHECK_ALREADY_ISSUED and returns.
    if (result == CHECK_NOT_ISSUED || result == CHECK_NOT_ISSUED_TOO) {
        // The caution's callback ignores which answer it gets: closing it leads on to the password
        // entry. Nothing has been requested from the server at this point.
        MessageDialog::show(MessageDialog::TYPE_ERROR, GameSetting::getUIText("takeover.pass.code.use.caution.desc"),
                            guard([this](int) { requestTakeOverCode(); }),
                            GameSetting::getUIText("takeover.pass.code.use.caution.title"), 0, std::nullopt, false,
                            CAUTION_MESSAGE_SIZE, CAUTION_TITLE_SIZE, CAUTION_ADD_WIDTH, CAUTION_ADD_HEIGHT);
        return;
    }
    if (result != CHECK_ALREADY_ISSUED)
        return;
    const Value& issued = elementOf(reply, 1);
    // If the second element is no text, the question is still asked, with nothing in the place of
    // "%1".
    const std::string code = issued.isText() ? issued.asText() : "";
    const std::string text = GameSetting::replaceFirst(GameSetting::getUIText("takeover.pass.code.alreadyissuance"), "%1", code);
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM_YESNO, text, guard([this](int choice) {
        // Only answer 0 goes on to a new request; with any other answer no packet is sent.
        if (choice == 0)
            requestTakeOverCode();
    }));
}

void TitleGameState::requestTakeOverCode()
{
    ZoUtil::pushDialog(PASSWORD_INPUT_DIALOG, PasswordChosen(guard([this](const std::string& password) {
        // The chosen password is the packet's whole content, and a text reply is the issued code
        // itself. Any other kind of reply opens no dialog.
        auto packet = StrellPacketUtil::createWithObject(SC::PACKET_REQUEST_TAKEOVER_CODE, Value::text(password));
        HttpConnector::main().sendRequest(packet, guard([](const Value& reply) {
            if (reply.isText())
                ZoUtil::pushDialog(CODE_ISSUE_DIALOG, IssuedCode{reply.asText()});
        }));
    })));
}

// ---- using ----

void TitleGameState::useTakeOverCode()
{
    // The dialog hands over `done` together with what was typed. It is the way back to that
    // dialog: answerTakeOverUse() and the success step report the result through it.
    ZoUtil::pushDialog(CODE_USE_DIALOG, CodeEntered(guard([this](const std::string& code, const std::string& password,
                                                                std::function<void(int)> done) {
        // The device's present id goes along with the code; where none is stored, an empty text is
        // sent.
        HttpConnector::main().useTakeoverCode(code, password, DataStorage::getUiid().value_or(""),
                                              guard([this, done](const Value& reply) { answerTakeOverUse(reply, done); }));
    })));
}

void TitleGameState::answerTakeOverUse(const Value& reply, const std::function<void(int)>& done)
{
    // No reply: the request failed on the way or was given up; the player may try again.
    if (!reply.isList()) {
        done(TAKEOVER_RESPONSE_FAILED);
        return;
    }
    // A result that cannot be read counts as a failed one: ["5"] gives 5, while an empty list
    // gives TAKEOVER_RESPONSE_FAILED.
    const int result = numberOf(elementOf(reply, 0)).value_or(TAKEOVER_RESPONSE_FAILED);
    if (result != SC::TAKEOVER_RESPONSE_SUCCESS) {
        // The server's own result number is passed on unchanged, and the stored id has not been
        // touched.
        done(result);
        return;
    }
    const Value& uiid = elementOf(reply, 1);
    // The id is the account's credential: the error names its size, never the id.
    if (!uiid.isText() || zokr::ZoUtf8::utf16Length(uiid.asText()) != size_t(SC::UIID_LENGTH))
        throw ResponseMismatchError("useTakeoverCode invalid uiid: " + ResponseMismatchError::describe(uiid));
    // The id is replaced only after the result and the id's form have been checked, so a refused
    // or malformed reply leaves the stored one as it was. It has to happen before the success
    // dialog, whose closing starts the login.
    DataStorage::changeUiidByTakeover(uiid.asText());

    const Value& locale = elementOf(reply, 2);
    // The locale is followed only in the Tovanel edition, and only if the reply's third element is
    // a non-empty text. Otherwise the success dialog comes at once in the current language.
    if (!Zo::isLocaleTovanel() || !locale.isText() || locale.asText().empty()) {
        showTakeOverSuccessDialog(done);
        return;
    }
    const std::string code = locale.asText();
    // The switch of locale waits until the settings for it are set up, and the success dialog
    // comes last, after the shared UI has been initialised again. `done` is captured by copy
    // because the parameter is a reference that may be gone when this runs.
    GameSetting::setupForLocale(code, guard([this, code, done] {
        Zo::setLocale(code);
        if (const auto local = DataStorage::getLocalData())
            local->setLocale(code);
        saveLocal();
        CommonUIDesc::init();
        showTakeOverSuccessDialog(done);
    }));
}

void TitleGameState::showTakeOverSuccessDialog(const std::function<void(int)>& done)
{
    // The code dialog hears of the success before the success dialog is pushed.
    done(SC::TAKEOVER_RESPONSE_SUCCESS);
    ZoUtil::pushDialog(TAKE_OVER_SUCCESS_DIALOG, Closed(guard([this] {
        // The login starts when the player closes the success dialog, not when it opens.
        login(false, guard([this] {
            // An account without a player name has not been through the first run, so the
            // agreement and the name entry come before the world. With a name, or with no user
            // data present, the title goes straight on.
            if (UserDataWrapper::data && UserDataWrapper::data->playerName.empty()) {
                takeOverFirstRun();
                return;
            }
            NativeExtensions::trackEvent(Track::TRACK_LOGIN());
            switchWorldState(false);
        }));
    })));
}

void TitleGameState::takeOverFirstRun()
{
    ZoUtil::pushDialog(AGREEMENT_DIALOG, AgreementAnswer(guard([this](int choice) {
        // Any answer but 0 ends here: nothing is tracked, reset or saved.
        if (choice != 0)
            return;
        NativeExtensions::trackEvent(Track::TRACK_AGREED_SERVICE());
        // The account came from another device: nothing of this device's record is kept, its
        // locale included, and no push permission is asked for.
        ZoUtil::pushDialog(NAME_ENTRY_DIALOG, NameAccepted(guard([this] {
            if (const auto local = DataStorage::getLocalData()) {
                // The flag is set after the reset, so the reset cannot undo it, and both are saved
                // below before the state is left.
                local->reset(true);
                local->tutorialMode = true;
            }
            NativeExtensions::trackEvent(Track::TRACK_LOGIN());
            NativeExtensions::trackEvent(Track::TRACK_INPUTED_PLAYERNAME());
            saveLocal();
            switchWorldState(true);
        })));
    })));
}

} // namespace tav
