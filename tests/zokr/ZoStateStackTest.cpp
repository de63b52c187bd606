/*
 * Checks how the engine's stack of states reacts to pushes, pops, switches, lookups by type and
 * input, and how the state factory answers to a name. Probe states append lines such as
 * "first.create" to one shared trace, which a test then compares with the calls it expects, in
 * order. The stack is driven through static functions of Zo, so a rig is made before the first
 * such call. Starting a state and running frames write to the trace too, which is why it is
 * cleared right before a step whose lines are compared.
 */
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

using strelltest::ProbeState;
using strelltest::ZoRig;
using zokr::Zo;

namespace {

using Trace = std::shared_ptr<std::vector<std::string>>;

// Adds nothing to ProbeState but a type of its own, so that a search by class can tell it from the
// plain probes pushed above it.
struct WorldState : ProbeState {
    using ProbeState::ProbeState;
};

// The trace is shared by pointer, so the probes, the button and the test use the same list and its
// lines keep the order of the calls. The rig is declared first and is therefore destroyed last.
struct Stack {
    ZoRig rig;
    Trace trace = std::make_shared<std::vector<std::string>>();

    std::shared_ptr<ProbeState> make(const std::string& name, bool persistentUpdate = false, bool persistentDraw = true)
    {
        auto state = std::make_shared<ProbeState>(name, trace);
        state->persistentUpdate = persistentUpdate;
        state->persistentDraw = persistentDraw;
        return state;
    }
    // The states that updated in one frame, top first.
    std::vector<std::string> updatedInOneFrame()
    {
        trace->clear();
        rig.frameAfter(16);
        std::vector<std::string> names;
        // ".update" has 7 characters, so "s1.update" gives "s1". The length is tested first
        // because size() - 7 is unsigned: on a shorter line it would wrap and make compare throw.
        for (const std::string& line : *trace)
            if (line.size() > 7 && line.compare(line.size() - 7, 7, ".update") == 0)
                names.push_back(line.substr(0, line.size() - 7));
        return names;
    }
};

// The test decides through accessible whether the back key may push this button; a push shows up
// in the trace.
struct RecordingButton : zokr::ZoBackKeyButton {
    Trace trace;
    bool accessible = true;
    explicit RecordingButton(Trace t)
        : trace(std::move(t))
    {
    }
    bool mouseAccessible() const override { return accessible; }
    void processPush() override { trace->push_back("button.push"); }
};

struct DialogWithBackKey : ProbeState {
    using ProbeState::ProbeState;
    void useButton(const std::shared_ptr<zokr::ZoBackKeyButton>& button) { setHardwareBackKeyButton(button); }
};

} // namespace

// In these cases a marked state updates wherever it stands, and an unmarked one only while no
// state above it is marked. With {false, true, false}, s2 and s1 update and s1 cuts off s0; with
// {true, false, true}, s2 stops s1 but not the marked s0.
TEST(ZoStateStack, PersistentUpdateChoosesWhichLowerStatesUpdate)
{
    struct Case {
        const char* name;
        std::vector<bool> marked; // bottom first
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"dialog over world map over nothing", {false, false}, {"s1", "s0"}},
        {"dialog over marked battle over a screen", {false, true, false}, {"s2", "s1"}},
        {"marked top stops unmarked states below", {false, false, true}, {"s2"}},
        {"marked lower states still update under a marked top", {true, false, true}, {"s2", "s0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stack stack;
        stack.rig.start(stack.make("s0", c.marked[0]));
        for (size_t i = 1; i < c.marked.size(); ++i)
            Zo::pushState(stack.make("s" + std::to_string(i), c.marked[i]));
        stack.rig.frameAt(1000);
        EXPECT_EQ(stack.updatedInOneFrame(), c.expected);
    }
}

// A lower state is drawn only if its persistentDraw is set, the top one regardless: screen and top
// both have false, yet only screen is missing. Drawing runs from the bottom up, the reverse of
// updating, and finishes the draw0 calls of the stack before the first draw1.
TEST(ZoStateStack, PersistentDrawChoosesWhichLowerStatesDraw)
{
    Stack stack;
    stack.rig.start(stack.make("screen", false, false));
    Zo::pushState(stack.make("shown", false, true));
    Zo::pushState(stack.make("top", false, false));
    stack.rig.frameAt(1000);
    stack.trace->clear();
    stack.rig.frameAfter(16);
    std::vector<std::string> draws;
    for (const std::string& line : *stack.trace)
        if (line.find(".draw") != std::string::npos)
            draws.push_back(line);
    EXPECT_EQ(draws, (std::vector<std::string>{"shown.draw0", "top.draw0", "shown.draw1", "top.draw1"}));
}

// Pushing pauses the old top before the new state is created, and popping resumes the state
// underneath. Both happen inside the call, before any frame runs, whereas disposal waits in
// destroyedStates() for the next frame.
TEST(ZoStateStack, PushAndPopPauseResumeAndQueueForDisposal)
{
    Stack stack;
    auto screen = stack.make("screen");
    stack.rig.start(screen);
    stack.rig.frameAt(1000);
    stack.trace->clear();

    auto first = stack.make("first");
    auto second = stack.make("second");
    EXPECT_EQ(Zo::pushState(first), first);
    Zo::pushState(second);
    EXPECT_TRUE(Zo::hasDialog());
    EXPECT_EQ(*stack.trace,
        (std::vector<std::string>{"screen.pause:first", "first.create", "first.pause:second", "second.create"}));
    stack.trace->clear();
    // The first call takes second off the stack and the other takes first, so the queue holds
    // second, then first.
    Zo::popState();
    Zo::popState();
    EXPECT_EQ(*stack.trace, (std::vector<std::string>{"first.resume:second", "screen.resume:first"}));
    EXPECT_EQ(Zo::destroyedStates().size(), 2u);
    stack.rig.frameAfter(16);
    // Both go at the end of the frame, the last queued first.
    EXPECT_EQ(stack.trace->end()[-2], "first.dispose");
    EXPECT_EQ(stack.trace->end()[-1], "second.dispose");
    EXPECT_TRUE(first->disposed);
    EXPECT_FALSE(Zo::hasDialog());

    // A state popped without disposal can come back.
    auto reusable = stack.make("reusable");
    Zo::pushState(reusable);
    // Passing true keeps the state out of the disposal queue, so the same object can be pushed
    // again even after a frame has run.
    Zo::popState(true);
    stack.rig.frameAfter(16);
    EXPECT_FALSE(reusable->disposed);
    Zo::pushState(reusable);
    EXPECT_EQ(Zo::state(), reusable);
}

// switchState() only notes the request, so the stack keeps its three states until a frame runs. A
// second request replaces the first, whose state is disposed without ever having been created on
// the stack.
TEST(ZoStateStack, SwitchIsDeferredAndOnlyTheLastRequestIsPushed)
{
    Stack stack;
    stack.rig.start(stack.make("a"));
    Zo::pushState(stack.make("b"));
    Zo::pushState(stack.make("c"));
    stack.rig.frameAt(1000);
    auto displaced = stack.make("displaced");
    auto chosen = stack.make("chosen");
    // Set 100 ahead while the next frame advances by only 16, so it cannot come due there; the
    // count of 0 afterwards shows that the switch dropped it.
    Zo::scheduleCallback(100, [] {});
    stack.trace->clear();
    Zo::switchState(displaced);
    Zo::switchState(chosen);
    EXPECT_EQ(Zo::states().size(), 3u);

    stack.rig.frameAfter(16);
    // The old screen is updated and drawn one last time; the displaced request never comes on.
    EXPECT_EQ(stack.trace->front(), "displaced.dispose");
    EXPECT_EQ(stack.trace->back(), "chosen.create");
    EXPECT_TRUE(displaced->disposed);
    ASSERT_EQ(Zo::states().size(), 1u);
    EXPECT_EQ(Zo::state(), chosen);
    EXPECT_EQ(Zo::scheduledCount(), 0u);
    // a, b and c have left the stack but are still queued after the frame that made the switch.
    // Their disposal opens the trace of the next frame.
    EXPECT_EQ(Zo::destroyedStates().size(), 3u);

    stack.trace->clear();
    stack.rig.frameAfter(16);
    EXPECT_EQ(std::vector<std::string>(stack.trace->begin(), stack.trace->begin() + 3),
        (std::vector<std::string>{"a.dispose", "b.dispose", "c.dispose"}));
}

TEST(ZoStateStack, EmptyStackAnswersAndDesignationSkipsDestroyedStates)
{
    ZoRig rig;
    // The inner catch reads the message and throws again, because EXPECT_THROW can check the type
    // only if the exception gets out of the block.
    EXPECT_THROW(
        {
            try {
                Zo::state();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "There are no states on the stack");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(Zo::getStateDesignationClass<zokr::ZoState>(), nullptr);

    Trace trace = std::make_shared<std::vector<std::string>>();
    auto world = std::make_shared<WorldState>("world", trace);
    rig.start(world);
    Zo::pushState(std::make_shared<ProbeState>("d1", trace));
    Zo::pushState(std::make_shared<ProbeState>("d2", trace));
    // The search takes the topmost state of the class asked for. d1 and d2 are no WorldState and
    // are passed over, but all three are a ZoState, so the next line gets d2.
    EXPECT_EQ(Zo::getStateDesignationClass<WorldState>(), world);
    EXPECT_EQ(std::dynamic_pointer_cast<ProbeState>(Zo::getStateDesignationClass<zokr::ZoState>())->name, "d2");
    // Nothing pops world, yet destroy() is enough to hide it from the search.
    world->destroy();
    EXPECT_EQ(Zo::getStateDesignationClass<WorldState>(), nullptr);
}

TEST(ZoStateStack, BackKeyAndSwipesGoToTheTopStateUnlessInputIsLocked)
{
    Stack stack;
    stack.rig.start(stack.make("screen"));
    auto dialog = std::make_shared<DialogWithBackKey>("dialog", stack.trace);
    Zo::pushState(dialog);
    auto button = std::make_shared<RecordingButton>(stack.trace);
    dialog->useButton(button);
    dialog->setHardwareBackKeyFunction([trace = stack.trace] { trace->push_back("function"); });
    stack.rig.frameAt(1000);
    stack.trace->clear();

    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    // A key other than back adds no second "dialog.back" to the list compared below.
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_MENU));
    Zo::handleEvent(plat::AppEvent::swipe(-1, 0));
    EXPECT_EQ(*stack.trace, (std::vector<std::string>{"dialog.back", "button.push", "function", "dialog.swipe:-1,0"}));

    stack.trace->clear();
    // An inaccessible button is skipped without ending the chain, so the function still runs.
    button->accessible = false;
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    EXPECT_EQ(*stack.trace, (std::vector<std::string>{"dialog.back", "function"}));

    stack.trace->clear();
    Zo::lockInput("loading");
    // The clock goes from 1000 to 20000 with the lock in place, so the lock must not run out in
    // that time. The frame writes to the trace itself, hence the second clearing.
    stack.rig.frameAt(20000);
    stack.trace->clear();
    Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    Zo::handleEvent(plat::AppEvent::swipe(0, 1));
    EXPECT_TRUE(stack.trace->empty());
    EXPECT_FALSE(stack.rig.runtime.exitRequested());
}

TEST(ZoStateStack, FactoryMakesRegisteredStatesAndLogsUnknownOnes)
{
    ZoRig rig;
    Trace trace = std::make_shared<std::vector<std::string>>();
    zokr::ZoStateFactory::registerState(
        "TitleGameState", [trace] { return std::make_shared<ProbeState>("title", trace); });
    EXPECT_TRUE(zokr::ZoStateFactory::isRegistered("TitleGameState"));
    auto title = std::dynamic_pointer_cast<ProbeState>(zokr::ZoStateFactory::create("TitleGameState"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->name, "title");
    // The maker runs again on each call, so two calls give two objects.
    EXPECT_NE(zokr::ZoStateFactory::create("TitleGameState"), title);

    // An unknown name gives null and a log line, not an exception. This needs the name to be
    // unregistered at this point.
    EXPECT_EQ(zokr::ZoStateFactory::create("WorldGameState"), nullptr);
    EXPECT_TRUE(rig.logged("no state class \"WorldGameState\" is registered"));
}

// The argument must have the very type the maker was registered for. Nothing is converted, so the
// string "3" never reaches the maker for int, and talks still holds a single 3 after both
// refusals.
TEST(ZoStateStack, FactoryHandsTheArgumentToAMakerOfItsTypeAndMakesNothingForAnother)
{
    ZoRig rig;
    Trace trace = std::make_shared<std::vector<std::string>>();
    std::vector<int> talks;
    zokr::ZoStateFactory::registerStateTaking<int>("TalkEventState", [&](const int& talkId) {
        talks.push_back(talkId);
        return std::make_shared<ProbeState>("talk", trace);
    });
    zokr::ZoStateFactory::registerState("WorldGameState", [trace] { return std::make_shared<ProbeState>("world", trace); });

    EXPECT_TRUE(zokr::ZoStateFactory::create("TalkEventState", 3));
    EXPECT_EQ(talks, std::vector<int>{3});
    EXPECT_EQ(zokr::ZoStateFactory::create("TalkEventState", std::string("3")), nullptr);
    EXPECT_TRUE(rig.logged("\"TalkEventState\" was asked for with an argument of type"));
    EXPECT_EQ(zokr::ZoStateFactory::create("TalkEventState"), nullptr);
    EXPECT_TRUE(rig.logged("\"TalkEventState\" was asked for with no argument"));
    EXPECT_EQ(talks, std::vector<int>{3});
    // A maker without an argument makes its state whatever it is asked with.
    EXPECT_TRUE(zokr::ZoStateFactory::create("WorldGameState", 3));
}

// An opener gives null from create() even when it worked, so the caller cannot read failure from
// the pointer; the log is what tells the two apart.
TEST(ZoStateStack, AClassThatOpensItselfRunsItsOpenerWithoutALogAndAMakerThatMakesNothingIsLogged)
{
    ZoRig rig;
    std::vector<int> opened;
    zokr::ZoStateFactory::registerOpenerTaking<int>("MetalShopDialog", [&](const int& kind) { opened.push_back(kind); });
    zokr::ZoStateFactory::registerStateTaking<int>("LessMoneyDialog", [](const int&) { return std::shared_ptr<ProbeState>(); });

    EXPECT_EQ(zokr::ZoStateFactory::create("MetalShopDialog", 3), nullptr);
    EXPECT_EQ(opened, std::vector<int>{3});
    // Has to stand before the next call, which does leave a log line.
    EXPECT_FALSE(rig.logged("ZoStateFactory")) << "an opener that opens later is no fault";
    EXPECT_EQ(zokr::ZoStateFactory::create("MetalShopDialog", std::string("3")), nullptr);
    EXPECT_TRUE(rig.logged("\"MetalShopDialog\" was asked for with an argument of type"));
    EXPECT_EQ(opened, std::vector<int>{3});

    EXPECT_EQ(zokr::ZoStateFactory::create("LessMoneyDialog", 1), nullptr);
    EXPECT_TRUE(rig.logged("the maker of \"LessMoneyDialog\" made no state"));
    // A later maker under the opener's name is a maker again.
    zokr::ZoStateFactory::registerStateTaking<int>("MetalShopDialog", [](const int&) { return std::shared_ptr<ProbeState>(); });
    EXPECT_EQ(zokr::ZoStateFactory::create("MetalShopDialog", 1), nullptr);
    EXPECT_TRUE(rig.logged("the maker of \"MetalShopDialog\" made no state"));
}

TEST(ZoStateStack, AGuardRunsItsCallbackOnlyWhileTheStateLivesAndIsNotDisposed)
{
    ZoRig rig;
    // Made in the constructor, as a screen makes its load callbacks.
    struct Screen : zokr::ZoState {
        // guard() is called while the screen is still under construction, when a link through
        // enable_shared_from_this would not exist yet.
        explicit Screen(std::vector<int>& seen) { answer = guard([&seen](int value) { seen.push_back(value); }); }
        std::function<void(int)> answer;
    };
    std::vector<int> seen;
    auto disposed = std::make_shared<Screen>(seen);
    std::function<void(int)> afterDispose = disposed->answer;
    afterDispose(1);
    disposed->dispose();
    afterDispose(2);

    auto gone = std::make_shared<Screen>(seen);
    std::function<void(int)> afterDestruction = gone->answer;
    afterDestruction(3);
    // Drops the only pointer to the screen. If the copied function kept the screen alive, 4 would
    // be recorded as well.
    gone.reset();
    afterDestruction(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}
