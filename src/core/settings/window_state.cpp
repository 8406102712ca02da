#include "settings/window_state.h"

#include "util/error.h"
#include "util/text.h"

#include <fmt/format.h>

namespace brevant::settings {
namespace {

bool ParseFour(const std::string& text, std::array<int, 4>& out) {
    const auto words = util::SplitWords(text, ",");
    if (words.size() != 4) return false;
    std::array<int, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        long long x = 0;
        if (!util::TryParseInt(util::Trim(words[i]), x)) return false;
        v[i] = static_cast<int>(x);
    }
    out = v;
    return true;
}

std::string FourText(const std::array<int, 4>& v) {
    return fmt::format("{},{},{},{}", v[0], v[1], v[2], v[3]);
}

// The key for the current screen size first, then the plain one.
bool ReadPosition(const TIniFile& ini, std::string_view window, std::string_view key, int w, int h,
                  std::array<int, 4>& out) {
    return ParseFour(ini.ReadString(window, fmt::format("{}_{}x{}", key, w, h), ""), out) ||
           ParseFour(ini.ReadString(window, key, ""), out);
}

} // namespace

TShowState ShowStateOf(int showCmd) {
    switch (showCmd) {
    case 1:
    case 5:
    case 9:
        return TShowState::Normal;
    case 2:
    case 6:
    case 7:
        return TShowState::Minimized;
    case 3:
        return TShowState::Maximized;
    default:
        return TShowState::Default;
    }
}

bool TWindowState::ReadWindowBool(std::string_view window, std::string_view key, bool def) const {
    try {
        return TIniFile(m_path).ReadBool(window, key, def);
    } catch (const Error&) {
        return def;
    }
}

int TWindowState::ReadWindowInt(std::string_view window, std::string_view key, int def) const {
    try {
        return static_cast<int>(TIniFile(m_path).ReadInt(window, key, def));
    } catch (const Error&) {
        return def;
    }
}

void TWindowState::WriteWindowBool(std::string_view window, std::string_view key,
                                   bool value) const {
    TIniFile ini(m_path);
    ini.WriteBool(window, key, value);
    ini.Save();
}

void TWindowState::WriteWindowInt(std::string_view window, std::string_view key, int value) const {
    TIniFile ini(m_path);
    ini.WriteInt(window, key, value);
    ini.Save();
}

TIniFile TWindowState::Open() const {
    return TIniFile(m_path);
}

void SaveWindowPlacement(TIniFile& ini, std::string_view window, const TWindowPlacement& p,
                         int screenWidth, int screenHeight) {
    ini.WriteInt(window, "Flags", p.Flags);
    ini.WriteInt(window, "ShowCmd", p.ShowCmd);
    ini.WriteInt(window, "PixelsPerInch", p.PixelsPerInch);
    ini.WriteString(window, "MinMaxPos", FourText(p.MinMaxPos));
    ini.WriteString(window, fmt::format("MinMaxPos_{}x{}", screenWidth, screenHeight),
                    FourText(p.MinMaxPos));
    ini.WriteString(window, "NormPos", FourText(p.NormPos));
    ini.WriteString(window, fmt::format("NormPos_{}x{}", screenWidth, screenHeight),
                    FourText(p.NormPos));
}

TWindowPlacement RestoreWindowPlacement(const TIniFile& ini, std::string_view window,
                                        int screenWidth, int screenHeight, int pixelsPerInch) {
    TWindowPlacement p;
    p.Flags = static_cast<int>(ini.ReadInt(window, "Flags", 0));
    p.ShowCmd = static_cast<int>(ini.ReadInt(window, "ShowCmd", 0));
    p.PixelsPerInch = static_cast<int>(ini.ReadInt(window, "PixelsPerInch", pixelsPerInch));
    const bool minMax =
        ReadPosition(ini, window, "MinMaxPos", screenWidth, screenHeight, p.MinMaxPos);
    const bool norm = ReadPosition(ini, window, "NormPos", screenWidth, screenHeight, p.NormPos);
    p.HasPosition = (minMax || norm) && p.PixelsPerInch == pixelsPerInch;
    return p;
}

void SaveListLayout(TIniFile& ini, std::string_view window, std::string_view list,
                    const TListLayout& layout) {
    SaveGridLayout(ini, window, list, layout.ColumnWidths);
    if (layout.Sort)
        ini.WriteString(window, fmt::format("{}.SortType", list),
                        fmt::format("{},{}", layout.Sort->first, layout.Sort->second));
}

TListLayout RestoreListLayout(const TIniFile& ini, std::string_view window, std::string_view list,
                              int columnCount) {
    TListLayout layout;
    layout.ColumnWidths = RestoreGridLayout(ini, window, list, columnCount);
    const std::string sortText = ini.ReadString(window, fmt::format("{}.SortType", list), "");
    const auto words = util::SplitWords(sortText, ",");
    long long column = 0, direction = 0;
    if (words.size() == 2 && util::TryParseInt(util::Trim(words[0]), column) &&
        util::TryParseInt(util::Trim(words[1]), direction))
        layout.Sort = std::make_pair(static_cast<int>(column), static_cast<int>(direction));
    return layout;
}

void SaveGridLayout(TIniFile& ini, std::string_view window, std::string_view grid,
                    const std::vector<int>& columnWidths) {
    for (std::size_t i = 0; i < columnWidths.size(); ++i)
        ini.WriteInt(window, fmt::format("{}.Column{}", grid, i), columnWidths[i]);
}

std::vector<int> RestoreGridLayout(const TIniFile& ini, std::string_view window,
                                   std::string_view grid, int columnCount) {
    std::vector<int> widths;
    for (int i = 0; i < columnCount; ++i) {
        // Read wide: a hand-edited 99999999999 must not wrap into some other width.
        const long long w = ini.ReadInt(window, fmt::format("{}.Column{}", grid, i), -1);
        widths.push_back(w >= 0 && w <= MaxColumnWidth ? static_cast<int>(w) : -1);
    }
    return widths;
}

} // namespace brevant::settings
