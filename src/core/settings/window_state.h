#pragma once

// The window-state file "Brevant_5x39.frm": one section per window (named by its class), with
// placement keys, panel sizes, spin-box values, list column widths and the interface options.

#include "settings/ini_file.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::settings {

inline constexpr const char* WindowStateFileName = "Brevant_5x39.frm";
inline constexpr const char* MainWindowSection = "TFormMain";

struct TWindowPlacement {
    int Flags = 0;
    int ShowCmd = 1; // 1/5/9 normal, 2/6/7 minimised, 3 maximised
    int PixelsPerInch = 96;
    std::array<int, 4> MinMaxPos = {-1, -1, -1, -1}; // min x, y, max x, y
    std::array<int, 4> NormPos = {0, 0, 0, 0};       // left, top, right, bottom
    bool HasPosition = false;
};

enum class TShowState { Default, Normal, Minimized, Maximized };
TShowState ShowStateOf(int showCmd);

// The widest column a stored width may ask for; a larger or negative width counts as missing.
inline constexpr int MaxColumnWidth = 4096;

struct TListLayout {
    std::vector<int> ColumnWidths;           // −1 where no usable width is stored
    std::optional<std::pair<int, int>> Sort; // column, direction
};

class TWindowState {
public:
    explicit TWindowState(std::filesystem::path path) : m_path(std::move(path)) {}
    const std::filesystem::path& Path() const { return m_path; }

    // One key, the file read per call (unreadable file or value: the default).
    bool ReadWindowBool(std::string_view window, std::string_view key, bool def) const;
    int ReadWindowInt(std::string_view window, std::string_view key, int def) const;
    // One key written and the file saved at once; raises brevant::Error.
    void WriteWindowBool(std::string_view window, std::string_view key, bool value) const;
    void WriteWindowInt(std::string_view window, std::string_view key, int value) const;

    // For saving many keys at once (window destruction): open, change, save.
    TIniFile Open() const;
    void Save(const TIniFile& ini) const { ini.Save(); }

private:
    std::filesystem::path m_path;
};

// Placement keys of a window section; screenW/H name the screen-size keys.
void SaveWindowPlacement(TIniFile& ini, std::string_view window, const TWindowPlacement& p,
                         int screenWidth, int screenHeight);
// The stored placement; HasPosition is false when no position key was found or the saved
// PixelsPerInch differs from the current one (then no position is applied).
TWindowPlacement RestoreWindowPlacement(const TIniFile& ini, std::string_view window,
                                        int screenWidth, int screenHeight, int pixelsPerInch);

void SaveListLayout(TIniFile& ini, std::string_view window, std::string_view list,
                    const TListLayout& layout);
TListLayout RestoreListLayout(const TIniFile& ini, std::string_view window, std::string_view list,
                              int columnCount);

// Column widths of a grid ("<grid>.Column<i>", as a list's); a grid has no sort keys.
void SaveGridLayout(TIniFile& ini, std::string_view window, std::string_view grid,
                    const std::vector<int>& columnWidths);
// The widths of columns 0..columnCount−1; −1 where no usable width is stored.
std::vector<int> RestoreGridLayout(const TIniFile& ini, std::string_view window,
                                   std::string_view grid, int columnCount);

} // namespace brevant::settings
