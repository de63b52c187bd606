// The play script's language and what the play's watch takes for a fault.
#include "play/HoldingsCheck.h"
#include "play/PlayScript.h"
#include "play/PlayShot.h"
#include "play/ScriptPlayer.h"
#include "support/TempDir.h"

#include "platform/app/AppEvent.h"
#include "platform/bitmap/PngCodec.h"
#include "platform/gpu/recording/RecordingGpuContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using play::HoldingsCheck;
using play::PlayScript;
using play::PlayScriptError;
using play::PlayShot;
using play::PlayStep;
using play::PlayWatch;

TEST(PlayScript, ReadsEveryCommandWithItsDefaultsAndSplitsAtRestarts)
{
    const PlayScript script = PlayScript::parse(R"(# a new player
edition publisher
language en-GB
scenario garage-open.json
wait-for TitleGameState
tap 568 400
drag 100 580 420 300
drag 10 20 30 40 1.5s
key back
key F3
type Nova Ray
submit
wait 30 frames
wait 500ms
wait-for WorldGameState|TalkEventState 2s
shot title
until RewardDialog|LoseDialog 40
  drag 1 2 3 4
  wait 1s
end
repeat 9
  tap 160 395
  until WorldGameState 5
    tap 568 320
  end
end

restart
shot again
measure idle-world 3s
pass 2 days
pass 1 hour
)", "t.play");
    // The one restart divides the steps into two parts. Edition, language and scenario set fields
    // of the script and make no steps, so the first part begins with wait-for.
    ASSERT_EQ(script.parts.size(), 2u);
    EXPECT_EQ(script.edition, "publisher");
    EXPECT_EQ(script.language, "en-GB");
    EXPECT_EQ(script.scenario, "garage-open.json");
    EXPECT_EQ(script.store, "") << "the config's store, none on a desktop";
    EXPECT_EQ(PlayScript::parse("store fake\ntap 1 2", "t.play").store, "fake");
    const auto& steps = script.parts[0];
    // Only the outermost steps count here; what stands inside until and repeat is found in the
    // body of its step.
    ASSERT_EQ(steps.size(), 14u);
    using Kind = PlayStep::Kind;
    EXPECT_EQ(steps[0].kind, Kind::WaitFor);
    EXPECT_EQ(steps[0].text, "TitleGameState");
    EXPECT_EQ(steps[0].ms, PlayScript::DEFAULT_WAIT_MS);
    EXPECT_EQ(steps[1].kind, Kind::Tap);
    EXPECT_EQ(steps[1].x, 568);
    EXPECT_EQ(steps[1].line, 6);
    EXPECT_EQ(steps[2].ms, PlayScript::DEFAULT_DRAG_MS);
    EXPECT_EQ(steps[3].ms, 1500u);
    EXPECT_EQ(steps[3].y2, 40);
    EXPECT_EQ(steps[4].keyCode, plat::AppEvent::KEY_BACK);
    // F3 follows the key codes browsers use, where F1 is 112.
    EXPECT_EQ(steps[5].keyCode, 114u);
    EXPECT_EQ(steps[6].text, "Nova Ray");
    EXPECT_EQ(steps[7].kind, Kind::Submit);
    EXPECT_EQ(steps[8].count, 30);
    EXPECT_EQ(steps[9].ms, 500u);
    EXPECT_EQ(steps[10].text, "WorldGameState|TalkEventState");
    EXPECT_EQ(steps[10].ms, 2000u);
    // The parser puts the shot's number before its name, so the script says "title" and the step
    // holds "01-title".
    EXPECT_EQ(steps[11].text, "01-title");
    // An until is stored as a Repeat whose text names the classes that end it and whose count,
    // here 40, limits its rounds.
    EXPECT_EQ(steps[12].kind, Kind::Repeat);
    EXPECT_EQ(steps[12].count, 40);
    EXPECT_EQ(steps[12].body.size(), 2u);
    // A repeat without a class runs its body its number of times; loops nest.
    EXPECT_EQ(steps[13].kind, Kind::Repeat);
    EXPECT_EQ(steps[13].text, "");
    EXPECT_EQ(steps[13].count, 9);
    ASSERT_EQ(steps[13].body.size(), 2u);
    EXPECT_EQ(steps[13].body[1].kind, Kind::Repeat);
    EXPECT_EQ(steps[13].body[1].text, "WorldGameState");
    EXPECT_EQ(steps[13].body[1].body.size(), 1u);
    // Shots are numbered over the whole script, so that the folder lists them in play order.
    EXPECT_EQ(script.parts[1].at(0).text, "02-again");
    EXPECT_EQ(script.parts[1].at(1).kind, Kind::Measure);
    EXPECT_EQ(script.parts[1].at(1).ms, 3000u);
    EXPECT_EQ(script.parts[1].at(2).kind, Kind::Pass);
    // A pass is turned into milliseconds while parsing: 2 days are 172,800,000.
    EXPECT_EQ(script.parts[1].at(2).ms, 2u * 86400000u);
    EXPECT_EQ(script.parts[1].at(3).ms, 3600000u);
}

// Messages are compared whole, since they are what a script's writer has to go by: the script's
// name, the line, then the fault.
TEST(PlayScript, NamesTheLineAndTheFaultOfALineItCannotRead)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"tap 1", "t.play:1: usage: tap X Y"},
        {"\n\ntap one 2", "t.play:3: \"one\" is not a number"},
        {"drag 1 2 3 4 fast", "t.play:1: \"fast\" is not a time (500ms, 2s)"},
        {"key hyperspace", "t.play:1: no key is named \"hyperspace\""},
        {"wait 3 apples", "t.play:1: usage: wait N frames | wait TIME"},
        {"wait 2.5 frames", "t.play:1: wait needs a whole number of frames"},
        {"wait-for Title-State", "t.play:1: \"Title-State\" is not a state class (or classes joined by |)"},
        {"shot a/b", "t.play:1: a shot's name has only letters, digits, - and _"},
        {"until X\ntap 1 2", "t.play:1: until without end"},
        {"until X\nend", "t.play:1: until with nothing to repeat"},
        {"until X\nrestart\nend", "t.play:2: restart inside until or repeat"},
        {"end", "t.play:1: end without until or repeat"},
        {"repeat 2\ntap 1 2", "t.play:1: repeat without end"},
        {"repeat 0\ntap 1 2\nend", "t.play:1: repeat needs a whole number of rounds"},
        {"repeat\ntap 1 2\nend", "t.play:1: usage: repeat ROUNDS ... end"},
        {"type", "t.play:1: usage: type TEXT"},
        {"jump 3", "t.play:1: unknown command \"jump\""},
        {"edition trial", "t.play:1: usage: edition home|publisher"},
        {"store real", "t.play:1: usage: store fake"},
        {"tap 1 2\nstore fake", "t.play:2: store belongs before the first step"},
        {"tap 1 2\nlanguage en-US", "t.play:2: language belongs before the first step"},
        {"pass 2 weeks", "t.play:1: usage: pass N days | pass N hours"},
        {"pass 32 days", "t.play:1: pass needs a whole number of hours or days, 31 days at most"},
    };
    for (const Case& c : cases) {
        try {
            PlayScript::parse(c.text, "t.play");
            // Without this a line that parses by mistake would throw nothing and the case would
            // pass unnoticed.
            ADD_FAILURE() << c.text << " was read";
        } catch (const PlayScriptError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

// A text that could not be looked up is drawn as "?" and its key, so the watch must tell such a
// key from an ordinary question mark.
TEST(PlayWatch, TakesRawKeysAndErrorLinesForFaultsAndLeavesOrdinaryTextAlone)
{
    struct Case {
        const char* text;
        const char* key;
    };
    // A key may stand inside a longer text and is returned without what precedes it. A question
    // mark at the end of a word, before a space or before "100 coins" gives an empty string,
    // meaning no fault.
    const Case texts[] = {
        {"?tutorial.battle.selectbotcard", "?tutorial.battle.selectbotcard"},
        {"Rank: ?zone.rank.title", "?zone.rank.title"},
        {"Quit the battle?", ""},
        {"?100 coins", ""},
        {"Really? Yes.", ""},
        {"", ""},
    };
    for (const Case& c : texts)
        EXPECT_EQ(PlayWatch::unresolvedKey(c.text), c.key) << c.text;

    // setLine says which script line the problems found from then on belong to, so it has to come
    // before the texts and log lines of that step.
    PlayWatch watch;
    watch.setLine(7);
    watch.textDrawn("?hint.title.2");
    watch.textDrawn("?hint.title.2");
    watch.logLine("loadErrorOccurred: 1200 - http://127.0.0.101/rsrc/effect/rob_dead.png - ...");
    watch.logLine("InitState: switching to TitleGameState");
    watch.setLine(9);
    watch.logLine("ZoStateFactory: no state is registered as \"GarageState\"");
    // Five reports make three problems: the key drawn twice counts once, the failed load and the
    // unregistered state count one each, and the ordinary switch to a state counts none.
    ASSERT_EQ(watch.problems().size(), 3u);
    EXPECT_EQ(watch.problems()[0].what, "a text drawn as its key: ?hint.title.2");
    EXPECT_EQ(watch.problems()[0].line, 7);
    EXPECT_EQ(watch.problems()[2].line, 9);
}

// A shot's failure comes back as a text, empty on success, so each case names the beginning of the
// text it expects.
TEST(PlayShot, WritesTheCanvasAsTheLastFrameLeftItAndSaysWhyAShotCannotBeTaken)
{
    struct Case {
        const char* name;
        bool canvasThere;
        bool folderThere;
        const char* fault;
    };
    const Case cases[] = {
        {"a canvas and a folder", true, true, ""},
        {"no canvas", false, true, "no canvas to take"},
        {"no folder to write in", true, false, "cannot write "},
    };
    // One even colour keeps its value when the picture is scaled, so a single pixel is enough to
    // check below.
    constexpr uint8_t GREY = 77;
    for (const Case& c : cases) {
        strelltest::TempDir dir;
        plat::RecordingGpuContext gpu;
        // The back buffer has twice the canvas's width and height, yet the file must come out at
        // the canvas's 1136 by 640.
        gpu.configureBackBuffer(2 * 1136, 2 * 640);
        gpu.clear(GREY / 255.0f, GREY / 255.0f, GREY / 255.0f, 1);
        PlayShot::Canvas canvas;
        // The context is asked for through a function, so a canvas that is not there is a null
        // pointer at the time of the shot.
        canvas.context = [&]() -> plat::GpuContext* { return c.canvasThere ? &gpu : nullptr; };
        canvas.width = 1136;
        canvas.height = 640;
        // The folder "gone" is never created, which makes the write fail.
        const auto file = (c.folderThere ? dir.path() : dir.path() / "gone") / "03-stage-start.png";

        const std::string fault = PlayShot::take(canvas, file);

        // Only the beginning is compared, as the message may go on after "cannot write ". For the
        // good case that beginning is empty, and the check of the file below decides.
        EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << c.name << ": " << fault;
        // The file must exist exactly when no fault is expected, so a failed shot may not leave
        // one behind.
        ASSERT_EQ(std::filesystem::exists(file), !*c.fault) << c.name;
        if (*c.fault)
            continue;
        const plat::Bitmap picture = plat::PngCodec::readFile(file.string());
        EXPECT_EQ(picture.width(), 1136) << c.name;
        EXPECT_EQ(picture.height(), 640) << c.name;
        EXPECT_EQ(picture.pixels()[0], GREY) << c.name;
    }
}

TEST(HoldingsCheck, ReportsWhatTheClientHoldsOtherwiseThanTheStandinsStateWithItsStaminaChargedToNow)
{
    tav::UserData client;
    client.uid = 4;
    client.money = 2900;
    client.chargeMetal = 10;
    client.freeMetal = 5;
    client.gachaTicket = std::vector<int32_t>{0, 2};
    client.materialItems = std::vector<uint8_t>{1, 0, 0};
    client.stamina = std::make_shared<tav::StaminaData>();
    client.stamina->currentValue = 12;
    client.stamina->maxChargeableValue = 30;
    client.stamina->nextChargeTimeRest = 1000;

    // The stand-in's record of the same player: 100 coins more, tickets and items the same but for
    // trailing zeros, and stamina 10 two charges ago (an unfinished third does not count).
    tav::UserData standin = client;
    standin.money = 3000;
    standin.gachaTicket = std::vector<int32_t>{0, 2, 0};
    standin.materialItems = std::vector<uint8_t>{1};
    // Copying UserData copies only the pointer to its stamina. Without an object of its own,
    // setting 10 here would change the client's 12 as well.
    standin.stamina = std::make_shared<tav::StaminaData>(*client.stamina);
    standin.stamina->currentValue = 10;
    const int64_t now = 1'800'000'000'000;
    const int32_t chargeMs = 180000;
    // Another player with the client's own data comes first in the list. Were the record picked by
    // position instead of by uid, the coins would agree and the expected difference would be
    // missing.
    nlohmann::json other = {{"uid", 3}, {"data", nlohmann::json::parse(client.toJson().dump())}};
    const nlohmann::json state = {
        {"players",
         {other,
          {{"uid", 4}, {"staminaSinceMs", now - 2 * chargeMs - 5000}, {"data", nlohmann::json::parse(standin.toJson().dump())}}}}};

    const auto record = HoldingsCheck::standinRecord(state, 4, now, chargeMs);
    ASSERT_TRUE(record);
    // The record is 365 s old, which holds two whole charges of 180 s, so 10 becomes 12 and the
    // last 5 s add nothing.
    EXPECT_EQ(record->stamina->currentValue, 12);
    const auto lines = HoldingsCheck::differences(HoldingsCheck::of(client), HoldingsCheck::of(*record));
    // Coins are the only line: once charged the stamina agrees, and {0, 2} against {0, 2, 0} is no
    // difference.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "coins: the client holds 2900, the stand-in 3000");

    // A stamina at its cap charges no further; a player the state does not hold is not compared.
    standin.stamina->currentValue = 30;
    standin.stamina->nextChargeTimeRest = -1;
    // Counted from time 0, ten million charges would be due, yet 30 must stay 30. The innermost
    // extra braces make players an array of one object; without them it would be the object
    // itself.
    const nlohmann::json full = {{"players", {{{"uid", 4}, {"staminaSinceMs", 0}, {"data", nlohmann::json::parse(standin.toJson().dump())}}}}};
    EXPECT_EQ(HoldingsCheck::standinRecord(full, 4, now, chargeMs)->stamina->currentValue, 30);
    EXPECT_FALSE(HoldingsCheck::standinRecord(full, 9, now, chargeMs));
}

TEST(HoldingsCheck, TheStaminaARankUpGrantedIsComparedOnlyOnceAReplyHasToldIt)
{
    // The client holds 12 of 30; the stand-in holds more by what rank-ups granted, some of it not
    // yet told in a reply.
    struct Case {
        int32_t standin;
        int32_t untold;
        std::string difference;
    };
    // 22 - 10 and 42 - 30 both give the client's 12, the second although 42 is above the cap of
    // 30. With nothing untold 22 stays 22, and 32 - 10 is still 10 too many.
    const Case cases[] = {
        {22, 10, ""},
        {42, 30, ""},
        {22, 0, "stamina: the client holds 12, the stand-in 22"},
        {32, 10, "stamina: the client holds 12, the stand-in 22"},
    };
    const int64_t now = 1'800'000'000'000;
    for (const Case& c : cases) {
        tav::UserData client;
        client.uid = 4;
        client.stamina = std::make_shared<tav::StaminaData>();
        client.stamina->currentValue = 12;
        client.stamina->maxChargeableValue = 30;
        client.stamina->nextChargeTimeRest = -1;
        tav::UserData standin = client;
        standin.stamina = std::make_shared<tav::StaminaData>(*client.stamina);
        standin.stamina->currentValue = int16_t(c.standin);
        const nlohmann::json state = {{"players",
                                       {{{"uid", 4},
                                         {"untoldStamina", c.untold},
                                         {"data", nlohmann::json::parse(standin.toJson().dump())}}}}};
        const auto record = HoldingsCheck::standinRecord(state, 4, now, 180000);
        ASSERT_TRUE(record);
        const auto lines = HoldingsCheck::differences(HoldingsCheck::of(client), HoldingsCheck::of(*record));
        EXPECT_EQ(lines.empty() ? "" : lines[0], c.difference) << c.standin << " " << c.untold;
        // Only the first line is compared above, so this catches a second, unexpected one.
        EXPECT_LE(lines.size(), 1u);
    }
}

// Boost times are stored as what was left at boostsSinceMs, so the time passed since then is taken
// off before they are compared with the client's.
TEST(HoldingsCheck, BoostsRunDownByTheStandinsClockAndDifferOnlyBeyondTheSlack)
{
    const int64_t now = 1'800'000'000'000;
    struct Case {
        std::optional<std::vector<int32_t>> client;
        std::vector<int32_t> standin;
        int64_t standinRanAgoMs;
        std::string difference;
    };
    // 1,900,000 - 100,000 is 400 ms from the client's value and passes; 1,900,000 - 103,000 is
    // 1,797,000, 3 s away, and is reported. The slack therefore lies between the two. In the last
    // case the leading 0 s is kept, as it holds the place of the boost after it, while a list of
    // nothing but zeros becomes empty.
    const Case cases[] = {
        // The stand-in ran its boost down 100 s ago; the client handled the reply 400 ms later.
        {std::vector<int32_t>{1'800'400}, {1'900'000}, 100'000, ""},
        {std::vector<int32_t>{1'800'000}, {1'900'000}, 103'000, "boost times: the client holds [30m 0s], the stand-in [29m 57s]"},
        // A boost run out is no boost, however either side keeps it.
        {std::nullopt, {0}, 0, ""},
        {std::vector<int32_t>{0}, {5'000}, 60'000, ""},
        {std::vector<int32_t>{0, 3'600'000}, {0}, 0, "boost times: the client holds [0s, 1h 0m 0s], the stand-in []"},
    };
    for (const Case& c : cases) {
        tav::UserData client;
        client.uid = 4;
        client.boostRestTimes = c.client;
        tav::UserData standin = client;
        standin.boostRestTimes = c.standin;
        const nlohmann::json state = {{"players",
                                       {{{"uid", 4},
                                         {"boostsSinceMs", now - c.standinRanAgoMs},
                                         {"data", nlohmann::json::parse(standin.toJson().dump())}}}}};
        const auto record = HoldingsCheck::standinRecord(state, 4, now, 180000);
        ASSERT_TRUE(record);
        const auto lines = HoldingsCheck::differences(HoldingsCheck::of(client), HoldingsCheck::of(*record));
        EXPECT_EQ(lines.empty() ? "" : lines[0], c.difference);
        EXPECT_LE(lines.size(), 1u);
    }
}

// The same hour at the start of each play keeps whatever depends on the time of day alike from run
// to run.
TEST(ScriptPlayer, APlayStartsAtTheNextThreeOClockUtcWhateverTheHourItIsRun)
{
    constexpr double HOUR = 3600.0 * 1000;
    constexpr double DAY = 24 * HOUR;
    const double midnight = 20000 * DAY; // a UTC midnight
    // Three o'clock sharp is itself a start, while one millisecond later the start moves to the
    // next day. At 2:59 the wait is one minute.
    const struct {
        double now, start;
    } cases[] = {
        {midnight, midnight + 3 * HOUR},
        {midnight + 2 * HOUR + 59 * 60 * 1000, midnight + 3 * HOUR},
        {midnight + 3 * HOUR, midnight + 3 * HOUR},
        {midnight + 3 * HOUR + 1, midnight + DAY + 3 * HOUR},
        {midnight + 23 * HOUR + 30 * 60 * 1000, midnight + DAY + 3 * HOUR},
    };
    // The times are whole milliseconds far below 2^53, so doubles hold them exactly and can be
    // compared for equality.
    for (const auto& c : cases)
        EXPECT_EQ(play::ScriptPlayer::startOfPlay(c.now), c.start) << (c.now - midnight) / HOUR << " h";
}
