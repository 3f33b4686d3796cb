#pragma once

namespace sandbox::app {

// Exit statuses of `play` and `window`; the README's table says the same.
inline constexpr int kPlayed = 0;
inline constexpr int kScriptFailed = 1;
// Options that cannot be used, --out that is not a usable folder among them.
inline constexpr int kBadOptions = 2;
inline constexpr int kPluginFailed = 3;
// `window` only: no window could be opened.
inline constexpr int kNoWindow = 4;
// A screenshot, timeline or summary the script asked for could not be written (the console says why).
inline constexpr int kOutputFailed = 5;
// The plug-in did what would have closed the game under the real host, such as an operation on an empty
// game-object wrapper; the run stops at that event.
inline constexpr int kGameClosed = 6;

}  // namespace sandbox::app
