/*
 * Runs the screen where cubes are dragged into unlocking devices, charged, opened or destroyed.
 * The constructor starts the loads, isLoaded() waits for all of them, and create() then builds the
 * screen and connects the slots and devices to the handlers. A handler usually asks the player
 * first and then sends a packet; the reply is checked, stored in the player model, and the groups
 * are redrawn from there. The model is the only link between the cube row, the devices and the
 * count, so it must be updated before any refresh.
 */
#include "tav/world/ChallengeCubeState.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/data/compati/ChallengeCubeUnlockRewardData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/world/ChallengeCubeGroup.h"
#include "tav/world/ChallengeCubeUnlockingDeviceGroup.h"
#include "tav/world/ChargeUnlockingDeviceConfirmDialog.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>
#include <iostream>

namespace tav {

using zokr::Zo;

namespace {

// Checks only the least size a handler needs, and longer replies pass. The result is a reference
// into the reply and is valid no longer than the reply itself, so whatever a later callback needs
// has to be copied.
const Value::List& listOf(const Value& reply, size_t size, const char* what)
{
    if (!reply.isList() || reply.asList().size() < size)
        throw ResponseMismatchError(std::string("the reply to ") + what + " is too short");
    return reply.asList();
}

// Chooses the background field: the one of the planet's front zone, or the planet's own id when
// the zone is missing or its field is 0. For planet 4, a zone with field 12 gives 12 and one with
// field 0 gives 4. Without local data planet 1 is used.
int32_t fieldOfCurrentPlanet()
{
    const auto local = DataStorage::getLocalData();
    const int32_t planetId = local ? local->getCurrentPlanetId() : 1;
    const auto planet = PlanetDefWrapper::getPlanetData(planetId);
    const auto zone = planet ? GameSetting::getZoneDef(planet->getFrontZoneId()) : nullptr;
    return zone && zone->fieldId != 0 ? zone->fieldId : planetId;
}

void send(int32_t packet, std::vector<int32_t> ints, HttpConnector::Callback callback)
{
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(packet, std::move(ints)), std::move(callback));
}

} // namespace

ChallengeCubeState::ChallengeCubeState()
    : loads_(std::make_shared<UiLoads>())
{
    RsrcManager::getInstance().finishLoading();
    ForeDrawingLayer fore;
    persistentUpdate = true;
    // Raised before the load is requested, so that a callback running at once brings it back to 0
    // and not below. isLoaded() stays false until then.
    ++pending_;
    RsrcManager::loadBg(fieldOfCurrentPlanet(), guard([this](const RsrcManager::Picture& picture) {
        field_ = picture;
        --pending_;
    }));
    cubes_ = std::make_shared<ChallengeCubeGroup>(*this, SLOTS_WIDTH, SLOTS_HEIGHT);
    devices_ = std::make_shared<ChallengeCubeUnlockingDeviceGroup>(*this, DEVICES_WIDTH, DEVICES_HEIGHT);
    bar_ = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH
                                              | ConsumptionGroup::FLAG_STAMINA | ConsumptionGroup::FLAG_MENU);
    UiPorts::assetSource().loadLocaleUI("btn_back", loads_->into("btn_back"));
}

// create() uses the pictures and both groups directly, so every load must have finished: the
// background, the screen's own pictures, the groups and the resource bar.
bool ChallengeCubeState::isLoaded() const
{
    return pending_ == 0 && loads_->done() && cubes_->isLoaded() && devices_->isLoaded() && bar_->isLoaded()
           && ZoState::isLoaded();
}

// Paints everything that never changes into one bitmap. Without a field picture the grey ground
// remains. The lower parts are measured from the bottom edge: at a height of 960 the dark band
// starts at 710, the thin line at 770 and the cube icon at 762.
void ChallengeCubeState::drawBackground(const std::shared_ptr<const plat::Bitmap>& field)
{
    plat::Bitmap canvas(int(Zo::width), int(Zo::height), 0xFFAAAAAA);
    if (field && !field->empty())
        UiCanvas::stamp(canvas, *field, LayoutManager::CENTER_MIDDLE);
    const int w = int(Zo::width);
    const int h = int(Zo::height);
    canvas.copyPixels(plat::Bitmap(w, 250, 0x4D000000), plat::PixelRect{0, 0, w, 250}, 0, h - 250, true);
    canvas.copyPixels(plat::Bitmap(w, 2, 0x4D000000), plat::PixelRect{0, 0, w, 2}, 0, h - 190, true);
    const auto icon = CommonUIDesc::builtIn("ico_cube");
    canvas.copyPixels(icon->bitmap, icon->bitmap.rect(), 22, h - 198, true);
    background_ = std::make_shared<zokr::ZoSprite>(0, 0);
    background_->load(canvas);
    add(background_);
}

// Builds the screen once the loads are done. The count and both groups take their contents from
// the player model, so changes after this point need a refresh.
void ChallengeCubeState::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    drawBackground(field_);

    devices_->x = (Zo::width - DEVICES_WIDTH) / 2;
    devices_->y = 84;
    add(devices_);
    devices_->setup(guard([this](int32_t id) { pressDevice(id); }));
    cubes_->x = (Zo::width - SLOTS_WIDTH) / 2;
    cubes_->y = Zo::height - 8 - SLOTS_HEIGHT;
    add(cubes_);
    // The three callbacks follow a slot's press: while dragging, the devices react to the pointer;
    // on release onRelease() decides about the drop; a press without a drag goes to onClick().
    cubes_->setup(guard([this](ChallengeCubeSprite&, double x, double y) { devices_->updateReaction(x, y); }),
                  guard([this](ChallengeCubeSprite& slot, double x, double y, std::function<void()> done) {
                      onRelease(slot, x, y, std::move(done));
                  }),
                  guard([this](ChallengeCubeSprite& slot) { onClick(slot); }));

    // Starts at the same height as the cube icon in the background, so the two form one line.
    count_ = std::make_shared<zokr::ZoSprite>(0, Zo::height - 198);
    add(count_);
    updateCount();

    add(bar_);
    bar_->setup();

    backButton_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), 160, 50);
    backButton_->x = 10;
    backButton_->y = 10;
    backButton_->setButtonCallback(guard([this] { goBack(); }));
    add(backButton_);

    const auto address = GameSetting::getOtherTextWithOutKey("url.challenge.cube.list");
    // The link to the cube list exists only when the game texts hold an address for it; otherwise
    // lineup_ stays null.
    if (address && !address->empty()) {
        UiTextStyle style;
        style.font = CommonUIDesc::gothicFontName;
        style.size = 27;
        style.width = 400;
        style.color = 0xF3DAFF;
        auto text = UiTextFields::make(style, GameSetting::getUIText("challenge.cube.lineup"));
        plat::Bitmap picture(400, int(text->height()) + 4);
        text->drawOnto(picture);
        // Placed so that its lower edge touches the top of the dark band, which is 250 high.
        lineup_ = std::make_shared<zokr::ZoExtendedSprite>(22, Zo::height - 250 - picture.height());
        lineup_->load(picture);
        lineup_->mouseReleasedCallback = guard([this, url = *address](zokr::ZoExtendedSprite&, double, double) {
            // A press that was cancelled before the release must not open the web view.
            if (lineup_->canceledAfterPressed)
                return;
            CommonUIDesc::playButtonSound();
            ZoUtil::pushDialog(WEB_VIEW_DIALOG, WebViewArguments{url, nullptr, ""});
        });
        add(lineup_);
    }

    auto& model = UserDataWrapper::wrapper;
    // The back key is bound only once the notice has closed, so it can't leave the screen while
    // the notice is up. On closing, the flag is set in the model, and the value the model returns
    // is sent to the server. No answer is needed, hence the null callback.
    if (model.getNoticeFlag(NOTICE_CUBE_ENABLED) == 1) {
        NoticeDialog::show(NOTICE_CUBE_ENABLED, NOTICE_DELAY_MS, guard([this] {
            const int32_t flag = UserDataWrapper::wrapper.setNoticeFlag(NOTICE_CUBE_ENABLED, TYPE_CUBE, NOTICE_DONE);
            HttpConnector::main().sendRequest(
                StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET, {NOTICE_CUBE_ENABLED, flag}), nullptr);
            bindBackKey();
        }));
    } else {
        bindBackKey();
    }
}

void ChallengeCubeState::bindBackKey() { setHardwareBackKeyButton(backButton_); }

// The world map is made by its registered name. If none can be made, the player stays on this
// screen and the problem is logged.
void ChallengeCubeState::goBack()
{
    auto world = zokr::ZoStateFactory::create(WORLD_STATE);
    if (!world) {
        std::cerr << "the cube screen has no world map to go back to\n";
        return;
    }
    ZoUtil::switchStatePathBlank(world);
}

void ChallengeCubeState::updateCount()
{
    auto& model = UserDataWrapper::wrapper;
    shownCount_ = model.getChallengeCubeNum();
    const int32_t capacity = model.getMaxChallengeCubeNum();
    // The row counts as full when the held number reaches the capacity or goes past it: 4 of 4
    // takes FULL_COLOR, 3 of 4 stays white. shownCount_ and countColor_ keep what was last drawn.
    countColor_ = shownCount_ >= capacity ? FULL_COLOR : 0xFFFFFFFF;
    plat::Bitmap picture(260, 44);
    UiTextStyle style;
    style.font = CommonUIDesc::titleFontName;
    style.size = 36;
    style.width = 36;
    style.align = plat::TextAlign::RIGHT;
    style.color = countColor_;
    // The held number is right-aligned in a narrow field, so a second digit grows to the left and
    // the capacity text stays in place.
    auto held = UiTextFields::make(style, std::to_string(shownCount_));
    held->setPosition(72, 0);
    held->drawOnto(picture);
    style.width = 150;
    style.align = plat::TextAlign::LEFT;
    // The style is shared by both texts, so the colour must be put back to white or the capacity
    // would take the full colour too.
    style.color = 0xFFFFFFFF;
    auto rest = UiTextFields::make(style, " / " + std::to_string(capacity));
    rest->setPosition(104, 0);
    rest->drawOnto(picture);
    count_->load(picture);
}

// Needed after a change that touches cubes, devices and resources together, such as opening a
// cube. Handlers with a smaller effect refresh only the parts they changed.
void ChallengeCubeState::refreshAll()
{
    cubes_->refresh();
    devices_->refresh();
    bar_->refresh();
    updateCount();
}

// Used for the device record of every reply that carries one. With 3 devices the ids 0 to 2 pass,
// while 3, a negative id or a null record throws before the model is touched.
void ChallengeCubeState::storeDevice(const Value& record)
{
    auto device = record.recordAs<ChallengeCubeUnlockingDeviceData>();
    const auto& list = UserDataWrapper::wrapper.getChallengeCubeUnlockingDeviceList();
    // The model would grow its list to any index the server names.
    if (!device || !list || device->id < 0 || size_t(device->id) >= list->size())
        throw ResponseMismatchError("the reply names a device the player does not have");
    UserDataWrapper::wrapper.setChallengeCubeUnlockingDevice(std::move(device));
}

// Handles a dropped cube. Every path has to call done, otherwise the drag copy stays on the screen
// and the slot remains in its dragging state.
void ChallengeCubeState::onRelease(ChallengeCubeSprite& slot, double x, double y, std::function<void()> done)
{
    devices_->endReaction();
    // Null when the drop hit no device or one that can't take a cube; the drag then ends without a
    // question.
    const auto device = devices_->getContainsAndPlaceableUnlockingDevice(x, y);
    if (!device) {
        done();
        return;
    }
    // Only the two numbers are kept for the dialog's answer, because by then the slot may show
    // another cube.
    const int32_t key = slot.uniqueKey;
    const int32_t deviceId = device->deviceId();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM,
                        GameSetting::replaceFirst(GameSetting::getUIText("challenge.cube.confirm.set"), "%1", slot.getChallengeCubeName()),
                        guard([this, key, deviceId, done](int choice) {
                            // Choice 0 is the consent. The copy is taken away by done for either
                            // answer and without waiting for the server, and the cube appears in
                            // the device only when the reply has been stored.
                            if (choice == 0)
                                send(ServletConstants::PACKET_CHALLENGE_CUBE_SET, {key, deviceId},
                                     guard([this](const Value& reply) {
                                         const auto& list = listOf(reply, 2, "setting a cube");
                                         auto cube = list[0].recordAs<ChallengeCubeData>();
                                         if (!cube)
                                             throw ResponseMismatchError("the set reply carries no cube");
                                         // The device record is checked and stored before the
                                         // cube, so a reply with a bad device throws and leaves
                                         // the cube in the model unchanged.
                                         storeDevice(list[1]);
                                         UserDataWrapper::wrapper.setChallengeCube(std::move(cube));
                                         cubes_->refresh();
                                         devices_->refresh();
                                         SoundEffectDesc::play("open");
                                     }));
                            done();
                        }));
}

// A tap offers to destroy the cube, but only when the game rules allow it and no device holds the
// cube. Without loaded rules the tap does nothing.
void ChallengeCubeState::onClick(ChallengeCubeSprite& slot)
{
    const auto rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    if (!rule || !rule->challengeCubeDestroyEnabled || slot.isSet())
        return;
    const int32_t key = slot.uniqueKey;
    const auto def = GameSetting::getChallengeCubeDef(slot.getId());
    // A rare cube needs a second confirmation after the first. A cube without a definition counts
    // as not rare.
    const bool rare = def && def->isRare;
    SoundEffectDesc::play("button");
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM,
                        GameSetting::replaceFirst(GameSetting::getUIText("challenge.cube.confirm.destroy"), "%1", slot.getChallengeCubeName()),
                        guard([this, key, rare](int choice) {
                            if (choice != 0)
                                return;
                            if (!rare) {
                                destroyCube(key);
                                return;
                            }
                            MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM,
                                                GameSetting::getUIText("challenge.cube.confirm.destroy.rare"),
                                                guard([this, key](int again) {
                                                    if (again == 0)
                                                        destroyCube(key);
                                                }));
                        }));
}

// The cube leaves the model only after the server has replied, so a request without a reply leaves
// it in the row. The contents of the reply aren't read.
void ChallengeCubeState::destroyCube(int32_t key)
{
    send(ServletConstants::PACKET_CHALLENGE_CUBE_DESTROY, {key}, guard([this, key](const Value&) {
             UserDataWrapper::wrapper.removeChallengeCube(key);
             // The slot looks its cube up by key, so it is drawn empty now that the model has
             // dropped the cube.
             cubes_->refresh();
             devices_->refresh();
             SoundEffectDesc::play("knock");
             updateCount();
         }));
}

// One press has two meanings, depending on the model at that moment: a cube that is ready is
// opened, and otherwise the player is offered a charge.
void ChallengeCubeState::pressDevice(int32_t deviceId)
{
    if (UserDataWrapper::wrapper.isUnlockedChallengeCubeInUnlockingDevice(deviceId))
        unlock(deviceId);
    else
        charge(deviceId);
}

// Opens the cube in two stages: the reply brings the reward dialog, and the model is changed only
// when that dialog closes. Until then the cube and the device look as before.
void ChallengeCubeState::unlock(int32_t deviceId)
{
    // The cube's key has to be read now, since storeDevice() later replaces the record that names
    // it. Without a device the key is 0, which stands for no cube.
    const auto device = UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(deviceId);
    const int32_t cubeKey = device ? device->cubeKey : 0;
    send(ServletConstants::PACKET_CHALLENGE_CUBE_UNLOCK, {deviceId}, guard([this, cubeKey](const Value& reply) {
             const auto& list = listOf(reply, 2, "opening a cube");
             const auto reward = list[0].recordAs<ChallengeCubeUnlockRewardData>();
             if (!reward)
                 throw ResponseMismatchError("the unlock reply carries no reward");
             // The items and their params are paired by index when they are granted, so their
             // sizes are compared before anything is shown.
             ResponseMismatchError::requireItemValues(reward->items ? reward->items->size() : 0,
                                                      reward->param ? reward->param->size() : 0, "opening a cube");
             // Copied out of the reply, because the dialog's callback runs after this handler has
             // returned, when the reference into the reply may no longer be valid.
             const Value deviceRecord = list[1];
             auto& model = UserDataWrapper::wrapper;
             const auto items = reward->items.value_or(CommonRewardDialog::Items{});
             // Marks the robos that are new to the player, one flag per item. Nothing has been
             // granted yet, so the same new robo twice in one reward gets 1 both times.
             std::vector<int32_t> flags;
             for (const auto& item : items)
                 flags.push_back(item && item->kind == ItemParam::KIND_ROBO && !model.isAcquiredRobo(item->id) ? 1 : 0);
             CommonRewardDialog::show(items, reward->oldRobo, reward->newRobo, flags, reward->existsSendMailItem,
                                      GameSetting::getUIText("challenge.cube.reward.desc"),
                                      guard([this, reward, cubeKey, deviceRecord] {
                                          auto& granted = UserDataWrapper::wrapper;
                                          // Null items are skipped, but the index still counts
                                          // them, so each item keeps its own param.
                                          if (reward->items && reward->param) {
                                              for (size_t i = 0; i < reward->items->size(); ++i)
                                                  if ((*reward->items)[i])
                                                      granted.addItem(*(*reward->items)[i], (*reward->param)[i]);
                                          }
                                          for (const auto& robo : reward->newRobo.value_or(
                                                   std::vector<std::shared_ptr<RoboData>>{}))
                                              if (robo)
                                                  granted.setRoboEvolution(*robo);
                                          // The cube is removed and the device stored before
                                          // refreshAll(), which draws the emptied place, the freed
                                          // device and the lower count from the model.
                                          granted.removeChallengeCube(cubeKey);
                                          storeDevice(deviceRecord);
                                          refreshAll();
                                      }));
         }));
}

// Asks for confirmation first and then compares the price with the metal held. A player who is
// short is led through the low-metal dialog to the shop, and from there back to the device.
void ChallengeCubeState::charge(int32_t deviceId)
{
    ChargeUnlockingDeviceConfirmDialog::show(deviceId, guard([this, deviceId](int choice) {
        if (choice != 0)
            return;
        const auto rule = GameSetting::def ? GameSetting::def->rule : nullptr;
        const int32_t price = rule ? rule->challengeCubeUnlockingDeviceChargePrice : 0;
        // Having exactly the price is enough: 50 metal pays a price of 50, while 49 opens the
        // low-metal dialog. Without rules the price is 0 and the request goes out directly.
        if (price <= UserDataWrapper::wrapper.getMetal()) {
            sendCharge(deviceId);
            return;
        }
        ZoUtil::pushDialog(LESS_MONEY_DIALOG,
                           LessMoneyArguments{LessMoneyArguments::TYPE_METAL, "less.metal.desc.cube",
                                              guard([this, deviceId, price](int answer) {
                                                  if (answer != 0)
                                                      return;
                                                  ZoUtil::pushDialog(
                                                      METAL_SHOP_DIALOG,
                                                      MetalShopArguments{METAL_SHOP_STORE, guard([this] { bar_->refresh(); }),
                                                                         guard([this, deviceId, price] {
                                                                             // Goes back through pressDevice() and not straight
                                                                             // to the request, because time has passed in the
                                                                             // shop: a cube that has become ready meanwhile is
                                                                             // opened and not charged. If the metal still doesn't
                                                                             // cover the price, nothing happens.
                                                                             if (price <= UserDataWrapper::wrapper.getMetal())
                                                                                 pressDevice(deviceId);
                                                                         })});
                                              })});
    }));
}

// The reply holds the device record first and then a list whose first number is the metal spent.
// That amount comes from the server and not from the price shown before.
void ChallengeCubeState::sendCharge(int32_t deviceId)
{
    send(ServletConstants::PACKET_CHALLENGE_CUBE_CHARGE, {deviceId}, guard([this](const Value& reply) {
             const auto& list = listOf(reply, 2, "charging a device");
             storeDevice(list[0]);
             // A missing list, an empty one or an entry that is no number gives 0.
             const int32_t spent = list[1].isList() && !list[1].asList().empty() && list[1].asList()[0].isNumber()
                                       ? int32_t(list[1].asList()[0].asNumber())
                                       : 0;
             // The player model refuses a charge that cost nothing or more than is held, which the
             // connection reports as a malformed reply.
             UserDataWrapper::wrapper.consumeMetal(spent);
             // Only the devices and the resource bar change here. The cube stays in its place and
             // the count is the same, so neither is redrawn.
             devices_->refresh();
             bar_->refresh();
             SoundEffectDesc::play("buy");
         }));
}

void ChallengeCubeState::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
