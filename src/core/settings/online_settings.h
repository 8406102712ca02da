#pragma once

// The [ONLINE] section of the configuration file: where the publisher's catalogue service is and
// who the user is to it (the name and e-mail sent with catalogue requests).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::settings {

struct TOnlineSettings {
    // https://host[:port] of the catalogue service; empty until the user names one.
    std::string ServiceUrl;
    // An extra trusted certificate (PEM) for a service with its own certificate authority, as a
    // club's own service may have; empty: the system's certificates only.
    std::string ServiceCaFile;
    std::string UserName;
    std::string UserMail;
    friend bool operator==(const TOnlineSettings&, const TOnlineSettings&) = default;
};

// The keys `brevant config get/set` knows in this section.
const std::vector<std::string>& OnlineKeyNames();
bool IsOnlineKey(std::string_view key);

// Missing keys give empty values; a read error raises brevant::Error
// "Ошибка чтения файла конфигурации!\r\r<reason>".
TOnlineSettings LoadOnlineSettings(const std::filesystem::path& configFile);
// Rewrites the section, keeping every other key of the file.
void SaveOnlineSettings(const std::filesystem::path& configFile, const TOnlineSettings& s);

std::string GetOnlineValue(const TOnlineSettings& s, std::string_view key);
// Sets one key; brevant::Error with the reason when the value is refused (nothing changes then).
// ServiceUrl must be an https address without user, query or fragment.
void SetOnlineValue(TOnlineSettings& s, std::string_view key, std::string_view value);

} // namespace brevant::settings
