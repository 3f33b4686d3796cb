#include "sandbox/window/command.h"

#include <functional>
#include <optional>
#include <ostream>
#include <variant>

#include "sandbox/script/file.h"
#include "sandbox/stage/program_output.h"
#include "sandbox/stage/stage.h"
#include "sandbox/play/command.h"
#include "sandbox/window/console_line.h"
#include "sandbox/window/game_thread.h"
#include "sandbox/window/key_hint.h"
#include "sandbox/window/render_loop.h"
#include "sandbox/window/frames.h"
#include "sandbox/frames/window_gl.h"
#include "sandbox/frames/window_gui_backends.h"
#include "sandbox/game/crash_record.h"
#include "sandbox/game/gui_context_scope.h"

namespace sandbox::app {

namespace {

// The script's events, or the message saying why there are none.
std::variant<GameScript, std::string> ReadScript(const WindowOptions& options) {
    GameScript script;
    script.exitWhenDone = options.exitAfterScript;
    script.file = options.script.string();
    if (options.script.empty()) {
        return script;
    }
    const ScriptFileText text = ReadScriptFile(options.script);
    if (!text.text) {
        return text.error;
    }
    ParsedScript parsed = ParseScript(*text.text, options.script.string());
    if (const auto* error = std::get_if<ScriptError>(&parsed)) {
        return error->Describe();
    }
    script.events = std::get<std::vector<ScriptEvent>>(std::move(parsed));
    if (auto error = RefuseVirtualTimeEvents(script.events, options.script.string(), kPlayOnly)) {
        return error->Describe();
    }
    script.present = true;
    return script;
}

// Hooks the window's pieces into the host's frames for as long as they live.
class HostHooks {
public:
    HostHooks(Host& host, frames::WindowGuiBackends& backends, WindowConsoleLine& console, const PluginSlot& plugin,
              bool watching)
        : host_(host) {
        // The host's Dear ImGui is its own copy; ours must be pointed at the same context.
        host_.SetFrameBoundary([&backends](ImGuiContext* context) {
            GuiContextScope current(context);
            backends.NewPlatformFrame();
        });
        host_.SetHostWindows([&console, &host, &plugin, watching](ImGuiContext* context) {
            GuiContextScope current(context);
            console.Draw();
            DrawKeyHint(host, plugin, watching);
        });
    }
    ~HostHooks() {
        host_.SetHostWindows({});
        host_.SetFrameBoundary({});
    }
    HostHooks(const HostHooks&) = delete;
    HostHooks& operator=(const HostHooks&) = delete;

private:
    Host& host_;
};

}  // namespace

int RunWindow(const WindowOptions& options, std::ostream& shown, std::ostream& err) {
    auto read = ReadScript(options);
    if (const auto* message = std::get_if<std::string>(&read)) {
        err << *message << '\n';
        return kScriptFailed;
    }
    // Declared before the stage, so a folder refused with the run goes after the stage has let go of it.
    MadeFolders made;
    if (const auto problem = PrepareStageFolders(options, made)) {
        err << "veltrace-sandbox window: " << *problem << '\n';
        return kBadOptions;
    }
    ProgramOutput out(shown, options.logFile);
    Stage stage(StageSetUp{static_cast<const StageOptions&>(options), false, true}, out);
    Host& host = stage.host();

    std::optional<frames::WindowGl> window;
    try {
        window.emplace("Veltrace sandbox", options.width, options.height);
    } catch (const std::exception& error) {
        err << "veltrace-sandbox window: " << error.what() << '\n';
        return kNoWindow;
    }
    // While watching, a library that does not load yet may be mid-build; a later one will.
    if (!stage.LoadPlugin(err) && !options.watch) {
        return kPluginFailed;
    }
    made.Keep(out);
    if (const auto tooLarge = window->DoesNotFit()) {
        host.Note(*tooLarge);
    }
    frames::WindowGuiBackends backends(host, *window);
    RenderRequests requests;
    WindowFrames frames(host, requests, *window, backends, options.outFolder, options.wholeWindowScreenshots);
    HandOffQueue<GameCommand> commands;
    WindowConsoleLine console(host, [&commands](std::vector<ScriptEvent> events) {
        commands.Push(GameCommand{std::nullopt, std::move(events)});
    });
    HostHooks hooks(host, backends, console, stage.plugin(), options.watch);
    std::optional<LibraryWatch> watch;
    if (options.watch) {
        watch.emplace(options.plugin);
    }
    WindowGameThread game(host, frames, commands, out, options.outFolder, std::get<GameScript>(std::move(read)),
                          stage.plugin(), std::move(watch));
    // However the loop ends, a game thread waiting for a frame is let go before it is joined.
    struct StopGame {
        RenderRequests& requests;
        WindowGameThread& game;
        ~StopGame() {
            requests.Close();
            game.Stop();
        }
    } stopGame{requests, game};
    game.Start();
    // A crash on either thread closes the window, as it would close the game.
    const auto gameOver = [&game] { return game.Finished() || RecordedCrash().has_value(); };
    RenderLoopParts parts{host, *window, backends, requests, commands, console, stage.plugin(), gameOver};
    const std::string ended = RunRenderLoop(parts);
    requests.Close();
    game.Stop();
    // However the window ended, the run ends with its tallies, drawn here on the render thread now that
    // the game thread is done; after a crash no frame is drawn, as the game is gone.
    const auto crash = game.GameClosedBy();
    if (!game.EndPrinted()) {
        requests.ServeOnCaller(crash ? std::function<void()>{} : [&parts] { DrawFrame(parts); });
        game.PrintRunEnd(crash ? "the game would have closed" : ended);
    }
    if (crash) {
        err << "veltrace-sandbox window: the game would have closed here under the real host: " << *crash << '\n';
        return kGameClosed;
    }
    if (const auto& failure = game.ScriptFailure()) {
        err << failure->Describe() << '\n';
        return kScriptFailed;
    }
    return ReportFailedOutputs(game.FailedOutputs(), err) ? kOutputFailed : kPlayed;
}

}  // namespace sandbox::app
