// The play's line to the stand-in it plays against, beside the client's own connection: it tells
// the stand-in the program's time before each game request (so that the server's clock is the
// program's, days the play lets pass included), asks it which replies it holds back for that clock
// and notes each reply of the packet servlet, after which the play compares the holdings.
#pragma once

#include "platform/http/HttpClient.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace play {

class StandinLink {
public:
    // control: the stand-in's plain listener ("http://127.0.0.101:8080"); state: its --state file.
    StandinLink(std::string control, std::filesystem::path state);

    // Tells the stand-in the program's wall time and answers the time it follows now (never
    // earlier than it followed before); the time told when the stand-in cannot be reached.
    int64_t tellTime(int64_t wallMillis) const;
    // Tells the time as tellTime does and answers how many replies the stand-in still holds back
    // at that time (a scenario's "hold" fault, which waits for the program's clock); 0 when it
    // cannot be reached.
    int heldReplies(int64_t wallMillis) const;
    const std::filesystem::path& stateFile() const { return state_; }

    // A client over `inner` that tells the time `now` gives before each game request and counts
    // the replies of the packet servlet once their completions ran.
    std::shared_ptr<plat::HttpClient> wrap(std::shared_ptr<plat::HttpClient> inner, std::function<int64_t()> now);
    uint64_t replies() const { return *replies_; }

private:
    // The answer of the clock, or none when the stand-in cannot be reached.
    std::optional<nlohmann::json> told(int64_t wallMillis) const;

    std::string control_;
    std::filesystem::path state_;
    std::shared_ptr<uint64_t> replies_ = std::make_shared<uint64_t>(0);
};

} // namespace play
