/*
 * Sends the typed name with the search kind to the server and turns the reply into guilds for the
 * callback. show() creates the dialog and pushes it as a state; the reply to send() closes it and
 * reports the result.
 */
#include "tav/guild/GuildSearchInputDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include "zokr/Zo.h"

namespace tav {

GuildSearchInputDialog::GuildSearchInputDialog(int32_t kind, Callback callback)
    : kind_(kind)
    , callback_(std::move(callback))
{
}

std::shared_ptr<GuildSearchInputDialog> GuildSearchInputDialog::show(int32_t kind, Callback callback)
{
    auto dialog = std::make_shared<GuildSearchInputDialog>(kind, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

std::string GuildSearchInputDialog::title() const { return GameSetting::getUIText("guild.search.byname.title"); }

std::string GuildSearchInputDialog::description() const { return GameSetting::getUIText("guild.search.byname.desc"); }

std::optional<GuildSearchInputDialog::Guilds> GuildSearchInputDialog::guildsOf(const Value& reply)
{
    // A reply that is no list gives nullopt, while an empty list gives an empty result, so the
    // callback can tell the two apart. Entries that do not read as GuildData are left out.
    if (!reply.isList())
        return std::nullopt;
    Guilds guilds;
    for (const Value& entry : reply.asList())
        if (auto guild = entry.recordAs<GuildData>())
            guilds.push_back(std::move(guild));
    return guilds;
}

void GuildSearchInputDialog::send(const std::string& text)
{
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithIntAndObjects(ServletConstants::PACKET_SEARCH_GUILD, Value::number(kind_),
                                                  Value::list({Value::text(text), Value()})),
        guard([this](const Value& reply) {
            // popState() may release the dialog, so it is kept alive and its fields are copied
            // first. Popping before the callback lets the callback open a state of its own without
            // having it popped.
            auto keep = shared_from_this();
            const auto callback = callback_;
            const int32_t kind = kind_;
            zokr::Zo::popState();
            if (callback)
                callback(guildsOf(reply), kind);
        }));
}

} // namespace tav
