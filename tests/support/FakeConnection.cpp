/*
 * Stands in for the shell, dialogs, settings and device storage by noting calls and answering them
 * at once or when the test says so. Time passes only through advance, which moves the clock and
 * then runs what fell due. Web views and message dialogs hold their callback until the test closes
 * or presses them. Trace logs, the title switch and UIID requests go on to the main HttpConnector.
 */
#include "support/FakeConnection.h"

#include "tav/data/DataStorage.h"
#include "tav/net/HttpConnector.h"

namespace strelltest {

void FakeShell::scheduleCallback(int ms, std::function<void()> f)
{
    // A delay of zero or less runs inside this call, before the caller goes on, and never enters
    // the waiting list.
    if (ms <= 0) {
        f();
        return;
    }
    pending_.push_back(Pending{now_ + static_cast<uint32_t>(ms), std::move(f)});
}

void FakeShell::runDue()
{
    std::vector<Pending> due;
    std::vector<Pending> later;
    // The signed difference survives a wrap of the 32-bit clock: an entry due at 1500 gives -500
    // at clock 1000 and waits, and gives 0 at 1500 and runs. Due entries run in the order they
    // were scheduled, not by due time.
    for (Pending& entry : pending_)
        (static_cast<int32_t>(now_ - entry.due) >= 0 ? due : later).push_back(std::move(entry));
    // The rest is put back before anything runs, so a callback can schedule more without
    // disturbing the loop; what it adds waits for the next runDue.
    pending_ = std::move(later);
    for (Pending& entry : due)
        entry.run();
}

void FakeShell::advance(uint32_t ms)
{
    now_ += ms;
    runDue();
}

void FakeShell::traceLog(const std::string& text)
{
    traces.push_back(text);
    tav::HttpConnector::sendTraceLog(text);
}

// As the engine's switch does: pending callbacks go, and the new title screen cancels what the
// connection had in flight.
void FakeShell::switchToTitle()
{
    ++titles;
    pending_.clear();
    tav::HttpConnector::main().cancel();
}

void FakeShell::showWebView(const std::string& path, std::function<void()> closed)
{
    webViews.push_back(path);
    webViewClosed_ = std::move(closed);
}

void FakeShell::closeWebView()
{
    // The callback is taken out before it runs, so it can show another web view whose own callback
    // is kept.
    if (auto closed = std::exchange(webViewClosed_, {}))
        closed();
}

void FakeDialog::open(bool useCurtain)
{
    if (opened_)
        return;
    opened_ = true;
    ++opens;
    curtainOpens += useCurtain ? 1 : 0;
}

void FakeDialog::close()
{
    // Closing drops the waiting callback without calling it.
    opened_ = false;
    showing_.reset();
    callback_ = {};
}

void FakeDialog::showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                                   std::optional<std::string> title, int messageSize)
{
    if (!opened_)
        open(false);
    showing_ = Message{kind, message, title, messageSize};
    shown.push_back(*showing_);
    callback_ = std::move(callback);
}

void FakeDialog::press(int choice)
{
    // Callback and message are cleared first, so the callback can show the next message and have
    // it stay. The dialog itself remains open.
    auto callback = std::exchange(callback_, {});
    showing_.reset();
    if (callback)
        callback(choice);
}

std::string FakeGameData::getUIText(const std::string& key) const
{
    if (auto it = texts.find(key); it != texts.end())
        return it->second;
    return "<" + key + ">";
}

void FakeGameData::setupForLocale(const std::string& locale, std::function<void()> done)
{
    localeSetups.push_back(locale);
    if (done)
        done();
}

std::string FakeGameData::getDefaultServletHost(int retry) const
{
    // Once a login host is known, retry has no effect.
    if (const auto& last = tav::DataStorage::getLastConnectedServletHost())
        return *last;
    return hostPrefix + std::to_string(101 + retry);
}

void FakeStorageShell::setLocale(const std::string& value)
{
    if (shell)
        shell->locale = value;
    else
        locale = value;
}

void FakeStorageShell::setupForLocale(const std::string& l, std::function<void()> done)
{
    setups.push_back(l);
    if (done)
        done();
}

void FakeStorageShell::generateUiid(std::function<void(const std::string&)> callback, int retryMax)
{
    tav::HttpConnector::main().generateUiid(std::move(callback), retryMax);
}

} // namespace strelltest
