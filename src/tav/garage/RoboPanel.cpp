#include "tav/garage/RoboPanel.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/garage/RoboSellDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/RoboInfo.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "platform/bitmap/Matrix2D.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoMouseControl.h"

#include <iostream>

namespace tav {

using zokr::Zo;

namespace {

std::shared_ptr<PictureButton> arrow(const char* name, double x, double y)
{
    const auto picture = CommonUIDesc::builtIn(name);
    plat::Bitmap face = picture && !picture->bitmap.empty() ? picture->bitmap : plat::Bitmap(64, 96, 0xCCFFFFFF);
    auto button = std::make_shared<PictureButton>(ButtonPicture(face), face.width(), face.height());
    button->x = x;
    button->y = y;
    return button;
}

} // namespace

RoboPanel::RoboPanel(Arguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    ++pending_;
    RsrcManager::loadCutin(arguments_.robo->rsrc(), guard([this](const RsrcManager::Picture& picture) {
        cutinPicture_ = picture;
        --pending_;
    }));
    info_ = std::make_shared<RoboInfo>(
        RoboInfo::TYPE_DEFAULT, arguments_.robo, guard([this] { combine(); }), guard([this] { sell(); }),
        guard([this](const std::shared_ptr<PictureButton>& sell, const std::shared_ptr<SwitchButton>& lock) {
            this->lock(sell, lock);
        }));
    UiPorts::assetSource().loadLocaleUI("btn_evolution", loads_->into("btn_evolution"));
}

std::shared_ptr<RoboPanel> RoboPanel::show(Arguments arguments)
{
    auto panel = std::make_shared<RoboPanel>(std::move(arguments));
    ZoUtil::pushState(panel);
    return panel;
}

bool RoboPanel::isLoaded() const
{
    return pending_ == 0 && loads_->done() && info_->isLoaded() && ZoState::isLoaded();
}

bool RoboPanel::sellEnabledOnOpening(const RoboDataWrapper& robo, bool sellDisable)
{
    if (robo.isFavorite() || sellDisable)
        return false;
    return robo.organizeDisabled() || UserDataWrapper::wrapper.hasOrganizableRoboNum() > 1;
}

void RoboPanel::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    auto backdrop = std::make_shared<zokr::ZoSprite>(0, 0);
    backdrop->load(plat::Bitmap(int(Zo::width), int(Zo::height), BACKDROP));
    add(backdrop);

    plat::Bitmap cutin(CUTIN_SIZE, CUTIN_SIZE);
    double pictureWidth = CUTIN_AREA;
    if (cutinPicture_ && !cutinPicture_->empty()) {
        const plat::Bitmap& p = *cutinPicture_;
        pictureWidth = p.width();
        // Mirrored, at the left middle of the square.
        cutin.draw(p, plat::Matrix2D{-1, 0, 0, 1, double(p.width()), (CUTIN_SIZE - p.height()) / 2.0});
    }
    cutin_ = std::make_shared<FollowPictureSprite>(-CUTIN_SIZE, 0, cutin);
    cutin_->setToPosition(pictureWidth - CUTIN_SIZE + (CUTIN_AREA - pictureWidth) / 2, 0);
    add(cutin_);
    cutin_->follow(3000);

    const auto def = GameSetting::getRoboDef(arguments_.robo->roboId());
    const int32_t voice = def ? def->profileVoiceId : -1;
    if (voice >= 0 && DataStorage::isUsingEventVoice()) {
        const auto picture = CommonUIDesc::builtIn("btn_voice");
        plat::Bitmap face = picture && !picture->bitmap.empty() ? picture->bitmap : plat::Bitmap(88, 101, 0xCC3070A0);
        auto button = std::make_shared<PictureButton>(ButtonPicture(face), 88, 101);
        button->x = 10;
        button->y = Zo::height - 101 - 10;
        button->setButtonCallback(guard([voice] { CommonUIDesc::playVoice(voice); }));
        add(button);
    }

    auto& model = UserDataWrapper::wrapper;
    const auto deck = model.getDeck(0) ? model.getDeckWrapper(0) : nullptr;
    info_->x = Zo::width - RoboInfo::WIDTH - 14;
    info_->y = Zo::height - RoboInfo::HEIGHT - 14;
    add(info_);
    info_->setup(arguments_.limitEnabled);
    (void)deck;
    sellEnabled_ = sellEnabledOnOpening(*arguments_.robo, arguments_.sellDisable);
    info_->setSellEnabled(sellEnabled_);

    close_ = PlateButton::makeClose();
    close_->x = Zo::width - 71 - 6;
    close_->y = 6;
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    setHardwareBackKeyButton(close_);

    previous_ = arrow("cg_arrow3_left", 18, 280);
    previous_->setButtonCallback(guard([this] { step(true); }));
    add(previous_);
    next_ = arrow("cg_arrow3_right", 520, 280);
    next_->setButtonCallback(guard([this] { step(false); }));
    add(next_);
}

void RoboPanel::close()
{
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    Zo::popState();
}

bool RoboPanel::step(bool previous)
{
    if (stepping_ || !arguments_.nextRoboFunc)
        return false;
    auto robo = arguments_.nextRoboFunc(*arguments_.robo, previous);
    if (!robo)
        return false;
    CommonUIDesc::playButtonSound();
    Arguments next = arguments_;
    next.robo = std::move(robo);
    stepping_ = std::make_shared<RoboPanel>(std::move(next));
    return true;
}

void RoboPanel::update()
{
    ZoState::update();
    if (stepping_ && !disposed && stepping_->isLoaded()) {
        auto next = std::move(stepping_);
        stepping_.reset();
        Zo::popState();
        Zo::pushState(next);
    }
}

void RoboPanel::onGestureSwipe(const zokr::ZoGestureSwipe& event)
{
    if (event.offsetX == 0)
        return;
    zokr::ZoMouseControl::releaseMouse(true);
    step(event.offsetX > 0);
}

void RoboPanel::sell()
{
    RoboSellDialog::show(arguments_.robo, guard([this](int choice) {
        if (choice != 0)
            return;
        auto robo = arguments_.robo;
        auto sellStep = arguments_.processRoboSell;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
        Zo::popState();
        if (sellStep)
            sellStep(robo);
    }));
}

void RoboPanel::lock(const std::shared_ptr<PictureButton>& sellButton, const std::shared_ptr<SwitchButton>& lockButton)
{
    const int32_t key = arguments_.robo->uniqueKey();
    const int32_t owned = UserDataWrapper::wrapper.hasRoboNum();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_SWITCH_FAVORITE, std::vector<int32_t>{key}),
        guard([this, key, owned, lockButton](const Value& reply) {
            int32_t value = 0;
            if (reply.isList() && !reply.asList().empty() && reply.asList()[0].isNumber())
                value = int32_t(reply.asList()[0].asNumber());
            arguments_.robo->setFavorite(value == 1 ? 1 : 0);
            const bool favorite = arguments_.robo->isFavorite();
            if (lockButton)
                lockButton->refresh(favorite);
            SoundEffectDesc::play(favorite ? "lock" : "unlock");
            sellEnabled_ = !(favorite || arguments_.sellDisable || owned <= 1);
            info_->setSellEnabled(sellEnabled_);
            if (arguments_.favoriteCallback)
                arguments_.favoriteCallback(key);
        }));
}

void RoboPanel::combine()
{
    if (!zokr::ZoStateFactory::isRegistered(COMBINE_STATE)) {
        std::cerr << "the robo panel has no combine screen to open\n";
        return;
    }
    auto robo = arguments_.robo;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    Zo::popState();
    ZoUtil::switchScreen(COMBINE_STATE, robo);
}

void RoboPanel::dispose()
{
    loads_->dispose();
    if (stepping_)
        stepping_->dispose();
    stepping_.reset();
    ZoState::dispose();
}

} // namespace tav
