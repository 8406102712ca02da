#include "util/switches.h"

#include "util/text.h"

namespace brevant::util {

namespace {
constexpr std::string_view DataDirOption = "--data-dir";
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == DataDirOption && i + 1 < args.size()) {
            line.DataDir = args[++i];
        } else if (a.size() > DataDirOption.size() + 1 && a.starts_with(DataDirOption) &&
                   a[DataDirOption.size()] == '=') {
            line.DataDir = a.substr(DataDirOption.size() + 1);
        } else {
            line.Params.push_back(a);
        }
    }
    return line;
}

bool HasSwitch(const std::vector<std::string>& params, std::string_view name) {
    static constexpr std::string_view Prefixes[] = {"", "-", "--", "/", "\\"};
    for (const std::string& p : params)
        for (std::string_view prefix : Prefixes)
            if (p.size() == prefix.size() + name.size() && p.starts_with(prefix) &&
                EqualsNoCase(std::string_view(p).substr(prefix.size()), name))
                return true;
    return false;
}

} // namespace brevant::util
