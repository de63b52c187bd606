// The stand-in's game: the sample game's definitions, read from the same description the settings
// compiler reads, and a small model of each player's holdings, so that the server and never the
// client decides what a request yields. The packet handlers (Packets*.cpp) read and change it.
#pragma once

#include "GameClock.h"

#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LoginPresentDef.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/RaidBattleInfo.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/ReceivedPrivateMailData.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/StrellPacket.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/Value.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace standin {

// The battle a player has entered and not yet finished: the campaign fought (or, for a match or a
// raid, the stamina it costs), whether its stamina has been paid (at the zone entry, or when the
// battle starts for a battle entered otherwise) and whether the battle screen has started it.
struct EnteredBattle {
    int32_t zoneId = 0;
    int32_t campaignIndex = 0;
    bool roboDropBoost = false;
    // Above 0: the cost itself, where no campaign says it.
    int32_t stamina = 0;
    bool staminaPaid = false;
    bool started = false;
    int32_t deckIndex = 0;
    // The escape enemies the entry named; a finish may only list their indices.
    size_t escapeEnemies = 0;
    // Attempts so far (a retry starts the next) and whether the battle has been finished.
    int32_t attempt = 1;
    bool finished = false;
    // The player whose leader joined the battle, offered for following at its end; none without.
    std::shared_ptr<tav::UserProfileData> supporter;
};

// A raid the player takes part in: its record (shared with every player the raid reaches), until
// when it runs for this player (the owner's escape time, a rescuer's time to help) and, for the own
// raid, when the owner may fight it again.
struct RaidEntry {
    std::shared_ptr<tav::RaidBattleInfo> info;
    std::chrono::steady_clock::time_point until;
    std::chrono::steady_clock::time_point nextBattle;
};

// A raid as the client's counters hold it: whether it is the own raid, when it ends for the
// player and, for the own raid, when its cool-down ends (the clock's start once it has ended).
struct ToldRaid {
    bool own = false;
    std::chrono::steady_clock::time_point until;
    std::chrono::steady_clock::time_point nextBattle;
    bool operator==(const ToldRaid&) const = default;
};

// A redraw gacha's provisional draw, kept until the player draws again or keeps it: the gacha and
// the items drawn, the guaranteed one at its index (-1 none).
struct PendingDraw {
    int32_t gachaId = 0;
    std::vector<std::shared_ptr<tav::ItemParam>> drawn;
    int32_t guaranteedIndex = -1;
};

// What a player's garage holds at first sight: the few robos the game gives a new player, or the
// collection of one who has played for a while.
enum class StartingRobos { STARTER, COLLECTION };

// One player as the server keeps it: the record its login data carries (name, currencies,
// stamina, robos, decks, clears) is the holdings.
struct Player {
    int32_t uid = 0;
    std::string uiid;
    std::shared_ptr<tav::UserData> data;
    std::optional<EnteredBattle> battle;
    // The supporter of the battle last finished (none: the battle had none), the players this one
    // follows, the mails it sent ([destination, text]) and the rescues it asked for ([raid, uid]).
    std::shared_ptr<tav::UserProfileData> supporter;
    std::vector<std::shared_ptr<tav::UserProfileData>> follows;
    std::vector<std::pair<int32_t, std::string>> sentMails;
    std::vector<std::pair<int32_t, int32_t>> rescueRequests;
    // Free retries spent so far.
    int32_t retriesUsed = 0;
    // The recorded deck of the match entered and the raid entered, until their finish.
    std::shared_ptr<tav::GhostBattleData> match;
    std::shared_ptr<tav::RaidBattleInfo> raid;
    // The league player of the match entered, and the one who last beat this player (the rival a
    // revenge entry asks for); 0 for none.
    int32_t matchOpponent = 0;
    int32_t rival = 0;
    // Whether the scenario's "rival" (a league player's uid) has been taken as the rival.
    bool rivalSeeded = false;
    // The raids the player takes part in (PacketsRaids.cpp): the own raid and the rescue requests
    // that reached it, seeded once from the scenario; the skip quoted last ([raid key, price]).
    std::vector<RaidEntry> raids;
    bool raidsSeeded = false;
    // The raids as the player's client last heard of them (the "reid_enemy:" extra, the raid list),
    // from which its counters run down on their own; empty before it heard of any.
    std::vector<ToldRaid> raidsTold;
    // The player's points in each raid ranking, by [event id, ranking id]: the scenario's
    // "raidRankings" at first need, the first event's first ranking growing by the damage dealt.
    std::map<std::pair<int32_t, int32_t>, int32_t> raidRankingPoints;
    bool raidRankingsSeeded = false;
    std::optional<std::pair<int32_t, int32_t>> timeCrunchQuote;
    // The stamina rank-ups granted that no reply has told the client yet: the client learns its
    // stamina only from a reply carrying it, so until then its model lacks this much.
    int32_t untoldStamina = 0;
    // Since when the stamina has been charging; a point comes every rule.staminaChargeTime ms.
    std::chrono::steady_clock::time_point staminaSince = GameClock::now();
    // Since when the boosts' rest times last ran down.
    std::chrono::steady_clock::time_point boostsSince = GameClock::now();
    // The login-present days collected so far, and the player's day (days since the epoch in the
    // player's time zone) whose present was given last; -1 before the first.
    int32_t presentDays = 0;
    int64_t presentDay = -1;
    int32_t nextUniqueKey = 900000;
    // Whether the scenario's friends have joined the players this one follows.
    bool friendsSeeded = false;
    // The other players of this player's world (PacketsFollows.cpp): their cards as the server
    // keeps them, those who follow this player, and how many followers each has on the server,
    // which a list shown earlier may tell differently.
    std::vector<std::shared_ptr<tav::UserProfileData>> people;
    std::set<int32_t> followers;
    std::map<int32_t, int32_t> followerCounts;
    bool peopleSeeded = false;
    // The mails waiting for this player until its client takes them (PacketsMail.cpp), with the
    // next key the server gives a mail.
    std::vector<std::shared_ptr<tav::ReceivedPrivateMailData>> mailbox;
    int32_t nextMailKey = 41;
    bool mailsSeeded = false;
    // The guild chat lines of the player's guild its client has been given (PacketsGuilds.cpp),
    // and the guild invitations it holds: inviting leader's uid -> guild id.
    size_t guildChatCursor = 0;
    std::map<int32_t, int32_t> guildInvitations;
    // The present box (PacketsPresents.cpp): what the server holds for the player until taken.
    std::vector<std::shared_ptr<tav::ReceivedSystemMailData>> presents;
    bool presentsSeeded = false;
    // The present codes this player has redeemed (PacketsMenu.cpp); each grants its presents once.
    std::set<std::string> usedPresentCodes;
    // The push permits and token the client told last.
    int32_t pushFlags = 7;
    std::string pushToken;
    // Missions (PacketsMenu.cpp): what the server counts for them, by counter name, each
    // mission's claimed steps by type and id, the missions already listed once (a later list
    // does not mark them new) and the player's day the daily counts belong to.
    std::map<std::string, int32_t> missionCounts;
    std::map<std::pair<int32_t, int32_t>, int32_t> missionSteps;
    std::set<std::pair<int32_t, int32_t>> missionsListed;
    int64_t missionDay = -1;
    // The garage's: the stream that decides this player's combine evolutions, seeded at first
    // need from the scenario's "evolutionSeed".
    std::optional<std::mt19937> evolutionStream;
    // The gacha's: the stream that decides this player's draws, seeded at first need from the
    // scenario's "gachaSeed", the provisional draw waiting to be kept, and since when the gachas
    // limited from the first login count (the first sight of the player in this run).
    std::optional<std::mt19937> gachaStream;
    std::optional<PendingDraw> pendingDraw;
    // The stages': how often the player has won each campaign, by [zone, campaign] (a clear the
    // record's clear byte shows without a count counts once), and the stream that decides the
    // enemies' drops, seeded at first need from the scenario's "dropSeed".
    std::map<std::pair<int32_t, int32_t>, int32_t> clearCounts;
    std::optional<std::mt19937> dropStream;
    std::chrono::steady_clock::time_point firstSeen = GameClock::now();
};

// What a take-over use comes to, with the player the account belongs to on success.
struct TakeOverUse {
    int result = 0;
    Player* player = nullptr;
};

class GameModel {
public:
    using Clock = std::chrono::steady_clock;
    // How long an issued take-over code can be used.
    static constexpr int64_t TAKEOVER_CODE_LIFETIME_MS = 7LL * 24 * 3600 * 1000;

    // gameDirectory is the sample game's data/ folder; empty for a server without definitions.
    explicit GameModel(std::filesystem::path gameDirectory);

    // The home edition's definitions, read on first use; fails when the server has none.
    const tav::GameDef& def();
    bool hasGame() const { return !gameDirectory_.empty(); }
    // The login-present calendar the server hands out (data/server/login-presents.json).
    std::shared_ptr<tav::LoginPresentDef> loginPresents();
    // What only the server keeps, from the game's server/ folder (a JSON file of records), read on
    // first use: the recorded decks of "ghost-decks.json", the raid groups of "raid-groups.json".
    const tav::Value::List& serverRecords(const std::string& file);
    // The texts the server words itself for the other players of its world (their names and
    // comments, the made guilds, chat and mail lines), one table per language, from the game's
    // "server/world-texts.json", read on first use; an empty object for a server without a game.
    const nlohmann::json& worldTexts();

    // The player of a device id, made at first sight: a returning player named "Pilot" with the
    // members of `overrides` (the scenario's "player") over the defaults. A device id this server
    // handed out itself belongs to a fresh install: that player starts without a name and with the
    // starter robos, or with a returning player's collection when `newPlayerRobos` says so.
    Player& playerOfDevice(const std::string& uiid, const nlohmann::json& overrides,
                           StartingRobos newPlayerRobos = StartingRobos::STARTER);
    // A device id the "uiid" servlet has handed out.
    void deviceIssued(const std::string& uiid) { issued_.insert(uiid); }
    Player* player(int32_t uid);
    // The players whose public id is that one.
    std::vector<Player*> playersWithEncodedUid(int32_t encodedUid);
    // The accounts a scenario names ("accounts": uiid, player, and a code issued with its
    // password some time ago), made once.
    void seedAccounts(const nlohmann::json& accounts);

    // ---- take-over ----
    // A new code protected by the password, replacing the player's earlier one. Only the salted
    // hash of the password is kept.
    std::string issueTakeOverCode(Player& player, const std::string& password, int64_t agoMs = 0);
    // The player's code while it can still be used.
    std::optional<std::string> takeOverCodeOf(const Player& player, int64_t lifetimeMs) const;
    // The code used from a device: refused when unknown or with the wrong password (21), issued
    // from that same device (34) or expired (42); on success the code is spent.
    TakeOverUse useTakeOverCode(const std::string& code, const std::string& password, const std::string& fromUiid,
                                int64_t lifetimeMs);

    // ---- platform-account links ----
    // The player a platform account is linked to; none when it is free.
    Player* linkedPlayer(const std::string& platformId);
    void link(const std::string& platformId, int32_t uid);
    void unlink(const std::string& platformId, int32_t uid);
    // Adds the stamina points charged since the last look and sets the time to the next one.
    void chargeStamina(Player& player);
    // Restores stamina past the cap if need be (a present's, a rank-up's) as a new record, so a
    // reply built before keeps the stamina it told; answers that record.
    std::shared_ptr<tav::StaminaData> restoreStamina(Player& player, int32_t amount);
    // Runs the boosts' rest times down by the time gone since the last look, before each packet.
    void runBoosts(Player& player);
    // What the battle costs: its own figure, else its campaign's (boosted when chosen and allowed).
    int32_t staminaCost(const EnteredBattle& battle);
    // Takes the battle's cost once; refuses a player who holds too little.
    void payStamina(Player& player, EnteredBattle& battle);
    // A dealt deck of the player's robos of that deck, each robo's index as often as it appears;
    // null for a deck without leader.
    // The deck's robos as a battle deals them: only its first slots up to the player's deck
    // capacity, which grows with the leading cleared main zones.
    std::shared_ptr<tav::BattleDeckData> dealDeck(const tav::UserData& data, int32_t deckIndex);
    int32_t deckCapacity(const tav::UserData& data);
    // Adds a reward's rank points with every rank-up they pay for, by the rule the client settles
    // the same reward by, so that both hold the same rank after it. Each rank gained restores
    // rule.rankupStaminaCharge stamina, past the cap as the shop's stamina does; answers the ranks
    // gained.
    int32_t addRankPoint(Player& player, int32_t amount);
    // A stage's or raid's reward settled into the holdings: its rank points with their rank-ups,
    // each paying rule.rankupRewardMetal free premium currency, which the reward then names.
    void settleRankPoints(Player& player, tav::RewardData& reward);
    // After a reply: the stamina the client was told (the player's own stamina record, or its whole
    // record at login) leaves none of the grants untold.
    static void staminaTold(Player& player, const tav::Value& reply);
    // The zone's clear byte in the player's record: a bit per campaign.
    static uint8_t& clearByte(tav::UserData& data, int32_t zoneId);

    // ---- the state kept between runs ----
    // The players, their device ids, take-over codes and links as JSON; a battle under way, the
    // sessions and the last supporter are not kept.
    nlohmann::json state() const;
    // Replaces the players with those of a state; fails on a state it cannot read.
    void restore(const nlohmann::json& state);

    // ---- guilds (PacketsGuilds.cpp) ----
    // Every guild by id, shared by the players of this run; ids start at 1. The scenario's
    // "guilds" (or a dozen made ones) are founded at the first guild request of the run.
    std::map<int32_t, std::shared_ptr<tav::GuildData>> guilds;
    int32_t nextGuildId = 1;
    bool guildsSeeded = false;
    // Each guild's chat, oldest first (its join, leave and removal lines without a text, worded for
    // each reader), and since when its talking member has been writing (one line each
    // "guildTalkEveryMs") with the lines it has written so far.
    std::map<int32_t, std::vector<std::shared_ptr<tav::GuildChatLogData>>> guildChats;
    std::map<int32_t, std::chrono::steady_clock::time_point> guildTalkSince;
    std::map<int32_t, int64_t> guildTalkWritten;
    // The scenario's "guildJoiners": the first guild a player of this run founds, since when it
    // stands, and which of the joiners have come (joined, or turned away) so far.
    int32_t joinersGuild = 0;
    std::chrono::steady_clock::time_point joinersSince;
    std::set<size_t> joinersCome;

    // ---- store purchases (PacketsShop.cpp) ----
    // Marks the store order as credited; false when it was credited before.
    bool redeemOrder(const std::string& orderId) { return redeemedOrders_.insert(orderId).second; }
    // The key, as hex digits, the fake store signs its purchases with (--store-key); empty when
    // none was given, and then only a scenario's "store" key makes a purchase count.
    const std::string& storeKey() const { return storeKey_; }
    void setStoreKey(std::string keyHex) { storeKey_ = std::move(keyHex); }

private:
    struct IssuedCode {
        int32_t uid = 0;
        std::string salt;
        std::string passwordHash;
        Clock::time_point issued;
    };
    static std::string hashOf(const std::string& salt, const std::string& password);

    std::filesystem::path gameDirectory_;
    std::shared_ptr<tav::GameDef> def_;
    std::shared_ptr<tav::LoginPresentDef> loginPresents_;
    std::map<std::string, tav::Value::List> serverRecords_;
    std::optional<nlohmann::json> worldTexts_;
    std::map<std::string, int32_t> devices_;
    std::set<std::string> issued_;
    std::map<int32_t, Player> players_;
    int32_t nextUid_ = 1;
    bool seeded_ = false;
    std::map<std::string, IssuedCode> codes_;
    std::map<std::string, int32_t> links_;
    std::set<std::string> redeemedOrders_;
    std::string storeKey_;
};

// One packet as its handler sees it; extras are the extra responses the answer carries.
struct PacketCall {
    GameModel& game;
    Player& player;
    const tav::StrellPacket& packet;
    const nlohmann::json& scenario;
    tav::Value::List extras;
};

using PacketHandler = std::function<tav::Value(PacketCall&)>;

// Every packet the server answers from its model, by packet id. A packet without a handler (and
// without a scenario rule) is answered with null.
const std::map<int32_t, PacketHandler>& packetHandlers();

// What a grant gives the player (a present's item, a cube's contents), changed in its holdings, in
// the value form the client applies it with.
tav::Value grantItem(PacketCall& call, const tav::ItemParam& item);
// The robo's kind among those the player has ever owned, which the record keeps sorted.
void acquireRobo(tav::UserData& data, int32_t roboId);

// Whether granting the item would pass one of the player's caps (a full garage, a full stamina).
bool atCap(PacketCall& call, const tav::ItemParam& item);

// Whether the server words its own texts for this call's player in the home edition's Japanese
// (a player of "ja"); every other locale reads English.
bool readsJapanese(const PacketCall& call);
// A text the server words itself, given as a text or in both languages ({"ja": …, "en": …}), in
// the player's: the home edition's Japanese, every other locale English (the other one when the
// text lacks it).
std::string inPlayersLanguage(const PacketCall& call, const nlohmann::json& text);
// The table of "world-texts.json" the call's player reads: the home edition's Japanese for a
// player of "ja", English for every other locale.
const nlohmann::json& worldWords(const PacketCall& call);
// One text of that table, each "{key}" in it replaced by its value in `fills`; "" when the table
// has no such text.
std::string worldWord(const PacketCall& call, const std::string& key,
                      const std::map<std::string, std::string>& fills = {});
// A list of texts of that table; empty when it has none.
std::vector<std::string> worldWordList(const PacketCall& call, const std::string& key);
// A present put into the player's box: the members of a ReceivedSystemMailData (its "item", a
// "message" and "title" either as a text or in both languages), received "hoursAgo" hours ago
// (default 1).
void addPresent(PacketCall& call, const nlohmann::json& entry);
// Counts an event for the player's missions ("battlesWon", "robosCombined", "gachasPlayed",
// "matchesWon", "logins"); when more missions become claimable and `announce` is set the answer
// carries the new total as tellMissionButton does.
void countMission(PacketCall& call, const std::string& counter, int32_t n = 1, bool announce = true);
// The extra of the world map's mission button, in place of any the answer carries already: the
// claimable missions' count as "clear_and_new_mission:" while a running mission waits that no
// mission list has shown the player, else as "clear_mission:".
void tellMissionButton(PacketCall& call);
// The missions whose reward waits to be claimed, today's daily ones renewed first.
int32_t claimableMissions(PacketCall& call);
// The scenario's "supporter" as this player sees it now: the entry among the players it follows
// when it follows that player, else a fresh profile; none when the scenario names none.
std::shared_ptr<tav::UserProfileData> scenarioSupporter(PacketCall& call);
// Whether the player follows as many players as it may ("followLimit", default 50).
bool followListFull(PacketCall& call);

// The handlers of one family of packets, each in its own Packets<Family>.cpp.
void addLoginPackets(std::map<int32_t, PacketHandler>& handlers);
void addArrivalPackets(std::map<int32_t, PacketHandler>& handlers);
void addCubePackets(std::map<int32_t, PacketHandler>& handlers);
void addFirstRunPackets(std::map<int32_t, PacketHandler>& handlers);
void addBattlePackets(std::map<int32_t, PacketHandler>& handlers);
void addSocialPackets(std::map<int32_t, PacketHandler>& handlers);
void addAccountPackets(std::map<int32_t, PacketHandler>& handlers);
void addWorldPackets(std::map<int32_t, PacketHandler>& handlers);
void addModePackets(std::map<int32_t, PacketHandler>& handlers);
void addShopPackets(std::map<int32_t, PacketHandler>& handlers);
void addMenuPackets(std::map<int32_t, PacketHandler>& handlers);
void addGaragePackets(std::map<int32_t, PacketHandler>& handlers);
void addGachaPackets(std::map<int32_t, PacketHandler>& handlers);
// The raids: the list, the entry, the cool-down skip and the rescue requests.
void addRaidPackets(std::map<int32_t, PacketHandler>& handlers);
// The raid events of "raid-events.json" and the rankings they keep.
void addRaidRankingPackets(std::map<int32_t, PacketHandler>& handlers);
// Whether some raid event keeps a ranking (the raid list's ranking flag).
bool raidRankingRunning(PacketCall& call);
// A raid battle's damage counted into the player's standing in the rankings.
void raidRankingScored(PacketCall& call, int32_t damage);
// After a won stage: the scenario's "raidAppear" boss becomes the player's own raid (when it has
// none running) and the reward names it.
void appearRaidBoss(PacketCall& call, tav::RewardData& reward);
// After a raid battle of the player's: its score added, the owner's cool-down started.
void raidFought(PacketCall& call, tav::RaidBattleInfo& raid, int32_t damage);
// The "reid_enemy:" extra of the raids the player takes part in, as the world map counts them
// down: [count, own escape ms, own cool-down ms, 1 while the escape runs, each rescue's ms...].
void addRaidExtra(PacketCall& call);
// After any packet: the "reid_enemy:" extra when the player's raids are no longer what its client's
// counters make of what it was told last (a boss appeared, one was defeated, a cool-down began or
// was skipped, another player's rescue request arrived); nothing when time alone ran them down.
void tellRaidChanges(PacketCall& call);
// The raid of that key among the player's, seeded from the scenario at first need; none when gone.
RaidEntry* raidOf(PacketCall& call, int32_t key);

// The robos a player starts with and its decks, where the scenario's player does not name them: a
// returning player's collection (more than two pages of the garage's cards) with decks A and B made
// of it, or a new player's starter robos in every deck.
void giveStartingRobos(tav::UserData& data, StartingRobos robos, bool robosGiven, bool decksGiven);

// The friends of the login data: the players this one follows, the scenario's "friends" (each a
// UserProfileData, followed unless its followState says otherwise) among them from the first login.
void seedFriends(PacketCall& call);
tav::Value friendList(PacketCall& call);
// The other players of the player's world: the scenario's "people" over thirty-odd made ones, some
// of them following the player, made once.
void seedPeople(PacketCall& call);
// The player's follow limit (the "followLimit" of the scenario, else the player's own) and the
// follower limit that stands for every player.
int32_t followLimit(PacketCall& call);
int32_t followerLimit(PacketCall& call);
void addFollowPackets(std::map<int32_t, PacketHandler>& handlers);
// The scenario's "mails" (each a ReceivedPrivateMailData without key, "hoursAgo" old) waiting for
// the player, put into its mailbox once.
void seedMails(PacketCall& call);
// A text containing one of the scenario's "badWords" is refused, as the real server refuses words.
bool hasBadWord(const PacketCall& call, const std::string& text);
// Whether the player and that player follow each other.
bool mutualFollowers(PacketCall& call, int32_t uid);
void addMailPackets(std::map<int32_t, PacketHandler>& handlers);
void addPresentPackets(std::map<int32_t, PacketHandler>& handlers);
// The presents waiting in the player's box (the scenario's seeded at first need).
int32_t presentCount(PacketCall& call);
// The guild the player's record names (PacketsGuilds.cpp): the one the server keeps, or, for a
// guild id the scenario gave, one made for it at first sight with the player as its leader; none
// without a guild.
std::shared_ptr<tav::GuildData> guildOf(PacketCall& call);
// The player's guild as the login data carries it: a copy with the keyword for its leader only;
// null without a standing guild.
tav::Value ownGuildValue(PacketCall& call);
void addGuildPackets(std::map<int32_t, PacketHandler>& handlers);
// The scenario's "events" (each an EventBannerData, running until 2100 unless it says otherwise)
// as the extra response of the player's running events.
void addEventExtras(PacketCall& call);
// The events the scenario runs, as the login's extra response hands them to the client.
std::vector<std::shared_ptr<tav::EventBannerData>> scenarioEvents(PacketCall& call);

} // namespace standin
