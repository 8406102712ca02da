#include "settings/config.h"

#include "settings/ini_file.h"
#include "settings/secret_store.h"
#include "util/error.h"
#include "util/text.h"

#include <cmath>
#include <fmt/format.h>

namespace brevant::settings {
namespace {

constexpr const char* ReadError = "Ошибка чтения файла конфигурации!\r\r";
constexpr const char* WriteError = "Ошибка записи в файл конфигурации!\r\r";
constexpr const char* LoadStatus = "Загрузка файла конфигурации...";
constexpr const char* SaveStatus = "Сохранение файла конфигурации...";

// Re-reads the file, lets `change` edit it and writes it back, with the program's write error.
template <typename Change> void UpdateFile(const std::filesystem::path& path, Change change) {
    try {
        TIniFile ini(path);
        change(ini);
        ini.Save();
    } catch (const Error& e) {
        throw Error(std::string(WriteError) + e.what());
    }
}

std::string Cut255(const std::string& text) {
    // 255 bytes in the file's code page; never cut inside a UTF-8 character.
    std::size_t bytes = 0, i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (bytes + 1 > 255) break;
        ++bytes;
        i += len;
    }
    return text.substr(0, std::min(i, text.size()));
}

} // namespace

TMoney MoneyFromDouble(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<TMoney>(std::llround(value * MoneyScale));
}

double MoneyToDouble(TMoney value) {
    return static_cast<double>(value) / MoneyScale;
}

TMoney ProfitFor(const TConfigData& config, int overlap) {
    for (const auto& p : config.Profits)
        if (p.Overlap == overlap) return p.Profit;
    return 0;
}

TConfigChanges CompareConfig(const TConfigData& before, const TConfigData& after) {
    return {before.MatrixCols != after.MatrixCols, before.ChannelSize != after.ChannelSize,
            model::SegmentsToText(before.MatrixSegments) !=
                model::SegmentsToText(after.MatrixSegments)};
}

TAppConfig TConfigFile::LoadConfig(util::TProgress& progress) const {
    util::StatusScope status(progress, LoadStatus);
    TAppConfig result;
    try {
        const TIniFile ini(m_path);
        auto& gen = result.Generation;
        gen.Mode = static_cast<int>(ini.ReadInt("GLOBAL", "CombsGenerateMode", 0));
        gen.Parameters = Cut255(ini.ReadString("GLOBAL", "CombsGenerateParameters", ""));

        auto& c = result.Config;
        c.MatrixCols = static_cast<std::int32_t>(ini.ReadInt("GLOBAL", "MatrixCols", 5));
        c.ChannelSize = static_cast<std::int32_t>(ini.ReadInt("GLOBAL", "ChannelSize", 5));
        c.MatrixSegments = model::TextToSegments(ini.ReadString("GLOBAL", "MatrixSegments", ""));
        c.Cost = MoneyFromDouble(ini.ReadFloat("STAKES", "Cost", 0));
        c.MaxStake = static_cast<std::int32_t>(ini.ReadInt("STAKES", "MaxStake", 12));
        const long long profits = ini.ReadInt("STAKES", "Profits", 0);
        for (long long i = 0; i < profits && i < 256; ++i) {
            TProfitRec p;
            p.Overlap = static_cast<std::uint8_t>(
                ini.ReadInt("STAKES", fmt::format("Profit_{}_Overlap", i), 0));
            p.Profit =
                MoneyFromDouble(ini.ReadFloat("STAKES", fmt::format("Profit_{}_Profit", i), 0));
            c.Profits.push_back(p);
        }
        c.CdlCount = ini.ReadFloat("CDL", "Count", 0);
        c.CdlDeviation = ini.ReadFloat("CDL", "Deviation", -1);
        c.CdlLevel = ini.ReadFloat("CDL", "Level", 1);
        c.UsePercents = ini.ReadInt("CDL", "UsePercents", 0) > 0;
        c.UseAbsValues = ini.ReadInt("CDL", "UseAbsValues", 0) > 0;

        auto& s = result.Shredding;
        const TShreddingData defaults;
        for (int i = 0; i < 3; ++i) {
            s.Formulas[i] =
                ini.ReadString("SHREDDING", fmt::format("Formula{}", i + 1), defaults.Formulas[i]);
            s.Digits[i] = static_cast<int>(
                ini.ReadInt("SHREDDING", fmt::format("Formula{}Digits", i + 1), 2));
        }
    } catch (const Error& e) {
        throw Error(std::string(ReadError) + e.what());
    }
    return result;
}

void TConfigFile::SaveConfig(const TConfigData& c, util::TProgress& progress) const {
    util::StatusScope status(progress, SaveStatus);
    UpdateFile(m_path, [&](TIniFile& ini) {
        ini.WriteInt("GLOBAL", "MatrixCols", c.MatrixCols);
        ini.WriteString("GLOBAL", "MatrixSegments", model::SegmentsToText(c.MatrixSegments));
        ini.WriteInt("GLOBAL", "ChannelSize", c.ChannelSize);
        ini.WriteFloat("STAKES", "Cost", MoneyToDouble(c.Cost));
        ini.WriteInt("STAKES", "MaxStake", c.MaxStake);
        // Drop entries of a longer old table so the file holds exactly this one.
        const long long old = ini.ReadInt("STAKES", "Profits", 0);
        for (long long i = static_cast<long long>(c.Profits.size()); i < old && i < 256; ++i) {
            ini.DeleteKey("STAKES", fmt::format("Profit_{}_Overlap", i));
            ini.DeleteKey("STAKES", fmt::format("Profit_{}_Profit", i));
        }
        ini.WriteInt("STAKES", "Profits", static_cast<long long>(c.Profits.size()));
        for (std::size_t i = 0; i < c.Profits.size(); ++i) {
            ini.WriteInt("STAKES", fmt::format("Profit_{}_Overlap", i), c.Profits[i].Overlap);
            ini.WriteFloat("STAKES", fmt::format("Profit_{}_Profit", i),
                           MoneyToDouble(c.Profits[i].Profit));
        }
        ini.WriteFloat("CDL", "Count", static_cast<double>(c.CdlCount));
        ini.WriteFloat("CDL", "Deviation", static_cast<double>(c.CdlDeviation));
        ini.WriteFloat("CDL", "Level", static_cast<double>(c.CdlLevel));
        ini.WriteBool("CDL", "UsePercents", c.UsePercents);
        ini.WriteBool("CDL", "UseAbsValues", c.UseAbsValues);
    });
}

void TConfigFile::SaveShredding(const TShreddingData& s, util::TProgress& progress) const {
    util::StatusScope status(progress, SaveStatus);
    UpdateFile(m_path, [&](TIniFile& ini) {
        for (int i = 0; i < 3; ++i) {
            ini.WriteString("SHREDDING", fmt::format("Formula{}", i + 1), s.Formulas[i]);
            ini.WriteInt("SHREDDING", fmt::format("Formula{}Digits", i + 1), s.Digits[i]);
        }
    });
}

void TConfigFile::SaveGenerationParams(const TGenerationParams& g) const {
    UpdateFile(m_path, [&](TIniFile& ini) {
        ini.WriteInt("GLOBAL", "CombsGenerateMode", g.Mode);
        ini.WriteString("GLOBAL", "CombsGenerateParameters", Cut255(g.Parameters));
    });
}

TProxySettings TConfigFile::LoadProxySettings(const std::filesystem::path& keyFile) const {
    TProxySettings p;
    try {
        const TIniFile ini(m_path);
        p.Server = ini.ReadString("PROXY", "ProxyServer", "");
        if (ini.HasKey("PROXY", "ProxyMode")) {
            const long long mode = ini.ReadInt("PROXY", "ProxyMode", 0);
            p.Mode = mode >= 0 && mode <= 2 ? static_cast<TProxyMode>(mode) : TProxyMode::None;
        } else {
            p.Mode = p.Server.empty() ? TProxyMode::None : TProxyMode::Manual;
        }
        p.Port = static_cast<int>(ini.ReadInt("PROXY", "ProxyPort", 80));
        p.Username = ini.ReadString("PROXY", "ProxyUsername", "");
        const std::string stored = ini.ReadString("PROXY", "ProxyPassword", "");
        p.Password = UnprotectValue(stored, keyFile);
        // A password an older version left readable is written back protected at once.
        if (!stored.empty() && !IsProtectedValue(stored)) {
            TIniFile rewrite(m_path);
            rewrite.WriteString("PROXY", "ProxyPassword", ProtectValue(p.Password, keyFile));
            rewrite.Save();
        }
    } catch (const Error& e) {
        throw Error(std::string(ReadError) + e.what());
    }
    return p;
}

void TConfigFile::SaveProxySettings(const TProxySettings& p, const std::filesystem::path& keyFile,
                                    util::TProgress& progress) const {
    util::StatusScope status(progress, SaveStatus);
    UpdateFile(m_path, [&](TIniFile& ini) {
        ini.WriteInt("PROXY", "ProxyMode", static_cast<int>(p.Mode));
        ini.WriteString("PROXY", "ProxyServer", p.Server);
        ini.WriteInt("PROXY", "ProxyPort", p.Port);
        ini.WriteString("PROXY", "ProxyUsername", p.Username);
        ini.WriteString("PROXY", "ProxyPassword", ProtectValue(p.Password, keyFile));
    });
}

TDownloadSettings TConfigFile::LoadDownloadSettings() const {
    TDownloadSettings d;
    try {
        const TIniFile ini(m_path);
        d.PrintoutUrl = std::string(util::Trim(ini.ReadString("DOWNLOAD", "PrintoutUrl", "")));
        d.ProxyListUrl = std::string(util::Trim(ini.ReadString("DOWNLOAD", "ProxyListUrl", "")));
        const auto cell = [&](const char* key, int def) {
            const long long v = ini.ReadInt("DOWNLOAD", key, def);
            return v >= 1 && v <= 100 ? static_cast<int>(v) : def;
        };
        d.ProxyListHostCell = cell("ProxyListHostCell", d.ProxyListHostCell);
        d.ProxyListPortCell = cell("ProxyListPortCell", d.ProxyListPortCell);
    } catch (const Error& e) {
        throw Error(std::string(ReadError) + e.what());
    }
    return d;
}

void TConfigFile::SaveDownloadSettings(const TDownloadSettings& d) const {
    UpdateFile(m_path, [&](TIniFile& ini) {
        ini.WriteString("DOWNLOAD", "PrintoutUrl", d.PrintoutUrl);
        ini.WriteString("DOWNLOAD", "ProxyListUrl", d.ProxyListUrl);
        ini.WriteInt("DOWNLOAD", "ProxyListHostCell", d.ProxyListHostCell);
        ini.WriteInt("DOWNLOAD", "ProxyListPortCell", d.ProxyListPortCell);
    });
}

} // namespace brevant::settings
