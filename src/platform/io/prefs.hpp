#pragma once
// Persistent preferences: int and string values by key, kept in <folder>/prefs.xml in the
// typed-map format Android preferences use:
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//       <int name="brUlaza" value="3" />
//       <string name="jezik">local_en</string>
//   </map>
// Every change is written at once and atomically. Entries of other types found in the file
// (boolean, long, float, sets) are written back exactly as they were read.
#include <filesystem>
#include <string>

namespace platform {

class Prefs {
public:
    // (Re)loads folder/prefs.xml, creating the folder if needed, and locks the folder against
    // other copies of the game. A corrupt file, or one past the size or nesting limits, is moved
    // aside to the first free name of prefs.xml.corrupt, prefs.xml.corrupt.1, ... (a rescued
    // file is never replaced) and the game starts with no keys. A file that cannot be read (no
    // permission, an input error, not a regular file), one that cannot be moved aside, a
    // folder locked by another copy, or a lock that cannot be taken at all (its file a folder, a
    // link or a pipe) makes the preferences read-only for the run: defaults (or
    // what was read) in memory, nothing written. Until Open is called the first use opens the
    // persistent data folder.
    static void Open(const std::filesystem::path& folder);
    // True when changes of this run are not written (see Open).
    static bool ReadOnly();
    // True when it is so because another copy of the game holds the folder.
    static bool HeldByAnotherCopy();

    // A key holding another type reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static std::filesystem::path FilePath();
};

}  // namespace platform
