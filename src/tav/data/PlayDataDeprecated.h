// The player record of the old offline game. Only its start-up fill still runs; nothing reads
// it and no store holds it.
#pragma once

#include "tav/data/DeckDataDeprecated.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tav {

// A plain record whose members start with usable defaults, apart from the robos, the deck contents
// and the per-mode lists, which init supplies.
class PlayDataDeprecated {
public:
    static constexpr int version = 1;
    static constexpr int32_t INITIAL_DECKROBOCAPA = 9;
    static constexpr int32_t DECKROBOCAPA_INCREMENT = 3;
    // The start value of both invite codes. It is not an empty string, so an empty() test does not
    // detect it.
    static constexpr const char* INVITEDCODE_UNUSED = "_UNUSED";
    // The size is spelled out, so a longer list needs a new size to compile, while a shorter one
    // would compile and end in zeros.
    static constexpr std::array<int32_t, 15> UNLOCK_DECK_CAPA_MONEY = {50, 100, 200, 300, 400, 500, 700, 900,
                                                                         1200, 1500, 2000, 2500, 3000, 4000, 5000};
    static constexpr int DECK_COUNT = 5;
    // The length init gives to winCount, lossCount, drawCount, rating and rank, which are parallel
    // lists with one entry for each mode.
    static constexpr int MODE_COUNT = 3;
    static constexpr int32_t INITIAL_RATING = 1500;

    // One owned copy of a robo. The uniqueKey tells apart two copies with the same roboId, and it
    // is what init puts into the decks.
    struct OwnedRobo {
        int32_t uniqueKey = 0;
        int32_t roboId = 0;
    };

    bool broken = false;
    int32_t currentDeckIndex = 0;
    int32_t deckRoboCapa = INITIAL_DECKROBOCAPA;
    int32_t deckRoboCapaLimit = INITIAL_DECKROBOCAPA;
    int32_t skillUnlockLimit = 1;
    int32_t combineUnlockLimit = 1;
    int32_t playerRank = 1;
    int32_t rankPoint = 0;
    int32_t money = 0;
    int32_t deckCost = 760;
    // The last key handed out, not the next free one: raise it first, then use it, as init does.
    int32_t lastUniqueKey = 0;
    int32_t zonePage = 0;
    bool musicOff = false;
    bool soundOff = false;
    bool highQuality = true;
    int32_t starCompNum = 0;
    int32_t clearZoneNum = 0;
    std::string invitedCode = INVITEDCODE_UNUSED;
    std::string myInviteCode = INVITEDCODE_UNUSED;
    int32_t dailyDate = 0;
    int32_t dailyCount = 0;
    int32_t dailyStreak = 0;
    double dailyLastPlayedTime = 0;
    int32_t dailyWaveBestRecord = 0;
    int32_t dailyWaveTodayRecord = 0;
    int32_t cardListSortIndex = 0;
    std::map<int32_t, int32_t> clearZones;
    std::array<DeckDataDeprecated, DECK_COUNT> decks{};
    std::vector<OwnedRobo> allRoboData;
    std::vector<int32_t> noticeFlags;
    // Empty until init has run, so it must not be indexed before that; the same holds for the
    // other per-mode lists.
    std::vector<int32_t> winCount;
    std::vector<int32_t> lossCount;
    std::vector<int32_t> drawCount;
    std::vector<int32_t> rating;
    // -1: no rank yet.
    std::vector<int32_t> rank;
    std::vector<int32_t> achievementsAccomplished;

    // The start-up fill: four robos in every deck, neutral ratings, no daily records.
    void init();
};

} // namespace tav
