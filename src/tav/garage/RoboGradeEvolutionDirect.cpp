#include "tav/garage/RoboGradeEvolutionDirect.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/BrightContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FlashContainer.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/GetRoboTitle.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/RoboInfo.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "platform/audio/Sound.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr int SPARKLES = 6;
constexpr int SPARKLE_SPEED = 800;
constexpr int SPARKLE_FADE_START = 300;
constexpr int SPARKLE_FADE = 150;

void slideTo(zokr::ZoEntity& entity, double x, double y, double speed)
{
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(x + entity.width / 2, y + entity.height / 2, speed);
    entity.followPath(path);
}

void drop(const std::shared_ptr<zokr::ZoEntity>& entity, zokr::ZoGroup& from)
{
    if (!entity)
        return;
    from.remove(entity);
    if (!entity->disposed)
        entity->dispose();
}

} // namespace

RoboGradeEvolutionDirect::RoboGradeEvolutionDirect(std::shared_ptr<RoboDataWrapper> robo, Callback callback)
    : robo_(std::move(robo))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    savedLayer_ = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    UiPorts::assetSource().loadCutin(robo_->rsrc(), loads_->into("cutin"));
    if (const auto voices = UiPorts::textSource().getUIVoice("grade_evolution"))
        for (int32_t voice : *voices)
            UiPorts::assetSource().loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
    // Built only for their pictures, which then wait in the cache for the displays made later.
    warmUps_.push_back(std::make_shared<FlashContainer>());
    warmUps_.push_back(std::make_shared<RoboInfo>(RoboInfo::TYPE_CLOSE, nullptr, nullptr));
    warmUps_.push_back(std::make_shared<GetRoboTitle>());
}

std::shared_ptr<RoboGradeEvolutionDirect> RoboGradeEvolutionDirect::show(std::shared_ptr<RoboDataWrapper> robo,
                                                                         Callback callback)
{
    auto direct = std::make_shared<RoboGradeEvolutionDirect>(std::move(robo), std::move(callback));
    ZoUtil::pushState(direct);
    return direct;
}

bool RoboGradeEvolutionDirect::isLoaded() const
{
    if (!loads_->done())
        return false;
    for (const auto& warmUp : warmUps_)
        if (!warmUp->isLoaded())
            return false;
    return ZoState::isLoaded();
}

void RoboGradeEvolutionDirect::create()
{
    for (const auto& warmUp : warmUps_)
        warmUp->dispose();
    warmUps_.clear();
    // Only the panel's close button ends the show.
    setHardwareBackKeyFunction([] {});

    ForeDrawingLayer fore;
    backdrop_ = std::make_shared<zokr::ZoSprite>(0, 0);
    backdrop_->load(plat::Bitmap(int(Zo::width), int(Zo::height), BACKDROP));
    backdrop_->visible = false;
    add(backdrop_);
    Zo::scheduleCallback(FLASH_WHITE_MS, guard([this] { backdrop_->visible = true; }));

    flash_ = std::make_shared<zokr::ZoSprite>(0, 0);
    flash_->load(plat::Bitmap(int(Zo::width), int(Zo::height), 0xFFFFFFFF));
    flash_->blend = &zokr::ZoBlendMode::ADD;
    add(flash_);
    flash_->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_FAST_FADEIN_MIDDLE, FLASH_MS, guard([this] {
        drop(flash_, *this);
        flash_.reset();
        showRobo();
    }));
}

void RoboGradeEvolutionDirect::showRobo()
{
    ForeDrawingLayer fore;
    glow_ = std::make_shared<FlashContainer>();
    glow_->setup(true);
    glow_->x = GLOW_X - FlashContainer::SIZE / 2.0;
    glow_->y = Zo::height / 2.0 - FlashContainer::SIZE / 2.0;
    add(glow_);

    const auto picture = loads_->get("cutin");
    cutin_ = FollowPictureSprite::mirroredCutin(picture.get(), CUTIN_SIZE, CUTIN_AREA);
    add(cutin_);
    cutin_->follow(SLIDE_SPEED, guard([this] { Zo::scheduleCallback(PANEL_DELAY_MS, guard([this] { showPanel(); })); }));
}

void RoboGradeEvolutionDirect::showPanel()
{
    if (panel_)
        return;
    ForeDrawingLayer fore;
    panel_ = std::make_shared<RoboInfo>(RoboInfo::TYPE_CLOSE, robo_, guard([this] { close(); }));
    add(panel_);
    panel_->setup(false);
    LayoutManager::align(*panel_, LayoutManager::RIGHT_BOTTOM, -60, -20);
    const double panelX = panel_->x;
    const double panelY = panel_->y;
    banner_ = std::make_shared<GetRoboTitle>();
    add(banner_);
    banner_->setup(GetRoboTitle::TYPE_GRADE_EVOLUTION);
    const double bannerX = panelX + (panel_->width - banner_->width) / 2;
    const double bannerY = panelY - 4 - banner_->height;
    panel_->y = -panel_->height;
    banner_->x = bannerX;
    banner_->y = panel_->y - 4 - banner_->height;
    slideTo(*panel_, panelX, panelY, SLIDE_SPEED);
    slideTo(*banner_, bannerX, bannerY, SLIDE_SPEED);
    SoundEffectDesc::play("treasure");

    glow_->show();
    sparkles_ = std::make_shared<BrightContainer>(SPARKLES, SPARKLE_SPEED, SPARKLE_FADE_START, SPARKLE_FADE);
    sparkles_->x = SPARKLE_X - BrightContainer::SIZE / 2.0;
    sparkles_->y = Zo::height / 2.0 - BrightContainer::SIZE / 2.0;
    add(sparkles_);
    sparkles_->show();
    CommonUIDesc::playUIVoice("grade_evolution", guard([this](const std::shared_ptr<plat::Sound>& sound) {
        if (voice_ && voice_ != sound && voice_->isPlaying())
            voice_->stop();
        voice_ = sound;
    }));
}

void RoboGradeEvolutionDirect::close()
{
    if (closed_)
        return;
    closed_ = true;
    for (const auto& part : std::vector<std::shared_ptr<zokr::ZoEntity>>{cutin_, sparkles_, panel_, banner_, glow_})
        drop(part, *this);
    if (voice_ && voice_->isPlaying())
        voice_->stop();
    auto keep = shared_from_this();
    const Callback callback = callback_;
    Zo::popState();
    Zo::defaultDrawingLayer = savedLayer_;
    if (callback)
        callback();
}

void RoboGradeEvolutionDirect::dispose()
{
    loads_->dispose();
    for (const auto& warmUp : warmUps_)
        warmUp->dispose();
    warmUps_.clear();
    ZoState::dispose();
}

} // namespace tav
