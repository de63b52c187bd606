/*
 * Plays the show after a grade evolution as a chain of callbacks. The constructor requests the
 * pictures and voices, create starts the flash, its callbacks reveal the backdrop and call
 * showRobo, and the cut-in's slide leads after a pause to showPanel. The panel's button calls
 * close, which clears the parts, leaves the state and then tells the caller. The default drawing
 * layer is switched in the constructor and put back only in close.
 */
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
#include "tav/ui/RoboInfo.h"
#include "tav/ui/RoboShowSteps.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "platform/audio/Sound.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

using roboshow::drop;

RoboGradeEvolutionDirect::RoboGradeEvolutionDirect(std::shared_ptr<RoboDataWrapper> robo, Callback callback)
    : robo_(std::move(robo))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    // Saved and switched before the warm-ups below are built. robo must not be null, as its
    // resource is read here.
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
    return loads_->done() && roboshow::warmedUp(warmUps_) && ZoState::isLoaded();
}

void RoboGradeEvolutionDirect::create()
{
    // The warm-ups have served once isLoaded has let the state through; the displays proper are
    // made in the later steps.
    roboshow::endWarmUps(warmUps_);
    // Only the panel's close button ends the show.
    setHardwareBackKeyFunction([] {});

    ForeDrawingLayer fore;
    backdrop_ = std::make_shared<zokr::ZoSprite>(0, 0);
    backdrop_->load(plat::Bitmap(int(Zo::width), int(Zo::height), BACKDROP));
    backdrop_->visible = false;
    add(backdrop_);
    flash_.start(*this, false, [this] { backdrop_->visible = true; }, [this] { showRobo(); });
}

void RoboGradeEvolutionDirect::showRobo()
{
    ForeDrawingLayer fore;
    glow_ = std::make_shared<FlashContainer>();
    glow_->setup(true);
    // x and y are the corner, so half the size is taken off to centre the glow on GLOW_X and the
    // screen's mid height. It is set up here but shown only with the panel.
    glow_->x = GLOW_X - FlashContainer::SIZE / 2.0;
    glow_->y = Zo::height / 2.0 - FlashContainer::SIZE / 2.0;
    add(glow_);

    // Held in a local so that the bitmap outlives the call that gets the raw pointer.
    const auto picture = loads_->get("cutin");
    cutin_ = FollowPictureSprite::mirroredCutin(picture.get(), CUTIN_SIZE, CUTIN_AREA);
    add(cutin_);
    cutin_->follow(SLIDE_SPEED, guard([this] { Zo::scheduleCallback(PANEL_DELAY_MS, guard([this] { showPanel(); })); }));
}

void RoboGradeEvolutionDirect::showPanel()
{
    // The panel doubles as the mark that this step has run, so a second call adds nothing.
    if (panel_)
        return;
    ForeDrawingLayer fore;
    panel_ = std::make_shared<RoboInfo>(RoboInfo::TYPE_CLOSE, robo_, guard([this] { close(); }));
    add(panel_);
    panel_->setup(false);
    banner_ = std::make_shared<GetRoboTitle>();
    add(banner_);
    banner_->setup(GetRoboTitle::TYPE_GRADE_EVOLUTION);
    roboshow::dropIn(*panel_, *banner_, SLIDE_SPEED);
    SoundEffectDesc::play("treasure");

    glow_->show();
    sparkles_ = roboshow::addSparkles(*this, SPARKLE_X - BrightContainer::SIZE / 2.0);
    roboshow::playVoice(*this, "grade_evolution", voice_);
}

void RoboGradeEvolutionDirect::close()
{
    // A repeated press must not pop another state or call back twice.
    if (closed_)
        return;
    closed_ = true;
    for (const auto& part : std::vector<std::shared_ptr<zokr::ZoEntity>>{cutin_, sparkles_, panel_, banner_, glow_})
        drop(part, *this);
    if (voice_ && voice_->isPlaying())
        voice_->stop();
    // Popping may release the last outside reference to this state, so it holds itself until the
    // end; savedLayer_ is still read after the pop. The layer is restored before the callback, so
    // whatever the callback builds starts from the old one.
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
    // Covers a state disposed before create ran; otherwise create has ended the warm-ups already.
    roboshow::endWarmUps(warmUps_);
    ZoState::dispose();
}

} // namespace tav
