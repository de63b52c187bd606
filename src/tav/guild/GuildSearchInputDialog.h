// The search of the guild board by guild name: at most ten characters of any kind, sent once at
// least one is typed; the answer (the guilds found, or none) goes to the board.
#pragma once

#include "tav/data/compati/GuildData.h"
#include "tav/friends/map/TextFormDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class GuildSearchInputDialog : public TextFormDialog {
public:
    static constexpr int32_t KIND_NAME = 1;
    static constexpr int MAX_CHARACTERS = 10;

    using Guilds = std::vector<std::shared_ptr<GuildData>>;
    using Callback = std::function<void(const std::optional<Guilds>& list, int32_t kind)>;

    GuildSearchInputDialog(int32_t kind, Callback callback);
    static std::shared_ptr<GuildSearchInputDialog> show(int32_t kind, Callback callback);

    // The guilds of a search reply; none for a null reply.
    static std::optional<Guilds> guildsOf(const Value& reply);

protected:
    std::string title() const override;
    std::string description() const override;
    int maxCharacters() const override { return MAX_CHARACTERS; }
    std::string lengthError(const std::string&) const override { return ""; }
    bool confirmable(const std::string& text) const override { return !text.empty(); }
    void send(const std::string& text) override;

private:
    int32_t kind_;
    Callback callback_;
};

} // namespace tav
