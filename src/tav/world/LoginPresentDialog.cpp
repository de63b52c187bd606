/*
 * Runs the login present screen as a chain of phases, each started by the callback of the one
 * before. The constructor requests pictures and voices and builds the day cards; create() lays
 * everything out and lets body_ slide in. From there control goes through phaseStamp(), the
 * evolution if there is one, the mail notice if one was sent, and phaseMessage(). The close button
 * is enabled only when the message window calls back, so a phase that does not hand on leaves the
 * dialog without a way to close.
 */
#include "tav/world/LoginPresentDialog.h"

#include "tav/world/WorldFrame.h"

#include "platform/bitmap/ColorTransform.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LoginPresentDefWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LoginPresentDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MessageWindowSprite.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/world/LoginPresentItem.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

// The arrow tinted 0xFFFF4C over a copy of it in black at 30 %, one step down and right.
plat::Bitmap dayArrow(const plat::Bitmap& source)
{
    // The arrow is made 2 smaller than the canvas each way, 19 by 30, so that the shadow shifted
    // by 2 still fits into 21 by 32.
    const int w = LoginPresentDialog::DAY_ARROW_WIDTH - 2, h = LoginPresentDialog::DAY_ARROW_HEIGHT - 2;
    plat::Bitmap shadow = source.scaled(w, h);
    plat::ColorTransform black;
    black.redMultiplier = black.greenMultiplier = black.blueMultiplier = 0;
    black.alphaMultiplier = 0.3;
    shadow.colorTransform(shadow.rect(), black);
    plat::Bitmap arrow = source.scaled(w, h);
    plat::ColorTransform yellow;
    // Only blue is lowered, to 0x4C of 255, so a white source pixel turns into 0xFFFF4C.
    yellow.blueMultiplier = 0x4C / 255.0;
    arrow.colorTransform(arrow.rect(), yellow);
    plat::Bitmap canvas(LoginPresentDialog::DAY_ARROW_WIDTH, LoginPresentDialog::DAY_ARROW_HEIGHT);
    canvas.copyPixels(shadow, shadow.rect(), 2, 2, true);
    canvas.copyPixels(arrow, arrow.rect(), 0, 0, true);
    return canvas;
}

} // namespace

// data_ is read from arguments_ and not from the parameter, which has been moved from by then.
// This relies on arguments_ being declared before data_.
LoginPresentDialog::LoginPresentDialog(Arguments arguments)
    : arguments_(std::move(arguments))
    , data_(LoginPresentDefWrapper::getLoginPresentData(arguments_.def))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("title_dailybonus", loads_->into("title_dailybonus"));
    assets.loadLocaleUI("txt_close", loads_->into("txt_close"));
    if (const auto voices = UiPorts::textSource().getUIVoice("loginpresent"))
        for (int32_t voice : *voices)
            assets.loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
    // Without data there are no days and no cards, and phaseStamp() then passes straight on.
    const int32_t days = data_ ? data_->getLoginPresentDataLength() : 0;
    for (int32_t day = 0; day < days; ++day) {
        const auto presents = data_->getLoginPresentsForIndex(day);
        auto first = presents && !presents->empty() ? presents->front() : nullptr;
        // Days before playeridx count as collected: with 3, the cards 0 to 2 are marked and card 3
        // is the one stamped later. A card gets the first present of its day, or null for a day
        // with none.
        items_.push_back(std::make_shared<LoginPresentItem>(day, first, day < arguments_.playeridx));
    }
}

bool LoginPresentDialog::show(std::shared_ptr<LoginPresentDef> def, int32_t playeridx, Robos oldRobo, Robos newRobo,
                              Flags newRoboFlag, bool sentMail, std::function<void()> callback)
{
    return ZoUtil::pushDialog(CLASS_NAME, Arguments{std::move(def), playeridx, std::move(oldRobo), std::move(newRobo),
                                                    std::move(newRoboFlag), sentMail, std::move(callback)});
}

bool LoginPresentDialog::isLoaded() const
{
    for (const auto& item : items_)
        if (!item->isLoaded())
            return false;
    return loads_->done() && ZoState::isLoaded();
}

void LoginPresentDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // The group starts one screen height above its place, and the path at the end of create()
    // brings it down to 0, 0. The dimming sprite is part of the group and slides along.
    body_ = std::make_shared<zokr::ZoGroup>(0, -double(Zo::height));
    add(body_);

    auto dim = std::make_shared<zokr::ZoSprite>(0, 0);
    dim->load(plat::Bitmap(int(Zo::width), int(Zo::height), DIM_COLOR));
    body_->add(dim);
    const double frameX = (Zo::width - FRAME_WIDTH) / 2;
    const double frameY = (Zo::height - FRAME_HEIGHT) / 2;
    plat::Bitmap frame = WorldFrame::make("mat_unit", 15, 15, 2, 2, FRAME_WIDTH, FRAME_HEIGHT);
    if (frame.empty())
        frame = plat::Bitmap(FRAME_WIDTH, FRAME_HEIGHT, 0xFF303030);
    // The band's top is 200 - 21 - 116 = 63, so its middle lies 21 above the middle of the frame.
    // The cards below use the same 21 to sit centred on the band; change both together.
    const int bandTop = FRAME_HEIGHT / 2 - 21 - 116;
    frame.copyPixels(plat::Bitmap(950, 232, 0x26000000), plat::PixelRect{0, 0, 950, 232}, 3, bandTop, true);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(950, dotline->height());
        frame.copyPixels(line, line.rect(), 3, bandTop, true);
        frame.copyPixels(line, line.rect(), 3, bandTop + 232 - line.height(), true);
    }
    auto frameSprite = std::make_shared<zokr::ZoSprite>(frameX, frameY);
    frameSprite->load(frame);
    body_->add(frameSprite);
    // The arrows between the day cards lead the eye from one day to the next.
    if (const auto arrow = CommonUIDesc::builtIn("cg_arrow3_right"); arrow && !arrow->bitmap.empty()) {
        const plat::Bitmap picture = dayArrow(arrow->bitmap);
        for (const int x : DAY_ARROW_X) {
            auto sprite = std::make_shared<zokr::ZoSprite>(frameX + 3 + x, frameY + bandTop + 116 + 7 - DAY_ARROW_HEIGHT / 2);
            sprite->load(picture);
            body_->add(sprite);
            dayArrows_.push_back(sprite);
        }
    }
    if (const auto title = loads_->get("title_dailybonus"); title && !title->empty()) {
        auto titleSprite = std::make_shared<zokr::ZoSprite>(0, 0);
        titleSprite->load(*title);
        // The title is centred by its own size, so the position can be set only after the picture
        // is loaded into the sprite.
        titleSprite->x = (Zo::width - titleSprite->width) / 2;
        titleSprite->y = frameY - 37 - titleSprite->height / 2;
        body_->add(titleSprite);
    }
    auto face = std::make_shared<zokr::ZoSprite>(frameX + 17, frameY + FRAME_HEIGHT - 53, CommonUIDesc::builtIn("face_guide"));
    body_->add(face);

    for (size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        // The cards start at 26, 206, 386 and so on inside the frame. The first arrow stands at 3
        // + 195 = 198, just before the second card.
        item->x = frameX + 26 + CARD_PITCH * double(i);
        item->y = frameY + FRAME_HEIGHT / 2.0 - 21 - LoginPresentItem::HEIGHT / 2.0;
        body_->add(item);
        item->setup();
    }

    const auto own = data_ ? data_->getMessage() : std::nullopt;
    // The present's own message wins; a missing or empty one falls back to the general text.
    messageText_ = own && !own->empty() ? *own : UiPorts::textSource().getUIText("loginpresent.message");
    // The callback uses closeButton_, which is created further down. That works because the window
    // is first run in phaseMessage(), after create() has finished.
    message_ = std::make_shared<MessageWindowSprite>(MessageWindowSprite::RIGHT_TOP, 662, messageText_, 200,
                                                     guard([this] { closeButton_->enable(); }));
    // The window opens upwards from the frame's bottom, beside the guide's face; the close button
    // lies below it.
    message_->x = (Zo::width - 662) / 2 + 4;
    message_->y = frameY + FRAME_HEIGHT + 12 - message_->fullHeight();
    message_->visible = false;
    body_->add(message_);

    closeButton_ = PlateButton::make(loads_->get("txt_close"), 210, 82);
    closeButton_->setType(ButtonBase::TYPE_CANCEL);
    closeButton_->x = (Zo::width - 210) / 2;
    closeButton_->y = Zo::height - 25 - 82;
    closeButton_->disable();
    closeButton_->setButtonCallback(guard([this] { close(); }));
    // The button is added to the dialog and not to body_, so it stays in its place while the rest
    // slides in.
    add(closeButton_);
    setHardwareBackKeyButton(closeButton_);

    auto path = std::make_shared<zokr::ZoPath>();
    path->add(0, 0, SLIDE_SPEED, guard([this] { phaseStamp(); }));
    body_->followPath(path);
}

void LoginPresentDialog::phaseStamp()
{
    const int32_t today = arguments_.playeridx;
    // A day outside the calendar has no card: the phases go on without a stamp rather than
    // leaving the close button disabled for good.
    if (today < 0 || size_t(today) >= items_.size()) {
        afterStamp();
        return;
    }
    // Only after the flash has ended does the sound play, and the next phase follows 200 ms later.
    items_[size_t(today)]->flash(guard([this] {
        SoundEffectDesc::play("bang");
        Zo::scheduleCallback(BANG_TO_NEXT_MS, guard([this] { afterStamp(); }));
    }));
}

void LoginPresentDialog::afterStamp()
{
    if (isEvolution())
        phaseEvolution();
    else
        phaseSentMailMessage();
}

// A list that holds nothing but null entries counts as no evolution, just like a missing list.
bool LoginPresentDialog::isEvolution() const
{
    if (!arguments_.oldRobo)
        return false;
    for (const auto& robo : *arguments_.oldRobo)
        if (robo)
            return true;
    return false;
}

void LoginPresentDialog::phaseEvolution()
{
    Zo::scheduleCallback(EVOLUTION_DELAY_MS, guard([this] {
        // isEvolution() has made sure of the old robos only. The new robos and the flags may be
        // missing and are then passed as empty lists.
        EvolutionDialog::show(arguments_.oldRobo.value_or(std::vector<std::shared_ptr<RoboData>>{}),
                              arguments_.newRobo.value_or(std::vector<std::shared_ptr<RoboData>>{}),
                              arguments_.newRoboFlag.value_or(std::vector<int32_t>{}),
                              guard([this] { phaseSentMailMessage(); }));
    }));
}

void LoginPresentDialog::phaseSentMailMessage()
{
    if (!arguments_.sentMail) {
        phaseMessage();
        return;
    }
    // The answer to the notice is ignored; closing it is enough to go on.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, UiPorts::textSource().getUIText("loginpresent.message.mail"),
                        guard([this](int) { phaseMessage(); }));
}

void LoginPresentDialog::phaseMessage()
{
    SoundEffectDesc::play("talk");
    CommonUIDesc::playUIVoice("loginpresent");
    message_->visible = true;
    message_->execute();
}

void LoginPresentDialog::close()
{
    // Popping the state may release the last other reference to this dialog, so keep holds it
    // until the function returns. The callback runs after the pop, so a dialog it opens is not the
    // one removed by popState().
    auto keep = shared_from_this();
    auto callback = arguments_.callback;
    Zo::popState();
    if (callback)
        callback();
}

void LoginPresentDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
