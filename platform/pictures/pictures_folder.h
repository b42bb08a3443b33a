#pragma once

// Where a saved picture of the screen goes, and how it gets there without ever
// replacing an earlier one.

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Looks up an environment variable.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
std::optional<std::string> process_environment(const char* name);

// $XDG_PICTURES_DIR; else the XDG_PICTURES_DIR line of the user's user-dirs.dirs
// ($XDG_CONFIG_HOME, or ~/.config); else ~/Pictures when it is a folder; else the
// current folder ("."). A value of the home folder itself means the user has none;
// one that is not an absolute path is ignored. The user-dirs.dirs is read only
// when it is a regular file of at most 64 KiB.
std::string pictures_folder(const EnvironmentLookup& environment);

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text ("$HOME/Pictures"
// with $HOME replaced), or nothing when the text has no such line whose value is
// an absolute path.
std::optional<std::string> pictures_dir_in_user_dirs(std::string_view text, const std::string& home);

struct SavedPicture {
    bool saved = false;
    std::string path;     // the file written, when saved
    std::string error;    // why not, when not
    int error_number = 0; // the errno behind it
};

// Writes the PNG bytes into the folder (created when missing) as
// "ballistika-YYYY-MM-DD-HH-MM-SS.png", or with "-2", "-3", ... before ".png"
// when that name is taken: the file is always a new one, never an earlier file
// or a link followed.
SavedPicture save_picture(const std::string& folder, std::string_view png, const std::tm& local_time);
