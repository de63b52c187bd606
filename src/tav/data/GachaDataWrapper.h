// The gacha screen's view of one offered gacha: its definition, its five rests counted down on the
// real-time clock, whether it can be played now, and its panel texts and pictures.
#pragma once

#include "tav/data/compati/ShopGachaData.h"
#include "tav/data/compati/ShopGachaDef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class UserDataWrapper;

class GachaDataWrapper {
public:
    explicit GachaDataWrapper(const ShopGachaData& record);
    static std::shared_ptr<GachaDataWrapper> getGachaData(const ShopGachaData& record);
    // A copy of the fields the settings' gacha list takes over (the extra items deep).
    static std::shared_ptr<ShopGachaDef> clone(const ShopGachaDef& def);

    // Takes the real time since the previous call (or the construction) off every running rest.
    void updateTime();
    bool isPlayable(const UserDataWrapper& user) const;
    bool countTimeEnabled(const UserDataWrapper& user) const;
    int32_t getRestTimeFromFirstLogin() const { return restTimeFromFirstLogin_; }
    int32_t getRestRedrawGachaTime() const { return restRedrawGachaTime_; }
    int32_t getRestTime() const { return restTime_; }
    double getRestStartTime() const { return restStartTime_; }
    double getRestEndTime() const { return restEndTime_; }
    int32_t getGachaID() const { return def_ ? def_->id : -1; }
    int32_t getSortIndex() const { return def_ ? def_->sortIndex : 0; }
    int32_t getPlayNum() const { return def_ ? def_->robosPerPlay() : 0; }
    int32_t getPrice() const { return def_ ? def_->price : 0; }
    bool typeGameMoney() const { return def_ && def_->type == ShopGachaDef::TYPE_GAMEMONEY; }
    bool useOnlyChargeMetal() const { return def_ && def_->useOnlyChargeMetal; }
    int32_t getNeedTicketId() const { return def_ && def_->ticket ? def_->ticket->id : -1; }
    int32_t getNeedTicket() const { return def_ && def_->ticket ? def_->ticket->num : 0; }
    std::string getName() const { return def_ ? def_->name : ""; }
    std::string getDesc() const { return def_ ? def_->desc : ""; }
    std::string getPrivilegeDesc() const { return def_ ? def_->privilegeDesc : ""; }
    int32_t getLabelType() const { return def_ ? def_->labelType : 0; }
    int32_t getColorType() const { return def_ ? def_->colorType : 0; }
    std::vector<int32_t> getPictureIds() const;
    int32_t getPictureIdLength() const;
    // The picture at index modulo the count, so the panel cycles through them.
    int32_t getPictureId(int32_t index) const;
    int32_t getRemainingDecisionCount() const { return remainingDecisionCount_; }
    bool checkDecisionGacha() const { return decisionGacha_ && (remainingDecisionCount_ > 0 || decisionFlag_); }
    // The lucky-chance label, which the record's enableDecisionLuckyGacha switches.
    bool enableDecisionGacha() const { return decisionLuckyGacha_; }
    bool isNextDecision() const { return decisionFlag_; }
    int32_t getDecisionNum() const { return def_ ? def_->decisionNum : 0; }
    std::string getDecisionEndDateTime() const;
    bool decisionLabelDisabled() const { return def_ && def_->decisionLabelDisabled; }
    bool balloonDisabled() const { return def_ && def_->balloonDisabled; }
    const std::optional<std::vector<std::shared_ptr<ProbableItemDef>>>& gachaLineupList() const;
    const std::shared_ptr<ShopGachaDef>& def() const { return def_; }

private:
    std::shared_ptr<ShopGachaDef> def_;
    int32_t restTimeFromFirstLogin_;
    double restStartTime_;
    double restEndTime_;
    int32_t restRedrawGachaTime_;
    int32_t restTime_;
    uint32_t lastUpdateTime_;
    int32_t remainingDecisionCount_;
    bool decisionFlag_;
    bool decisionGacha_;
    bool decisionLuckyGacha_;
};

} // namespace tav
