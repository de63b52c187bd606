// Plays one part of a play script on the real client: the program's own start-up, screens and
// connection, on a manual clock driven by the script's pointer, keys and waits, on an offscreen
// canvas. It watches what a person would see go wrong (error dialogs, texts drawn as their raw
// key, files not found, refused requests, errors in the log) and writes a screenshot at every
// step that asks for one.
#pragma once

#include "play/PlayScript.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace play {

class PlayWatch {
public:
    // A fault seen: what it is, the script line it was seen at, how often.
    struct Problem {
        std::string what;
        int line = 0;
        int count = 0;
    };

    void setLine(int line) { line_ = line; }
    void note(const std::string& what);
    // A debug log line; one that tells of an error becomes a problem.
    void logLine(const std::string& line);
    // A text as it is drawn; a key left unresolved ("?some.key") becomes a problem.
    void textDrawn(const std::string& text);
    const std::vector<Problem>& problems() const { return problems_; }

    // The unresolved key a text shows, if any: "?" then a dotted key.
    static std::string unresolvedKey(const std::string& text);
    // Whether a debug log line tells of an error.
    static bool isErrorLine(const std::string& line);

private:
    std::vector<Problem> problems_;
    std::map<std::string, size_t> index_;
    int line_ = 0;
};

class ScriptPlayer {
public:
    // The process's exit status when the part ended at a restart: the caller starts the program
    // again on the same data folder with the next part.
    static constexpr int RESTART = 75;
    static constexpr uint32_t FRAME_MS = 16;
    // Where a play's random streams (cosmetics, the dealt deck, the battles' rules) start.
    static constexpr uint64_t PLAY_SEED = 0x706C6179;
    // The hour of the day (UTC) a play's clock starts at.
    static constexpr int START_HOUR_UTC = 3;

    // The next START_HOUR_UTC at or after `wallMillis`: a play that lets hours go by would
    // otherwise cross midnight, and renew the day's missions and present, only when it happened
    // to start late in the evening.
    static double startOfPlay(double wallMillis);

    struct Options {
        std::filesystem::path script;
        std::filesystem::path shots;
        size_t part = 0;
        // The stand-in's plain listener and state file; with both the play follows the
        // stand-in's clock and compares the holdings after every reply.
        std::string standin;
        std::filesystem::path standinState;
    };

    // Runs the part: 0 when it played through without a problem, 1 with the summary on standard
    // error, RESTART when a restart follows.
    static int run(const Options& options);
};

} // namespace play
