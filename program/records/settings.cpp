/*
 * Looks a setting up in INI files in order of precedence and takes the first file that holds the
 * key. settings_files builds the list from the environment; setting_in walks it, loading each file
 * whole with read_settings and scanning the text with ini_value. Nothing is cached, so a lookup
 * reads the files anew.
 */
#include "program/records/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/common/translation.h"
#include "text/shown_text.h"

namespace {

namespace fs = std::filesystem;

// The result is a view into the caller's text, so that text must outlive it. The carriage return
// counts as a blank, which lets files with CRLF line ends work.
std::string_view trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    // Blank text has to leave here, because substr throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool same_words(std::string_view first, std::string_view second)
{
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return first.size() == second.size()
        && std::equal(first.begin(), first.end(), second.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

std::string_view unquoted(std::string_view value)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::string> read_settings(const fs::path& file)
{
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    if (!fs::exists(status))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!fs::is_regular_file(status) || !in)
        throw std::runtime_error(filled(translated("cannot read the settings file {path}: {reason}"),
            { { "path", shown_text(file.string()) },
                { "reason",
                    fs::is_regular_file(status) ? std::string(std::strerror(errno))
                                                : translated("not a regular file") } }));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}

std::vector<fs::path> settings_files(const EnvironmentLookup& environment)
{
    std::vector<fs::path> files;
    std::optional<std::string> config = environment("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME falls through to HOME, so the user adds at most one
    // file.
    std::optional<std::string> home = environment("HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    if (config && !config->empty() && config->front() == '/')
        files.push_back(fs::path(*config) / "ballistika" / "settings.ini");
    else if (home && !home->empty())
        files.push_back(fs::path(*home) / ".config" / "ballistika" / "settings.ini");
    files.push_back(system_settings_file);
    return files;
}

std::optional<std::string> ini_value(std::string_view text, std::string_view section, std::string_view key)
{
    // Later matches overwrite this. "folder =" gives an empty string, which still counts as found.
    std::optional<std::string> value;
    bool in_section = false;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline, find returns npos and min turns it into the text's size, so the
        // last line is read too.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            in_section = same_words(trimmed(line.substr(1, line.size() - 2)), section);
            continue;
        }
        // The first equals sign divides the line, so a value may contain others. Blanks inside the
        // quotes survive, as trimming comes before unquoting.
        std::size_t equals = line.find('=');
        if (in_section && equals != std::string_view::npos && same_words(trimmed(line.substr(0, equals)), key))
            value = std::string(unquoted(trimmed(line.substr(equals + 1))));
    }
    return value;
}

std::optional<Setting> setting_in(const std::vector<fs::path>& files, std::string_view section, std::string_view key)
{
    for (const fs::path& file : files) {
        std::optional<std::string> text = read_settings(file);
        if (!text)
            continue;
        if (std::optional<std::string> value = ini_value(*text, section, key))
            return Setting { *value, file };
    }
    return std::nullopt;
}
