#pragma once

#include <filesystem>
#include <optional>

namespace brevant::util {

inline constexpr const char* ProgramName = "Brevant_5x39";

// The data folder: `explicitDir` (--data-dir) when given; else the program's folder when a
// Brevant_5x39.ini lies beside the program (portable install); else
// $XDG_DATA_HOME/Brevant_5x39 (~/.local/share/Brevant_5x39). Nothing is created here: only a
// session that writes creates the folder (app::TSession).
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& explicitDir,
                                     const std::filesystem::path& programDir);

// The folder of the running executable.
std::filesystem::path ProgramDir();

} // namespace brevant::util
