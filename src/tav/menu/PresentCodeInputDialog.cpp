/*
 * Builds a dialog around one text input and drives it by callbacks: an edit runs changed(), which
 * turns OK on or off, and OK runs send(), which posts the trimmed text and handles the reply. The
 * constructor only requests pictures; create() uses them once isLoaded() reports them in. Both
 * callbacks report through showStatus(). The dialog stays up after a reply, and Cancel is what
 * pops it.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/PresentCodeInputDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/PresentCountHolder.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr double BUTTON_SCALE = 0.7;
constexpr int BUTTON_WIDTH = 210;
// Scaled by 0.7 and cut to whole pixels in create(): 210 gives 147, and 81 gives 56.7, so 56.
constexpr int BUTTON_HEIGHT = 81;

std::string trimmed(const std::string& text)
{
    // Text of nothing but blanks must return here, because substr() throws when its start is npos.
    // For "  AB1 " first is 2 and the last character is at 4, so 4 - 2 + 1 = 3 characters remain.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Gives 0 for a reply that is no list, is too short or holds no number at index. 0 is also the
// result code send() takes as acceptance, so send() tests for a non-list or empty reply
// separately.
int32_t numberAt(const Value& reply, size_t index)
{
    if (!reply.isList() || reply.asList().size() <= index || !reply.asList()[index].isNumber())
        return 0;
    return int32_t(reply.asList()[index].asNumber());
}

} // namespace

PresentCodeInputDialog::PresentCodeInputDialog()
    : loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_ok2", loads_->into("txt_ok2"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

void PresentCodeInputDialog::show() { ZoUtil::pushState(std::make_shared<PresentCodeInputDialog>()); }

bool PresentCodeInputDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void PresentCodeInputDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, GameSetting::getUIText("presentcode.dialog.title"), loads_->get("dotline"));
    // Centres the form: (680 - 520) / 2 puts it 80 to the right of the window's left edge. The
    // description and the status label are both placed relative to formY.
    const double formX = window.x + (WINDOW_WIDTH - FORM_WIDTH) / 2.0;
    const double formY = window.y + SocialWindow::TITLE_BAND + 24;
    gc::drawAt(canvas, gc::frame("mat_form", 10, FORM_WIDTH, FORM_HEIGHT), formX, formY);
    auto desc = gc::text(20, WINDOW_WIDTH - 60, 0xFFFFFFFF, plat::TextAlign::CENTER);
    desc->setWordWrap(true);
    gc::place(canvas, *desc, GameSetting::getUIText("presentcode.dialog.desc"), window.x + 30, formY + FORM_HEIGHT + 14);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    status_ = std::make_shared<ZoTextLabel>(window.x + 20, formY + FORM_HEIGHT + 100, uint32_t(WINDOW_WIDTH - 40),
                                            CommonUIDesc::gothicFontName, 22, plat::BitmapFilter(CommonUIDesc::GLOW_BLACK),
                                            ACCEPT_COLOR, "center", 0, std::nullopt, true);
    add(status_);

    auto options = NativeInputField::formOptions(30, plat::TextInputOptions::Align::Center, CODE_LENGTH_MAX, "email");
    options.restrict = CODE_CHARACTERS;
    field_ = std::make_shared<NativeInputField>(formX + 8, formY + 8, FORM_WIDTH - 16, FORM_HEIGHT - 16, options);
    add(field_);
    field_->setOnChange(guard([this] { changed(); }));
    field_->focus();

    const int w = int(BUTTON_WIDTH * BUTTON_SCALE);
    const int h = int(BUTTON_HEIGHT * BUTTON_SCALE);
    ok_ = SocialWindow::confirmButton(loads_->get("txt_ok2"), w, h);
    ok_->setButtonCallback(guard([this] { send(); }));
    // The field starts empty, so OK starts disabled; changed() enables it.
    ok_->disable();
    cancel_ = SocialWindow::cancelButton(loads_->get("txt_cancel"), w, h);
    cancel_->setButtonCallback(guard([this] {
        field_->setVisible(false);
        Zo::popState();
    }));
    window.placePair(*ok_, *cancel_, 18);
    add(ok_);
    add(cancel_);
    // The back key shares Cancel's button, so that leaving by key also hides the input field
    // before the pop.
    setHardwareBackKeyButton(cancel_);
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(ok_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void PresentCodeInputDialog::showStatus(const std::string& text, uint32_t color)
{
    // Remembered so that changed() can clear the text without altering the colour.
    statusColor_ = color;
    status_->setTextColor(color);
    status_->setText(text, true);
}

void PresentCodeInputDialog::changed()
{
    const std::string code = trimmed(field_->text());
    // The status text is left alone here, so emptying the field does not wipe the message about
    // the code just accepted.
    if (code.empty()) {
        ok_->disable();
        return;
    }
    // The length is taken after decoding the UTF-8, not in bytes. 16 characters pass; 17 show the
    // error and disable OK.
    if (zokr::ZoUtf8::decode(code).size() > size_t(CODE_LENGTH_MAX)) {
        showStatus(GameSetting::getUIText("presentcode.dialog.code.length"), ERROR_COLOR);
        ok_->disable();
        return;
    }
    showStatus("", statusColor_);
    ok_->enable();
}

void PresentCodeInputDialog::send()
{
    const std::string code = trimmed(field_->text());
    // The text is read and tested afresh instead of relying on OK's state, and sending_ drops a
    // second press until the reply has come.
    if (sending_ || code.empty())
        return;
    sending_ = true;
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_USE_PRESENTCODE, Value::text(code)), guard([this](const Value& reply) {
            sending_ = false;
            // A reply of [0, 3] is an acceptance with 3 presents waiting; [5] is a refusal. An
            // empty list reads as 0 through numberAt() and is caught by the last test.
            if (numberAt(reply, 0) != 0 || !reply.isList() || reply.asList().empty()) {
                showStatus(GameSetting::getUIText("presentcode.dialog.error"), ERROR_COLOR);
                return;
            }
            std::string message = GameSetting::getUIText("presentcode.dialog.accept");
            const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
            // Without settings or a rule the caution is simply left off.
            if (rule && !UserDataWrapper::wrapper.isZoneCleared(rule->presentMailEnabledZoneId))
                message += "\n" + GameSetting::getUIText("presentcode.dialog.accept.caution");
            field_->setText("");
            // Disabled directly, so the result does not depend on setText() triggering changed().
            ok_->disable();
            showStatus(message, ACCEPT_COLOR);
            const int32_t waiting = numberAt(reply, 1);
            // The model too, so that the map's next build shows the same count as its badge now.
            UserDataWrapper::wrapper.setNumPresents(waiting);
            const auto& states = Zo::states();
            // Searches from the end of the state list and stops at the first holder, so one screen
            // at most gets the new count.
            for (auto state = states.rbegin(); state != states.rend(); ++state)
                if (auto holder = std::dynamic_pointer_cast<PresentCountHolder>(*state)) {
                    holder->callPresentNum(waiting);
                    break;
                }
        }));
}

void PresentCodeInputDialog::dispose()
{
    // field_ is null if create() never ran. The change callback captures this, so it is taken off
    // the field before the dialog goes.
    if (field_)
        field_->setOnChange({});
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
