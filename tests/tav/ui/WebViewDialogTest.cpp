/*
 * Opens the web dialog on packaged pages and on web addresses and checks what it shows, what it
 * passes to the browser and how it closes. A packaged page is read from a temporary folder and
 * shown as plain text; a permitted address goes to a recording browser; anything else leaves a log
 * line and a fixed message. The fixture installs folder, browser and settings before the screen
 * starts, and its callback also checks that the dialog has been popped before the caller is told.
 * The remaining tests cover placement on the screen, the extra button and opening by class name.
 */
#include "support/TempDir.h"
#include "support/UiRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/data/compati/DictDef.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiRegistry.h"
#include "tav/ui/WebViewDialog.h"

#include "platform/app/CanvasSize.h"
#include "platform/store/PackagedFiles.h"
#include "platform/web/Web.h"
#include "platform/web/desktop/DesktopWebView.h"
#include "platform/web/recording/RecordingBrowser.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <fstream>

using tav::WebViewDialog;
using zokr::Zo;

namespace {

struct WebViewDialogTest : ::testing::Test {
    strelltest::UiRig rig;
    strelltest::TempDir packaged;
    // Shared with plat::Web, so a test can read the opened addresses while the dialogs use the
    // same browser.
    std::shared_ptr<plat::RecordingBrowser> browser = std::make_shared<plat::RecordingBrowser>();
    int closed = 0;

    WebViewDialogTest()
    {
        plat::PackagedFiles::setRootForTests(packaged.path());
        plat::Web::installBrowser(browser);
        // The first entry's host is accepted by the dialog. The second one's is refused, so being
        // in the settings is not enough by itself.
        rig.settings().dict->others.set("url.info", "https://strellvane.example/info");
        rig.settings().dict->others.set("code.googleanalytics.ios", "https://tracker.example/");
        page("rsrc/html/maintenance.html",
             "<html><head><title>Title</title></head>\n<body><h1>Maintenance</h1>\n<p>Back &amp; soon.</p></body></html>");
        rig.startScreen();
    }
    // Writes a page below the temporary root and creates missing folders. A test may call it later
    // too, as long as the page exists before it is opened.
    void page(const std::string& path, const std::string& html)
    {
        const auto file = packaged.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << html;
    }
    // Shows the dialog and runs one frame. The callback compares against lastShown, which is set
    // as soon as show returns; it is a weak pointer so that the fixture does not keep a closed
    // dialog alive.
    std::shared_ptr<WebViewDialog> open(const std::string& pathOrUrl)
    {
        auto dialog = WebViewDialog::show(pathOrUrl, [this] {
            EXPECT_NE(Zo::state(), std::static_pointer_cast<zokr::ZoState>(lastShown.lock())) << "called before the pop";
            ++closed;
        });
        lastShown = dialog;
        rig.frame();
        return dialog;
    }
    std::weak_ptr<WebViewDialog> lastShown;
};

} // namespace

TEST_F(WebViewDialogTest, PackagedPageIsShownAsTextUnderTheBarAtOnce)
{
    auto dialog = open("rsrc/html/maintenance.html");
    EXPECT_EQ(Zo::state(), dialog) << "pushed without the loading wait";
    // The title from the head is left out, the tags are removed, the heading and the paragraph
    // come on separate lines and the entity becomes a plain ampersand.
    EXPECT_EQ(dialog->shownText(), "Maintenance\nBack & soon.");
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_EQ(dialog->bar()->height, WebViewDialog::BAR_HEIGHT);
    EXPECT_EQ(dialog->bar()->width, plat::CanvasSize::width);
    // The close button sits at the bar's top-right corner.
    const auto& close = *dialog->closeButton();
    EXPECT_DOUBLE_EQ(close.x + close.width, plat::CanvasSize::width - 29);
    EXPECT_DOUBLE_EQ(close.y, 6);
}

TEST_F(WebViewDialogTest, AllowedAddressGoesToTheBrowserAndTheDialogSaysSo)
{
    for (const std::string url : {"https://strellvane.example/info?x=1", "http://127.0.0.102:8080/pelm/static/help.html"}) {
        auto dialog = open(url);
        // The address arrives unchanged, query included. The dialog opened in the first round is
        // still below the second one.
        EXPECT_EQ(browser->opened.back(), url);
        EXPECT_NE(dialog->shownText().find(url), std::string::npos) << dialog->shownText();
    }
    EXPECT_EQ(browser->opened.size(), 2u);
    EXPECT_FALSE(rig.logged("WebViewDialog: refused"));
}

TEST_F(WebViewDialogTest, OtherHostsSchemesAndPathsAreRefusedWithALogLine)
{
    // The rules cover scheme, host and path separately: a known host does not help with another
    // scheme, text before an @ does not count as the host, and a packaged path must stay inside
    // the html folder even after ".." is resolved.
    const std::string refused[] = {
        "https://evil.example/info",
        "https://strellvane.example@evil.example/info",
        "https://tracker.example/",
        "http://127.0.0.1024/x",
        "javascript:alert(1)",
        "ftp://strellvane.example/info",
        "file:///etc/passwd",
        "rsrc/setting/0.dat",
        "rsrc/html/../setting/0.dat",
        "/etc/passwd",
    };
    for (const auto& url : refused) {
        // Cleared for each address, so that a line from an earlier round cannot satisfy the check.
        rig.log.clear();
        auto dialog = open(url);
        EXPECT_TRUE(rig.logged("WebViewDialog: refused")) << url;
        EXPECT_EQ(dialog->shownText(), "This page cannot be shown.") << url;
        EXPECT_EQ(Zo::state(), dialog) << "the bar still closes it";
    }
    EXPECT_TRUE(browser->opened.empty());
}

TEST_F(WebViewDialogTest, PackagedPathBecomesTheFileAddressOfThePlatform)
{
    // No such page was written here: the address is built from the path without needing the file.
    // Web addresses come back as they are.
    const auto local = WebViewDialog::addressOf("rsrc/html/purchase.html");
    ASSERT_TRUE(local);
    EXPECT_EQ(*local, "file://" + (std::filesystem::absolute(packaged.path()) / "rsrc/html/purchase.html").string());
    EXPECT_EQ(WebViewDialog::addressOf("https://strellvane.example/x"), "https://strellvane.example/x");
    // Changed last, because Zo::platform is shared and the checks above rely on the desktop form.
    Zo::platform = Zo::PLATFORM_ANDROID;
    EXPECT_EQ(WebViewDialog::addressOf("rsrc/html/purchase.html"), "file:///android_asset/rsrc/html/purchase.html");
}

TEST_F(WebViewDialogTest, ViewportLinesUpWithTheBarOnLetterboxedScreens)
{
    struct Box {
        int offsetX, offsetY;
        plat::WebViewport expected;
    };
    // The canvas is scaled by the zoom while the offsets are already in screen pixels. The bar
    // takes 120 px at zoom 2, so an offset of 40 puts the view at 40 + 120 = 160, and without one
    // it starts at 120.
    Zo::setZoom(2);
    // A tall screen letterboxed above and below, a wide one at the sides.
    for (const Box& box : {Box{0, 40, {0, 160, 2272, 1160}}, Box{100, 0, {100, 120, 2272, 1160}}}) {
        Zo::offsetX = box.offsetX;
        Zo::offsetY = box.offsetY;
        // Built after zoom and offsets are set, one dialog per box, and never pushed as a state.
        WebViewDialog dialog("", nullptr);
        const auto* view = dynamic_cast<const plat::DesktopWebView*>(dialog.webView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->viewport().x, box.expected.x);
        EXPECT_EQ(view->viewport().y, box.expected.y);
        EXPECT_EQ(view->viewport().width, box.expected.width);
        EXPECT_EQ(view->viewport().height, box.expected.height);
    }
}

TEST_F(WebViewDialogTest, CloseButtonAndBackKeyPopThenCallBackOnce)
{
    auto dialog = open("rsrc/html/maintenance.html");
    rig.tap(*dialog->closeButton());
    rig.runFor(200);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(Zo::state(), dialog);
    EXPECT_TRUE(dialog->disposed || !dialog->exists);

    // A fresh dialog for the second way of closing; the count goes up by one more, so neither way
    // calls back twice.
    dialog = open("rsrc/html/maintenance.html");
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    rig.runFor(200);
    EXPECT_EQ(closed, 2);
    EXPECT_NE(Zo::state(), dialog);
}

TEST_F(WebViewDialogTest, ExtraButtonSitsOnTheBarAndIsReplaced)
{
    auto dialog = open("rsrc/html/maintenance.html");
    auto first = std::make_shared<tav::PictureButton>(tav::ButtonPicture(plat::Bitmap(80, 50, 0xFF00FF00)), 80, 50);
    auto second = std::make_shared<tav::PictureButton>(tav::ButtonPicture(plat::Bitmap(60, 50, 0xFF0000FF)), 60, 50);
    dialog->setExtraButton(first);
    // The extra button's right edge keeps 115 px from the canvas edge, to the left of the close
    // button, whose own edge is at 29 px.
    EXPECT_DOUBLE_EQ(first->x + first->width, plat::CanvasSize::width - 115);
    EXPECT_DOUBLE_EQ(first->y, 4);
    dialog->setExtraButton(second);
    const auto& members = dialog->members();
    // The old button must leave the dialog's members and not just the extraButton slot, or it
    // would still be part of the dialog.
    EXPECT_EQ(std::count(members.begin(), members.end(), first), 0);
    EXPECT_EQ(std::count(members.begin(), members.end(), second), 1);
    dialog->removeExtraButton();
    EXPECT_EQ(dialog->extraButton(), nullptr);
    EXPECT_EQ(std::count(dialog->members().begin(), dialog->members().end(), second), 0);
}

TEST_F(WebViewDialogTest, TheRegistryOpensThePageByClassNameWithTheCallersButton)
{
    page("rsrc/html/contact.html", "<body><p>Contact</p></body>");
    // The class name has to be registered before pushDialog can find the dialog by it.
    tav::UiRegistry::registerStates();
    tav::WebViewArguments info;
    info.url = "rsrc/html/maintenance.html";
    // The caller supplies just a picture and an address; the dialog makes the button from them and
    // takes the picture's width.
    info.extraButton = std::make_shared<plat::Bitmap>(264, 52, 0xFF00FF00);
    info.extraUrl = "rsrc/html/contact.html";
    ASSERT_TRUE(tav::ZoUtil::pushDialog(WebViewDialog::CLASS_NAME, info));
    rig.runFor(500);
    // The dialog is created behind the class name, so the test picks it up as the current state
    // once the push has had time to finish.
    auto dialog = std::dynamic_pointer_cast<WebViewDialog>(Zo::state());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->shownText(), "Maintenance\nBack & soon.");
    ASSERT_TRUE(dialog->extraButton());
    EXPECT_DOUBLE_EQ(dialog->extraButton()->width, 264);

    // The tap loads the second page into the same dialog rather than opening another one.
    rig.tap(*dialog->extraButton());
    rig.runFor(200);
    EXPECT_EQ(dialog->shownText(), "Contact");
    EXPECT_EQ(dialog->extraButton(), nullptr) << "the button goes once its page is shown";
    EXPECT_FALSE(tav::ZoUtil::pushDialog(WebViewDialog::CLASS_NAME)) << "nothing opens without a page";
}
