#pragma once
// System services: the data folders, opening an address in the browser, the clipboard, ending
// the game.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform::Application {

// The persistent data folder and the data folder are one folder: the one set here (from
// --data-dir), else $XDG_DATA_HOME/dressup, else ~/.local/share/dressup. Created on first use.
void SetDataDir(const std::filesystem::path& folder);
const std::filesystem::path& persistentDataPath();
const std::filesystem::path& dataPath();

// Opens an http:// or https:// address in the browser: xdg-open with the address as its one
// argument, no shell. Anything else is refused and logged. False when refused or not started.
bool OpenURL(const std::string& url);
// Replaces the launch (tests and headless runs record instead, a window may ask first);
// nullptr restores it. The hook sees only addresses that passed the check.
void SetOpenURLHandler(std::function<bool(const std::string&)> handler);
// The launch itself, the same check included, whatever hook is set: for a hook that decides
// to open the address after all.
bool LaunchURL(const std::string& url);
// Every address opened successfully since the last ClearOpenedURLs().
const std::vector<std::string>& OpenedURLs();
void ClearOpenedURLs();
// The check OpenURL applies, for callers that want to know beforehand.
bool IsOpenableURL(const std::string& url);

// Puts text on the desktop's clipboard; needs the window's video system. False when refused.
bool SetClipboardText(const std::string& text);

void Quit();
// A quit asked for by the game or by a termination signal.
bool QuitRequested();
// Forgets the game's own request; a signal's stays.
void ClearQuit();

// From now on SIGTERM and SIGINT (Ctrl+C) ask the game to quit as its own quit would, so the
// run ends in order within a frame; a second one ends the process at once. SDL must be told to
// leave these signals alone before it starts (SDL_HINT_NO_SIGNAL_HANDLERS).
void CatchTerminationSignals();
// The signal that asked to quit (SIGTERM, SIGINT), 0 while none came.
int TerminationSignal();
// "SIGTERM", "SIGINT" or "signal N".
std::string SignalName(int signal);

}  // namespace platform::Application
