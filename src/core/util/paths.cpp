#include "util/paths.h"

#include <cstdlib>

namespace brevant::util {

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& explicitDir,
                                     const std::filesystem::path& programDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir;
    if (explicitDir && !explicitDir->empty()) {
        dir = *explicitDir;
    } else if (!programDir.empty() &&
               fs::exists(programDir / (std::string(ProgramName) + ".ini"), ec)) {
        dir = programDir;
    } else {
        fs::path base;
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            base = x;
        else if (const char* h = std::getenv("HOME"); h && *h)
            base = fs::path(h) / ".local" / "share";
        else
            base = fs::current_path();
        dir = base / ProgramName;
    }
    const fs::path absolute = fs::absolute(dir, ec);
    return ec ? dir : absolute;
}

std::filesystem::path ProgramDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace brevant::util
