/*
 * Checks the simulated host by itself, through the wrappers that plug-in code would hold. Tests
 * change the world on the host (players, games, ratings, stat events) and look at it through
 * wrappers made from addresses, so the outcome of a call depends on what the host still has at
 * that address. Calls that would bring down the real host are recorded, and the tests compare the
 * record with the expected text. Callbacks run only when a test drives them with a tick, a stat
 * ticker or a rating report, which makes their order and number checkable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "host/wrappers/game_wrapper.h"
#include "sandbox/game/host.h"
#include "sandbox/game/crash_record.h"
#include "sandbox/sdk/unique_id_wrapper.h"
#include "support/host_crash_check.h"

namespace {

using sandbox::Host;
using sandbox::PlayerRole;
using sandbox::UidOf;

class SandboxWorld : public ::testing::Test {
protected:
    SandboxWorld() : host_(sandbox::HostOptions{}), game_(host_.MakeGameWrapper(host_.NewOwner())) {}

    // Must stay declared before game_: members are built in declaration order and the initializer
    // of game_ calls host_. Destruction runs the other way round, so the wrapper goes before its
    // host.
    Host host_;
    std::shared_ptr<GameWrapper> game_;
};

// The real host reads game memory at a wrapper's address, so every operation other than the
// emptiness tests is a crash on an empty wrapper and a read of freed or foreign memory on any address
// whose object is gone or of another kind. The sandbox records it, naming the class the caller holds.
TEST_F(SandboxWorld, CallsOnEmptyOrDanglingWrappersAreCrashes) {
    // The bad addresses differ in kind: a player who was removed, a game that was left, and a
    // stack variable that never was a host object. The loop below adds zero, the empty wrapper.
    const std::uintptr_t leftPlayer = host_.AddPlayer("Gone", 1, 42);
    host_.RemovePlayer(leftPlayer);
    host_.JoinGame(13);
    const std::uintptr_t oldGame = host_.CurrentGame();
    host_.LeaveGame();
    int onStack = 0;
    const std::uintptr_t unknown = reinterpret_cast<std::uintptr_t>(&onStack);
    // Names a player who is still there, so in the GetPlayerMMR row the wrapper's address is the
    // only thing wrong.
    const UniqueIDWrapper id = sandbox::MakeUniqueId(host_.PlayerUid(PlayerRole::Self));

    struct Call {
        const char* operation;
        const char* held;       // the class the caller holds
        const char* declaring;  // the class that declares the operation
        std::function<void(std::uintptr_t)> run;
    };
    // The two class names differ where an operation is inherited. GetTeamNum on address zero is
    // reported as "on an empty PriWrapper", but on a stale address as "on
    // PlayerReplicationInfoWrapper 0x...". A new row needs both names right, as each is used for
    // some of the addresses.
    const std::vector<Call> calls = {
        {"GetTeamNum", "PriWrapper", "PlayerReplicationInfoWrapper", [](auto a) { PriWrapper(a).GetTeamNum(); }},
        {"GetUniqueIdWrapper", "PriWrapper", "PlayerReplicationInfoWrapper",
         [](auto a) { PriWrapper(a).GetUniqueIdWrapper(); }},
        {"GetPRI", "PlayerControllerWrapper", "PlayerControllerWrapper",
         [](auto a) { PlayerControllerWrapper(a).GetPRI(); }},
        {"GetPlaylist", "ServerWrapper", "GameEventWrapper", [](auto a) { ServerWrapper(a).GetPlaylist(); }},
        {"GetPlaylistId", "GameSettingPlaylistWrapper", "GameSettingPlaylistWrapper",
         [](auto a) { GameSettingPlaylistWrapper(a).GetPlaylistId(); }},
        {"GetEventName", "StatEventWrapper", "StatEventWrapper", [](auto a) { StatEventWrapper(a).GetEventName(); }},
        {"GetPlayerMMR", "MMRWrapper", "MMRWrapper", [&id](auto a) { MMRWrapper(a).GetPlayerMMR(id, 11); }},
        {"RegisterMMRNotifier", "MMRWrapper", "MMRWrapper",
         [](auto a) { EXPECT_EQ(MMRWrapper(a).RegisterMMRNotifier([](UniqueIDWrapper) {}), nullptr); }},
        {"getStringValue", "CVarWrapper", "CVarWrapper", [](auto a) { CVarWrapper(a, typeid(void)).getStringValue(); }},
        {"setValue", "CVarWrapper", "CVarWrapper", [](auto a) { CVarWrapper(a, typeid(void)).setValue(3); }},
        {"bindTo", "CVarWrapper", "CVarWrapper",
         [](auto a) { CVarWrapper(a, typeid(void)).bindTo(std::make_shared<bool>(true)); }},
        // A copy, and a wrapper emptied by assignment, are still of the class the caller holds.
        {"GetTeamNum", "PriWrapper", "PlayerReplicationInfoWrapper",
         [](auto a) {
             const PriWrapper empty(a);
             PriWrapper copy(empty);
             copy.GetTeamNum();
         }},
        {"GetEventName", "StatEventWrapper", "StatEventWrapper",
         [this](auto a) {
             // Starts out naming a live stat event, so a report can only come from the address
             // assigned on the next line.
             StatEventWrapper event(host_.StatEvent("Win"));
             event = StatEventWrapper(a);
             event.GetEventName();
         }},
    };
    // Each of the 13 rows runs at four addresses, which makes 52 calls. The record is checked
    // after every call, so a report can't be mistaken for that of the next one.
    for (const Call& call : calls) {
        for (const std::uintptr_t address : {std::uintptr_t{0}, unknown, leftPlayer, oldGame}) {
            SCOPED_TRACE(::testing::Message() << call.operation << " at " << address);
            call.run(address);
            veltrace::test::ExpectHostCrash(
                address == 0
                    ? fmt::format("{} on an empty {}: the real host would crash here", call.operation, call.held)
                    : fmt::format("{} on {} {:#x}, where no live object of its kind is: the real host would "
                                  "read freed or foreign memory here",
                                  call.operation, call.declaring, address));
        }
    }

    // Making, testing, copying and ending an empty wrapper reads nothing.
    PriWrapper empty(0);
    PriWrapper copy(empty);
    copy = empty;
    EXPECT_TRUE(copy.IsNull());
    EXPECT_FALSE(ServerWrapper(0));
    EXPECT_TRUE(GameSettingPlaylistWrapper(0).IsNull());
    EXPECT_FALSE(CVarWrapper(0, typeid(void)));
    // Nothing may be left over from the loop or added by the harmless operations above.
    EXPECT_EQ(sandbox::RecordedCrash(), std::nullopt);
}

// The host would keep an empty function and fail calling it on its own thread.
TEST_F(SandboxWorld, EmptyFunctionsHandedToTheHostAreCrashes) {
    // The braces make an empty std::function. The report has to come at the moment of handing it
    // over, while the faulty caller can still be told, and not at the later call.
    game_->Execute({});
    veltrace::test::ExpectHostCrash(
        "Execute with an empty function: the real host would call it at its next tick and crash");
    game_->HookEventWithCallerPost<ServerWrapper>(Host::kStatTickerFunction, {});
    veltrace::test::ExpectHostCrash(
        "HookEventWithCallerPost with an empty function: the real host would call it "
        "after the function's next run and crash");
    // Registration must be refused as well as reported, so there is no token to hold.
    EXPECT_EQ(game_->GetMMRWrapper().RegisterMMRNotifier({}), nullptr);
    veltrace::test::ExpectHostCrash(
        "RegisterMMRNotifier with an empty function: the real host would call it at the "
        "next rating report and crash");
    CVarWrapper cvar = host_.MakeCVarManager(host_.NewOwner())->registerCvar("cells", "1");
    // A null shared pointer: the variable itself is live here, and only the cell to write through
    // is missing.
    cvar.bindTo(std::shared_ptr<float>());
    veltrace::test::ExpectHostCrash(
        "bindTo with an empty cell: the real host would crash writing the value through it");
    // Runs whatever is queued. Had the host kept the empty function from Execute, calling it here
    // would throw std::bad_function_call.
    host_.Tick();
}

// The plug-in's own handles (game wrapper, console manager) are the host's to hand out and keep: one
// that names no live seat, as after its plug-in's unload, answers nothing.
TEST_F(SandboxWorld, HandlesOfNoLiveSeatAnswerNothing) {
    int onStack = 0;
    // Zero and a non-zero address that belongs to no host must be treated alike, so a mere null
    // test in the wrappers would not be enough.
    for (const std::uintptr_t address : {std::uintptr_t{0}, reinterpret_cast<std::uintptr_t>(&onStack)}) {
        GameWrapper game(address, 1, typeid(void));
        EXPECT_FALSE(game.GetPlayerController());
        EXPECT_FALSE(game.GetCurrentGameState());
        EXPECT_FALSE(game.IsInOnlineGame());
        EXPECT_EQ(game.GetDataFolder(), std::filesystem::path());
        // The answer is an empty wrapper, so code that goes on to test it sees a missing object.
        EXPECT_EQ(game.GetMMRWrapper().memory_address, 0u);
        // FAIL reports only if the body runs, which the tick at the end of the test would bring
        // about if some host had taken the function.
        game.Execute([](GameWrapper*) { FAIL() << "ran a function queued on no host"; });
        CVarManagerWrapper console(address, typeid(void));
        EXPECT_FALSE(console.registerCvar("x", "1"));
        EXPECT_FALSE(console.getCvar("x"));
        // There is no result to check; the call only has to return.
        console.log("nowhere");
    }
    // The settings are the game's, whichever wrapper asks.
    EXPECT_EQ(SettingsWrapper().GetVideoSettings().Resolution, "1920x1080");
    host_.Tick();
}

TEST_F(SandboxWorld, LocalPlayerTeamsAndIdentity) {
    PlayerControllerWrapper controller = game_->GetPlayerController();
    ASSERT_TRUE(controller);
    PriWrapper self = controller.GetPRI();
    EXPECT_EQ(self.memory_address, host_.PlayerPri(PlayerRole::Self));
    EXPECT_EQ(UidOf(self.GetUniqueIdWrapper()), host_.PlayerUid(PlayerRole::Self));
    // Teams are compared with the local player's own instead of fixed numbers, so the test doesn't
    // depend on which team that player is on.
    EXPECT_EQ(PriWrapper(host_.PlayerPri(PlayerRole::Mate)).GetTeamNum(), self.GetTeamNum());
    EXPECT_NE(PriWrapper(host_.PlayerPri(PlayerRole::Opponent)).GetTeamNum(), self.GetTeamNum());
    EXPECT_NE(host_.PlayerUid(PlayerRole::Mate), host_.PlayerUid(PlayerRole::Self));

    // The PRI and the controller come and go independently. The steps pass through a controller
    // without PRI, no controller, a controller still without PRI, and finally both, so a restore
    // that brought back too much would show.
    host_.RemoveLocalPri();
    EXPECT_TRUE(game_->GetPlayerController());
    EXPECT_FALSE(game_->GetPlayerController().GetPRI());
    host_.RemoveLocalController();
    EXPECT_FALSE(game_->GetPlayerController());
    host_.RestoreLocalController();
    EXPECT_FALSE(game_->GetPlayerController().GetPRI()) << "restoring the controller brings back no removed PRI";
    host_.RestoreLocalPri();
    EXPECT_EQ(game_->GetPlayerController().GetPRI().memory_address, host_.PlayerPri(PlayerRole::Self));
}

TEST_F(SandboxWorld, GamesPlaylistsAndRatings) {
    EXPECT_FALSE(game_->GetCurrentGameState());
    host_.JoinGame(13, true);
    ServerWrapper server = game_->GetCurrentGameState();
    ASSERT_TRUE(server);
    EXPECT_EQ(server.GetPlaylist().GetPlaylistId(), 13);
    EXPECT_TRUE(game_->IsInOnlineGame());

    // Joins a second game without leaving the first, so server still holds the first game's
    // address. No playlist is given, which later shows up as a live game whose playlist wrapper is
    // empty.
    host_.JoinGame(std::nullopt, false);
    EXPECT_FALSE(server.GetPlaylist()) << "the previous game's wrapper went stale";
    // The stale call above answered with an empty playlist and also left a record, which has to be
    // checked here before other calls are made.
    veltrace::test::ExpectHostCrash(
        fmt::format("GetPlaylist on GameEventWrapper {:#x}, where no live object of its "
                    "kind is: the real host would read freed or foreign memory here",
                    server.memory_address));
    EXPECT_FALSE(game_->GetCurrentGameState().GetPlaylist());
    EXPECT_FALSE(game_->IsInOnlineGame());

    const UniqueIDWrapper uid = sandbox::MakeUniqueId(host_.PlayerUid(PlayerRole::Self));
    host_.SetRating(UidOf(uid), 13, 1012.5f);
    EXPECT_EQ(game_->GetMMRWrapper().GetPlayerMMR(uid, 13), 1012.5f);
    // Ratings are kept per playlist: 1012.5 was set for 13 only, so 11 reads as 0 and does not
    // borrow the other value.
    EXPECT_EQ(game_->GetMMRWrapper().GetPlayerMMR(uid, 11), 0.0f);
}

TEST_F(SandboxWorld, StatTickerHandsHooksTheParameterBlock) {
    host_.JoinGame(11);
    std::vector<std::uint64_t> words;
    std::uintptr_t caller = 0;
    std::string name;
    game_->HookEventWithCallerPost<ServerWrapper>(
        Host::kStatTickerFunction, [&](ServerWrapper server, void* params, const std::string& eventName) {
            const auto* block = static_cast<const std::uint64_t*>(params);
            // Copies the words out during the call, so the checks below don't depend on how long
            // the host keeps the block.
            words.assign(block, block + Host::kStatTickerWords);
            caller = server.memory_address;
            name = eventName;
        });
    // Hooks a different function name; its FAIL would show a host that runs hooks without matching
    // the name.
    game_->HookEventWithCallerPost<ServerWrapper>("Function Other.Thing",
                                                  [](ServerWrapper, void*, const std::string&) { FAIL(); });

    host_.FireStatTicker(host_.PlayerPri(PlayerRole::Mate), "Goal");

    // Has to be an ASSERT, since the lines below index up to words[7].
    ASSERT_EQ(words.size(), 8u);
    // Word 0 carries the address of the player's PRI and word 2 that of the stat event. The
    // remaining words must be zero.
    EXPECT_EQ(words[0], host_.PlayerPri(PlayerRole::Mate));
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(StatEventWrapper(words[2]).GetEventName(), "Goal");
    // The OR of the five words is zero only if each of them is zero, so one check covers them all.
    EXPECT_EQ(words[3] | words[4] | words[5] | words[6] | words[7], 0u);
    EXPECT_EQ(caller, host_.CurrentGame());
    EXPECT_EQ(name, Host::kStatTickerFunction);
}

TEST_F(SandboxWorld, ExecuteRunsAtTheNextTickNeverInsideTheCaller) {
    std::vector<std::string> order;
    GameWrapper* handedOver = nullptr;
    game_->Execute([&](GameWrapper* wrapper) {
        handedOver = wrapper;
        order.push_back("first");
        // Queued while a tick is running the queue. It has to wait for the following tick, so a
        // function that queues itself again can't keep one tick going forever.
        wrapper->Execute([&](GameWrapper*) { order.push_back("queued by first"); });
    });
    // Execute returned without running anything, even though the test is on the same thread as the
    // tick.
    EXPECT_TRUE(order.empty());
    host_.Tick();
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    ASSERT_NE(handedOver, nullptr);
    host_.Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "queued by first"}));
    // A third tick adds nothing: a queued function runs once and is then gone.
    host_.Tick();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(SandboxWorld, DestroyedNotifierTokenIsNeverCalledAgain) {
    int firstCalls = 0;
    int secondCalls = 0;
    auto first = game_->GetMMRWrapper().RegisterMMRNotifier([&](UniqueIDWrapper) { ++firstCalls; });
    // Declared before the notifier that resets it, because that lambda captures it by reference
    // while it is still empty.
    std::unique_ptr<MMRNotifierToken> second;
    // The first notifier drops the second while a report is being delivered.
    auto dropper = game_->GetMMRWrapper().RegisterMMRNotifier([&](UniqueIDWrapper) { second.reset(); });
    // Registered last, so the dropper's turn comes first in the report. The zero below then means
    // the host noticed the removal in the middle of its delivery and did not go on with a list
    // taken beforehand.
    second = game_->GetMMRWrapper().RegisterMMRNotifier([&](UniqueIDWrapper) { ++secondCalls; });

    host_.ReportRating(7);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    first.reset();
    // The dropper runs again with second already empty, where reset does nothing; first has lost
    // its token and stays at one call.
    host_.ReportRating(7);
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(SandboxWorld, RevokedOwnerGetsNoHooksQueuedFunctionsOrNotifiers) {
    // An owner apart from the fixture's, so the revoke can be seen to hit one owner and spare the
    // other.
    const auto owner = host_.NewOwner();
    auto other = host_.MakeGameWrapper(owner);
    int calls = 0;
    other->HookEventWithCallerPost<ServerWrapper>(Host::kStatTickerFunction,
                                                  [&](ServerWrapper, void*, const std::string&) { ++calls; });
    other->Execute([&](GameWrapper*) { ++calls; });
    auto token = other->GetMMRWrapper().RegisterMMRNotifier([&](UniqueIDWrapper) { ++calls; });
    int kept = 0;
    game_->Execute([&](GameWrapper*) { ++kept; });

    // All three kinds of callback are still pending here, and the next three calls would set off
    // one each. A count above zero means that one kind outlived its owner.
    host_.RevokeOwner(owner);
    host_.FireStatTicker(0, "Win");
    host_.ReportRating(1);
    host_.Tick();
    // The token is ended after its registration has already gone with the owner, which must be
    // harmless.
    token.reset();
    EXPECT_EQ(calls, 0);
    // The function queued by the fixture's own wrapper still ran, so the revoke did not simply
    // empty the queue.
    EXPECT_EQ(kept, 1);
}

// The host library owns what a wrapper names: copying, assigning and destroying a plug-in's copies
// never takes the host's object with them.
TEST_F(SandboxWorld, WrapperCopiesAndAssignmentsLeaveTheHostsObjectsWorking) {
    host_.JoinGame(13);
    auto console = host_.MakeCVarManager(1);
    {
        // The copies live in a block of their own, so they are all destroyed before the host's
        // objects are used again below.
        GameWrapper gameCopy(*game_);
        CVarManagerWrapper consoleCopy(*console);
        CVarWrapper scale = consoleCopy.registerCvar("MMRStatScale", "17.5");
        CVarWrapper other = consoleCopy.registerCvar("other", "1");
        // From here on other names MMRStatScale, so the 20 set on the next line lands there and
        // not in the variable called "other". The lookup by name after the block confirms it.
        other = scale;
        other.setValue(20.0f);
        UniqueIDWrapper id = gameCopy.GetPlayerController().GetPRI().GetUniqueIdWrapper();
        UniqueIDWrapper empty;
        empty = id;
        ServerWrapper server = gameCopy.GetCurrentGameState();
        ServerWrapper assigned(0);
        assigned = server;
        EXPECT_EQ(assigned.memory_address, host_.CurrentGame());
        EXPECT_EQ(UidOf(empty), host_.PlayerUid(PlayerRole::Self));
    }
    EXPECT_EQ(console->getCvar("MMRStatScale").getFloatValue(), 20.0f);
    EXPECT_EQ(UidOf(game_->GetPlayerController().GetPRI().GetUniqueIdWrapper()), host_.PlayerUid(PlayerRole::Self));
    EXPECT_EQ(game_->GetCurrentGameState().GetPlaylist().GetPlaylistId(), 13);
    int calls = 0;
    // The temporary wrapper is gone before the tick, so the function must be handed one that still
    // works. A total of 1 means one call that saw the online game; 100 would mean a wrapper that
    // saw none, and 2 a second call.
    GameWrapper(*game_).Execute([&](GameWrapper* handed) { calls += handed->IsInOnlineGame() ? 1 : 100; });
    host_.Tick();
    EXPECT_EQ(calls, 1);
}

// A token names its own registration, whichever host made it, and outliving the host is harmless.
TEST_F(SandboxWorld, NotifierTokensNameTheirOwnHostsRegistration) {
    int ours = 0;
    int theirs = 0;
    auto token = game_->GetMMRWrapper().RegisterMMRNotifier([&](UniqueIDWrapper) { ++ours; });
    std::unique_ptr<MMRNotifierToken> orphan;
    {
        Host other(sandbox::HostOptions{});
        auto otherGame = other.MakeGameWrapper(other.NewOwner());
        auto otherToken = otherGame->GetMMRWrapper().RegisterMMRNotifier([&](UniqueIDWrapper) { ++theirs; });
        orphan = otherGame->GetMMRWrapper().RegisterMMRNotifier([&](UniqueIDWrapper) { ++theirs; });
        // Ends one of the two registrations on the other host. The orphan must still be called
        // there and the fixture's notifier here, which gives one call on each side.
        otherToken.reset();
        host_.ReportRating(7);
        other.ReportRating(7);
    }
    // Its host ended with the block above, so ending the token now must not reach for that host.
    orphan.reset();
    EXPECT_EQ(ours, 1);
    EXPECT_EQ(theirs, 1);
}

TEST_F(SandboxWorld, ExceptionFromPluginCodeBecomesOneConsoleLine) {
    // The exception must stop inside the tick: one that got out of Tick would fail the test. Its
    // what() text becomes the end of the logged line.
    game_->Execute([](GameWrapper*) { throw std::runtime_error("boom"); });
    host_.Tick();
    EXPECT_EQ(host_.ConsoleLines(), std::vector<std::string>{"[sandbox] A plug-in's queued function failed: boom"});
}

}  // namespace
