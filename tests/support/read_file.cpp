/*
 * Reads a file in binary mode by streaming its buffer into a string.
 */
#include "support/read_file.h"

#include <fstream>
#include <sstream>

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
