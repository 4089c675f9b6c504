#pragma once
// What the page offers the host in a browser build: a picture handed over as a download, the
// browser's share sheet (with the picture, or a text), and its file picker for the gallery pick.
// Everything answers at once; a picked file arrives later and is taken from the frame loop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host::browser {

// Offers the bytes as a download called `name` (a plain file name).
void Download(const std::vector<std::uint8_t>& bytes, const std::string& name, const std::string& type);
// The share sheet with the picture, when the browser can share files; false otherwise.
bool SharePicture(const std::vector<std::uint8_t>& png, const std::string& name, const std::string& text);
// The share sheet with a text, else the text on the clipboard; false when neither exists.
bool ShareText(const std::string& text);
// Opens the browser's file picker for PNG and JPEG pictures.
void PickPicture();
// The bytes of a picture picked since the last call, if any.
std::optional<std::vector<std::uint8_t>> TakePickedPicture();

}  // namespace host::browser
