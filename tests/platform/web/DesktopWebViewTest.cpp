/*
 * Loads addresses into a desktop web view and checks where they end up: a packaged page comes back
 * as HTML in page(), a web address goes to the browser, and the rest is refused. The recording
 * browser stands in for the real one and keeps the addresses it was given, so a test can also show
 * that nothing was opened.
 */
#include "platform/web/desktop/DesktopWebView.h"
#include "platform/web/recording/RecordingBrowser.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using plat::DesktopWebView;
using plat::WebPage;

namespace {

// The order of the members matters: view is built from root and browser, so both have to come
// before it.
struct DesktopWebViewTest : ::testing::Test {
    strelltest::TempDir root;
    std::shared_ptr<plat::RecordingBrowser> browser = std::make_shared<plat::RecordingBrowser>();
    DesktopWebView view{root.path(), browser};

    void write(const std::string& path, const std::string& text)
    {
        const auto file = root.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The path starts with a slash of its own, which gives the three slashes of a file address
    // without a host.
    std::string fileAddress(const std::string& path) const { return "file://" + (root.path() / path).string(); }
};

} // namespace

TEST_F(DesktopWebViewTest, PackagedPageIsHandedBackAndWebAddressGoesToTheBrowser)
{
    write("rsrc/html/maintenance.html", "<p>Down for maintenance</p>");
    view.loadURL(fileAddress("rsrc/html/maintenance.html"));
    EXPECT_EQ(view.page().kind, WebPage::Kind::Document);
    EXPECT_EQ(view.page().html, "<p>Down for maintenance</p>");
    // The form the pages take on Android names the same packaged file.
    view.loadURL("file:///android_asset/rsrc/html/maintenance.html");
    EXPECT_EQ(view.page().kind, WebPage::Kind::Document);
    EXPECT_TRUE(browser->opened.empty());

    view.loadURL("https://strellvane.example/info");
    EXPECT_EQ(view.page().kind, WebPage::Kind::Browser);
    EXPECT_EQ(browser->opened, (std::vector<std::string>{"https://strellvane.example/info"}));
}

TEST_F(DesktopWebViewTest, AnythingButAPackagedPageOrAWebAddressIsRefused)
{
    write("rsrc/html/page.html", "page");
    // This file exists under the root, so its refusal is due to its place outside rsrc/html and
    // not to a missing file.
    write("rsrc/setting/secret.dat", "secret");
    const std::string refused[] = {
        fileAddress("rsrc/setting/secret.dat"),
        fileAddress("rsrc/html/../setting/secret.dat"),
        "file:///etc/passwd",
        "file:///android_asset/rsrc/html/../setting/secret.dat",
        fileAddress("rsrc/html/missing.html"),
        "javascript:alert(1)",
        "ftp://strellvane.example/x",
    };
    for (const auto& url : refused) {
        view.loadURL(url);
        EXPECT_EQ(view.page().kind, WebPage::Kind::Refused) << url;
        EXPECT_TRUE(view.page().html.empty()) << url;
    }
    EXPECT_TRUE(browser->opened.empty());

    // A good web address still ends as Refused when the browser does not take it.
    browser->accepts = false;
    view.loadURL("https://strellvane.example/info");
    EXPECT_EQ(view.page().kind, WebPage::Kind::Refused);
}

TEST_F(DesktopWebViewTest, ARemovedViewLoadsNothing)
{
    view.remove();
    view.loadURL("https://strellvane.example/info");
    // A removed view ignores the call altogether: the page stays None and does not become Refused.
    EXPECT_EQ(view.page().kind, WebPage::Kind::None);
    EXPECT_TRUE(browser->opened.empty());
}
