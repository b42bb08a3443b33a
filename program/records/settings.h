#pragma once

// The teacher's settings, set once for the pupils of a machine: an INI file of
// sections and "key = value" lines, the user's (in $XDG_CONFIG_HOME, else
// ~/.config: ballistika/settings.ini) before the system's
// (/etc/ballistika/settings.ini). The class folder, for example:
//
//   [results]
//   folder = /srv/share/physics/7b

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictures/pictures_folder.h"

inline constexpr const char* system_settings_file = "/etc/ballistika/settings.ini";

// The settings files in the order they are asked: the user's, then the system's.
std::vector<std::filesystem::path> settings_files(const EnvironmentLookup& environment);

// The value of the key in the section of an INI text (the last, when there are
// several), without the blanks around it and a pair of double quotes. Sections and
// keys are matched without regard to case; lines starting with # or ; are notes.
std::optional<std::string> ini_value(std::string_view text, std::string_view section, std::string_view key);

struct Setting {
    std::string value;
    std::filesystem::path file; // the file it came from
};

// The value from the first of the files that has it; files not there are passed
// over. Throws std::runtime_error naming a file that is there but cannot be read.
std::optional<Setting> setting_in(
    const std::vector<std::filesystem::path>& files, std::string_view section, std::string_view key);
