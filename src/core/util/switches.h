#pragma once

// The program's command line: our own "--data-dir DIR" option and the switches the start-up
// sequence asks about ("restart", "loadonly", "fullrecreate", "fullrefresh", "no-language").

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::util {

struct TCommandLine {
    std::optional<std::filesystem::path> DataDir;
    // Every other parameter, in the order given.
    std::vector<std::string> Params;
};

// Splits the parameters (without the program name). "--data-dir DIR" and "--data-dir=DIR" are
// taken out, so a folder that happens to be called like a switch is never read as one.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// True when a parameter equals `name`, ignoring letter case, alone or after "-", "--", "/" or "\".
bool HasSwitch(const std::vector<std::string>& params, std::string_view name);

} // namespace brevant::util
