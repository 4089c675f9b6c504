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
bool QuitRequested();
void ClearQuit();

}  // namespace platform::Application
