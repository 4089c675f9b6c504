#pragma once
// What the desktop host does itself for the final screen's picture: saving it among the user's
// pictures, putting it (or a text) on the clipboard, and making it the wallpaper. Only windowed
// runs get these; headless runs and the recording host just record the calls.
#include <filesystem>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "host/desktop_tools.hpp"

namespace host {

struct DesktopSettings {
    std::filesystem::path home;               // the user's home folder
    std::filesystem::path configHome;         // where user-dirs.dirs lives ($XDG_CONFIG_HOME, ~/.config)
    std::filesystem::path dataDir;            // the game's data folder: the wallpaper files go there
    std::string searchPath;                   // where the optional programs are looked for ($PATH)
    bool wayland = false;                     // a Wayland session: wl-copy before xclip
    std::string gameName = "Fairy Dress-Up";  // the pictures subfolder and the notifications' sender
    std::string shareLink;                    // shared when "Share" comes without a text
    std::function<bool(const std::string&)> setClipboardText;  // the window's clipboard

    // The running user's folders and $PATH, the game's data folder and the window's clipboard.
    static DesktopSettings FromEnvironment(std::filesystem::path dataDir, std::string shareLink);
};

class DesktopActions {
public:
    explicit DesktopActions(DesktopSettings settings);
    ~DesktopActions();  // waits for a wallpaper still being set
    DesktopActions(const DesktopActions&) = delete;
    DesktopActions& operator=(const DesktopActions&) = delete;

    // Does op when it is one of the desktop's operations and says whether it was. Throws
    // HostError when the operation could not do its work (nothing already saved is touched).
    bool Perform(const std::string& op, const std::vector<std::string>& args);
    // False for an operation that can never work here (the wallpaper, from a web page).
    static bool Offers(const std::string& op);

    // Copies the picture into the pictures folder under a name no file has yet.
    std::filesystem::path SaveToGallery(const std::string& picture);
    void SharePhoto(const std::string& picture);
    void Share(const std::string& text);
    // Writes the wallpaper file and has the desktop show it; whether it did is known later
    // (Poll): logged, noted on screen and notified.
    std::filesystem::path Wallpaper(const std::string& picture);
    // Once a frame: ended programs collected, a wallpaper's outcome reported.
    void Poll();
    // Waits until the started programs and a wallpaper being set are done (tests); true when so.
    bool Settle(std::chrono::milliseconds limit);

    // The XDG pictures folder (user-dirs.dirs), else ~/Pictures, with the game's subfolder.
    std::filesystem::path GalleryFolder() const;
    desktop::Launcher& launcher() { return launcher_; }

private:
    std::filesystem::path Tool(const char* name) const;
    void Notify(const std::string& title, const std::string& body, const std::filesystem::path& icon = {});
    bool CopyText(const std::string& text);

    void SettleWallpaper();

    DesktopSettings settings_;
    desktop::Launcher launcher_;
#ifndef __EMSCRIPTEN__
    std::future<std::string> wallpaper_;  // why the wallpaper was not taken; empty: it was
    std::filesystem::path wallpaperFile_;
#endif
};

// file:// address of an absolute path, every byte outside the unreserved set percent-encoded.
std::string FileUri(const std::filesystem::path& path);

}  // namespace host
