// The title's default ports on the resource pipeline against a static file server on loopback.
#include "support/RsrcRig.h"
#include "support/StaticFileServer.h"
#include "support/TempDir.h"

#include "tav/ApplicationSettings.h"
#include "tav/title/TitleRegistry.h"

#include "platform/http/Http.h"
#include "platform/store/FileBytes.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <filesystem>

using nlohmann::json;
using tav::TitleRegistry;

namespace {

// The packaged and the served documents both go through this dump, so the two copies differ only
// in their content.
std::vector<uint8_t> bytesOf(const json& document)
{
    const std::string text = document.dump();
    return {text.begin(), text.end()};
}

} // namespace

// The package and the server hold different documents under the same path, so the content of the
// answer tells which one was read. The package says {"disablechara": true} and the server names
// the picture ev_spring. Each locale has its own folder, rsrc/json for ja and rsrc/json_en for en.
TEST(TitleRegistryNet, TheEventDocumentComesFromTheServerOnEveryVisitNeverFromThePackage)
{
    struct Case {
        std::string locale;
        std::string path;
    };
    for (const Case& c : {Case{"ja", "rsrc/json/eventTitleImage.json"}, Case{"en", "rsrc/json_en/eventTitleImage.json"}}) {
        strelltest::RsrcRig rig;
        strelltest::TempDir served;
        strelltest::StaticFileServer server{served.path()};
        // The client's kept-alive connections close before the server stops.
        struct HttpReset {
            // Locals are destroyed in reverse order, so this has to be declared after the server.
            // That holds too when a failed ASSERT leaves the test early.
            ~HttpReset() { plat::Http::resetForTests(); }
        } httpReset;
        rig.pumpHttp = true;
        tav::ApplicationSettings::setResourceUrlBase(server.base());
        rig.setServletHost("127.0.0.1:" + std::to_string(server.port()));
        if (c.locale != "ja")
            rig.setLocale(c.locale);
        rig.packaged(c.path, bytesOf({{"disablechara", true}}));
        const json event = {{"image", {{"images", {"ev_spring"}}}}};
        plat::FileBytes::write(served.path() / c.path, bytesOf(event));

        TitleRegistry::registerStates();
        ASSERT_TRUE(zokr::ZoStateFactory::isRegistered("TitleGameState"));
        const auto ports = TitleRegistry::defaultPorts();
        // An empty optional means that no answer has come yet. A JSON null inside it is an answer,
        // namely that there is no document.
        std::optional<json> answer;
        ports.beginScreen();
        ports.loadEventDocument("eventTitleImage", [&](const json& document) { answer = document; });
        ASSERT_TRUE(rig.frameUntil([&] { return answer.has_value(); })) << c.locale;
        EXPECT_EQ(*answer, event) << c.locale;

        // The next visit asks again; a document the server no longer has is no document.
        std::filesystem::remove(served.path() / c.path);
        // Without this reset the wait below would end at once on the first visit's answer.
        answer.reset();
        ports.beginScreen();
        ports.loadEventDocument("eventTitleImage", [&](const json& document) { answer = document; });
        ASSERT_TRUE(rig.frameUntil([&] { return answer.has_value(); })) << c.locale;
        EXPECT_TRUE(answer->is_null()) << c.locale;
        // An answer kept from the first visit would leave the count at 1. More than two requests
        // are accepted.
        EXPECT_GE(server.requests(c.path), 2) << c.locale;
    }
}
