/*
 * Asks for one line of text and sends it to the server as a player search. show() pushes the
 * dialog, and create() builds the window from the loaded captions, with OK enabled only while the
 * field holds text. OK runs search(), whose reply handler reads the profiles, pops the dialog and
 * then calls the caller back. mode_ picks the wording and the keyboard, travels in the packet and
 * is returned with the result.
 */
#include "tav/data/GameSetting.h"
#include "tav/friends/UserSearchInputDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int FRAME_WIDTH = 400;
constexpr int FRAME_HEIGHT = 56;
constexpr double PUBLISHER_SCALE = 0.7;

} // namespace

UserSearchInputDialog::UserSearchInputDialog(int32_t mode, ResultCallback callback)
    : mode_(mode)
    , callback_(std::move(callback))
    , publisher_(Zo::isLocaleTovanel())
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_ok2", loads_->into("txt_ok2"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

std::shared_ptr<UserSearchInputDialog> UserSearchInputDialog::show(int32_t mode, ResultCallback callback)
{
    // The dialog must be owned by a shared_ptr, since search() calls shared_from_this().
    auto dialog = std::make_shared<UserSearchInputDialog>(mode, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool UserSearchInputDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void UserSearchInputDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // The publisher layout is wider because its buttons stand beside the field. Scaled by 0.7 and
    // cut to whole numbers they are 147 x 56, so the row takes 30 + 400 + 20 + 147 + 10 + 147 =
    // 754 of 760.
    const int windowWidth = publisher_ ? WINDOW_WIDTH + 200 : WINDOW_WIDTH;
    const SocialWindow window(windowWidth, WINDOW_HEIGHT);
    // Any mode other than MODE_NAME is treated as a search by id.
    const bool byName = mode_ == MODE_NAME;
    plat::Bitmap canvas = window.compose(nullptr, nullptr, GameSetting::getUIText(byName ? "friend.search.byname.title" : "friend.search.byid.title"),
                                         loads_->get("dotline"));
    // In the normal layout the frame is centred: (560 - 400) / 2 = 80 from the window's edge.
    const double frameX = window.x + (publisher_ ? 30 : (windowWidth - FRAME_WIDTH) / 2.0);
    const double frameY = window.y + SocialWindow::TITLE_BAND + 24;
    gc::drawAt(canvas, gc::frame("mat_form", 10, FRAME_WIDTH, FRAME_HEIGHT), frameX, frameY);
    auto desc = gc::text(20, windowWidth - 60, 0xFFFFFFFF, plat::TextAlign::CENTER);
    desc->setWordWrap(true);
    gc::place(canvas, *desc, GameSetting::getUIText(byName ? "friend.search.byname.desc" : "friend.search.byid.desc"), window.x + 30,
              frameY + FRAME_HEIGHT + 14);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    auto options = NativeInputField::formOptions(30, plat::TextInputOptions::Align::Center, MAX_CHARACTERS,
                                                 byName ? "default" : "number");
    options.restrict = byName ? "" : "0-9";
    // Inset by 6 and 4 on each side, so the 388 x 48 input stays inside the painted frame.
    field_ = std::make_shared<NativeInputField>(frameX + 6, frameY + 4, FRAME_WIDTH - 12, FRAME_HEIGHT - 8, options);
    add(field_);

    const double scale = publisher_ ? PUBLISHER_SCALE : 1.0;
    const int w = int(BUTTON_WIDTH * scale);
    const int h = int(BUTTON_HEIGHT * scale);
    ok_ = SocialWindow::confirmButton(loads_->get("txt_ok2"), w, h);
    ok_->setButtonCallback(guard([this] { search(); }));
    // The field starts empty and the change handler below runs only on a change, so the first
    // state has to be set here.
    ok_->disable();
    cancel_ = SocialWindow::cancelButton(loads_->get("txt_cancel"), w, h);
    if (publisher_) {
        ok_->x = frameX + FRAME_WIDTH + 20;
        cancel_->x = ok_->x + w + 10;
        ok_->y = cancel_->y = frameY + (FRAME_HEIGHT - h) / 2.0;
    } else {
        window.placePair(*ok_, *cancel_, 20);
    }
    add(ok_);
    add(cancel_);
    setHardwareBackKeyButton(cancel_);
    field_->setOnChange(guard([this] {
        if (field_->text().empty())
            ok_->disable();
        else
            ok_->enable();
    }));
    // The casts give the list one element type, which a braced list in a loop needs. The input
    // field is not among the parts passed on.
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(ok_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void UserSearchInputDialog::search()
{
    const std::string text = field_->text();
    if (text.empty())
        return;
    field_->setVisible(false);
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEARCH_PLAYER, Value::number(mode_), Value::text(text)),
        guard([this](const Value& reply) {
            // Stays empty when the reply is not a list, so the caller can tell that from a search
            // that found nobody, which gives an empty list. Entries that do not read as a profile
            // are skipped.
            std::optional<Profiles> found;
            if (reply.isList()) {
                found.emplace();
                for (const Value& entry : reply.asList())
                    if (auto profile = entry.recordAs<UserProfileData>())
                        found->push_back(std::move(profile));
            }
            // popState() may drop the last other reference to this dialog, so it is held until the
            // handler ends. Popping comes before the callback, so a state that the callback pushes
            // is not the one removed.
            auto keep = shared_from_this();
            auto callback = callback_;
            const int32_t mode = mode_;
            Zo::popState();
            if (callback)
                callback(found, mode);
        }));
}

void UserSearchInputDialog::dispose()
{
    // dispose() may come before create(), when there is no field yet. Otherwise the handler is
    // removed first, since it uses the field and the OK button.
    if (field_)
        field_->setOnChange({});
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
