// The rules a gacha panel applies before a draw (what pays for the play, and the order of the checks
// that can refuse it) and the pictures its colour and label types name.
#include "tav/gacha/GachaItemContainer.h"

#include "tav/data/GachaDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ShopGachaData.h"
#include "tav/data/compati/ShopGachaDef.h"
#include "tav/data/compati/UserData.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using tav::GachaDataWrapper;
using tav::GachaItemContainer;
using tav::ShopGachaDef;
using tav::UserDataWrapper;
using Check = GachaItemContainer::PlayCheck;

namespace {

// What a case says about a gacha. The tables fill it by position, so the order of the fields must
// not change without them.
struct Gacha {
    int32_t type = ShopGachaDef::TYPE_REALMONEY;
    int32_t price = 300;
    // -1 means the gacha takes no tickets; otherwise it is the index of a ticket counter.
    int32_t ticketKind = -1;
    int32_t ticketsPerPlay = 0;
    // Only paid metal may be used; free metal does not count.
    bool paidOnly = false;
    // Robos one play hands out, and so the free places the box must have.
    int32_t robos = 1;
};

// What the player owns before the check. The cases name only the fields they need, in the order
// declared here as the language demands; the rest stay at 0, with a box of 100 places, so that an
// unnamed box is not full.
struct Holdings {
    int32_t money = 0;
    int32_t chargeMetal = 0;
    int32_t freeMetal = 0;
    int32_t tickets = 0;
    int32_t robos = 0;
    int32_t roboMaxNum = 100;
};

class GachaItemContainerTest : public ::testing::Test {
protected:
    GachaItemContainerTest() { model.login(); }

    // Turns a case into the record the container reads. The ticket stays null when there is no
    // ticket kind, which is how a gacha without tickets looks.
    GachaDataWrapper wrap(const Gacha& g)
    {
        tav::ShopGachaData record;
        record.def = std::make_shared<ShopGachaDef>();
        record.def->id = 7;
        record.def->playable = true;
        record.def->type = g.type;
        record.def->price = g.price;
        record.def->num = g.robos;
        record.def->useOnlyChargeMetal = g.paidOnly;
        if (g.ticketKind >= 0) {
            record.def->ticket = std::make_shared<tav::ItemParam>();
            record.def->ticket->kind = tav::ItemParam::KIND_GACHA_TICKET;
            record.def->ticket->id = g.ticketKind;
            record.def->ticket->num = g.ticketsPerPlay;
        }
        return GachaDataWrapper(record);
    }

    // Writes over all the holdings the cases use, so that one case leaves nothing for the next
    // although the model is shared between them.
    void hold(const Holdings& h, int32_t ticketKind)
    {
        auto& data = model.player();
        data.money = h.money;
        data.chargeMetal = h.chargeMetal;
        data.freeMetal = h.freeMetal;
        data.roboMaxNum = h.roboMaxNum;
        // Three counters, so ticketKind may be 0 to 2. With -1 none is written.
        data.gachaTicket = std::vector<int32_t>(3, 0);
        if (ticketKind >= 0)
            (*data.gachaTicket)[size_t(ticketKind)] = h.tickets;
        // Emptied first, so the box holds exactly h.robos afterwards. The ids count up from 100 to
        // stay distinct, as equal ones would share a place in the map. They are all of robo 10,
        // which the tests add to the model beforehand.
        data.roboMap.clear();
        for (int32_t i = 0; i < h.robos; ++i)
            model.own(100 + i, 10);
    }

    strelltest::ModelFixture model;
};

TEST_F(GachaItemContainerTest, APlayIsPaidWithTicketsOnlyWhileThePlayerHoldsThem)
{
    model.addRobo(10);
    // At price 0 tickets are the only means, so the play counts as a ticket play even with 0 held.
    // With a price, tickets pay only when they cover the whole play: 5 of 5 do, while 4 of 5 fall
    // back to currency and are not used in part.
    struct Case {
        const char* what;
        Gacha gacha;
        int32_t held;
        bool ticket;
    } cases[] = {
        {"no ticket: currency", {ShopGachaDef::TYPE_REALMONEY, 300}, 99, false},
        {"price 0: tickets even when short", {ShopGachaDef::TYPE_REALMONEY, 0, 2, 1}, 0, true},
        {"price and enough tickets", {ShopGachaDef::TYPE_GAMEMONEY, 3000, 1, 5}, 5, true},
        {"price and too few tickets: currency", {ShopGachaDef::TYPE_GAMEMONEY, 3000, 1, 5}, 4, false},
    };
    for (const auto& c : cases) {
        hold(Holdings{.tickets = c.held}, c.gacha.ticketKind);
        EXPECT_EQ(GachaItemContainer::isPlayTicket(wrap(c.gacha), UserDataWrapper::wrapper), c.ticket) << c.what;
    }
}

TEST_F(GachaItemContainerTest, TheChecksRefuseInOrderBoxPaidMetalMetalCoinsTickets)
{
    model.addRobo(10);
    const Gacha premium{ShopGachaDef::TYPE_REALMONEY, 300};
    const Gacha paidOnly{ShopGachaDef::TYPE_REALMONEY, 300, -1, 0, true};
    const Gacha coins{ShopGachaDef::TYPE_GAMEMONEY, 300};
    // A price of 0 with a ticket, so there is no currency to fall back on.
    const Gacha ticketOnly{ShopGachaDef::TYPE_REALMONEY, 0, 2, 1};
    // One price for eleven robos, which sets the box check apart from the price check.
    const Gacha eleven{ShopGachaDef::TYPE_REALMONEY, 300, -1, 0, false, 11};
    // Box: 99 robos and one more make 100 and fit, while 90 and eleven make 101 and do not. The
    // first row also has no metal, so its BOX_FULL proves that the box is checked first. Metal:
    // 100 paid and 200 free reach 300, and 199 free falls one short, but paid-only refuses 299
    // paid despite 5000 free. Coins equal to the price are enough, and metal does not stand in for
    // missing coins.
    struct Case {
        const char* what;
        Gacha gacha;
        Holdings held;
        Check check;
    } cases[] = {
        {"full box before any shortage", premium, {.robos = 100, .roboMaxNum = 100}, Check::BOX_FULL},
        {"a box that takes one more robo", premium, {.freeMetal = 300, .robos = 99, .roboMaxNum = 100}, Check::PLAY},
        {"eleven robos need eleven places", eleven, {.freeMetal = 300, .robos = 90, .roboMaxNum = 100}, Check::BOX_FULL},
        {"paid-only with enough free metal", paidOnly, {.chargeMetal = 299, .freeMetal = 5000}, Check::SHORT_CHARGE_METAL},
        {"paid-only paid", paidOnly, {.chargeMetal = 300}, Check::PLAY},
        {"premium paid and free together", premium, {.chargeMetal = 100, .freeMetal = 200}, Check::PLAY},
        {"premium short by one", premium, {.chargeMetal = 100, .freeMetal = 199}, Check::SHORT_METAL},
        {"coins short, metal plenty", coins, {.money = 299, .freeMetal = 5000}, Check::SHORT_MONEY},
        {"coins equal to the price", coins, {.money = 300}, Check::PLAY},
        {"ticket-only short of tickets", ticketOnly, {.money = 5000, .freeMetal = 5000}, Check::SHORT_TICKET},
        {"ticket-only with its ticket", ticketOnly, {.tickets = 1}, Check::PLAY},
    };
    for (const auto& c : cases) {
        hold(c.held, c.gacha.ticketKind);
        EXPECT_EQ(GachaItemContainer::playCheck(wrap(c.gacha), UserDataWrapper::wrapper), c.check) << c.what;
    }
}

// A plain TEST, since the names depend on the type alone and need no player or model.
TEST(GachaItemContainerNames, ColourAndLabelTypesNameThePanelPictures)
{
    // A type without a picture name of its own puts its number into the name, as 7 does here and
    // 12 among the titles.
    const std::pair<int32_t, const char*> backgrounds[] = {{0, "mat_gachapanel_beginner"}, {1, "mat_gachapanel_eleven"},
                                                           {2, "mat_gachapanel_gray"},     {3, "mat_gachapanel_single"},
                                                           {7, "mat_gachapanel_7"}};
    for (const auto& [type, name] : backgrounds)
        EXPECT_EQ(GachaItemContainer::backgroundImage(type), name);
    // The numbering differs from the backgrounds: 1 is the single title but the eleven background,
    // so a type of one kind must not be passed for the other.
    const std::pair<int32_t, const char*> titles[] = {{0, "txt_gacha_beginner"}, {1, "txt_gacha_single"},
                                                      {2, "txt_gacha_eleven"},   {3, "txt_gacha_common"},
                                                      {4, "txt_gacha_discount"}, {12, "txt_gacha_12"}};
    for (const auto& [type, name] : titles)
        EXPECT_EQ(GachaItemContainer::titleImage(type), name);
}

} // namespace
