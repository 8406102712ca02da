#pragma once

// The configuration by key, as `brevant config get/set` reads and changes it: the keys of the
// configuration file (GLOBAL, STAKES, CDL, SHREDDING), checked by the same range rules as the
// dialogs and the file reader.

#include "settings/config.h"

#include <string>
#include <string_view>
#include <vector>

namespace brevant::settings {

// Which part of the configuration a key belongs to (each is saved and applied on its own).
enum class TConfigPart { Config, Generation, Shredding };

// Every key in file order; the prize for k matches is "Profit_<k>", k = 0..5.
const std::vector<std::string>& ConfigKeyNames();
// The part of a key (names compare ignoring case); brevant::Error "unknown key" otherwise.
TConfigPart ConfigKeyPart(std::string_view key);
// The value of a key as text (money with two decimals, flags as 1 or 0).
std::string GetConfigValue(const TAppConfig& config, std::string_view key);
// Sets a key from text; brevant::Error with the reason when the key is unknown or the value is
// unreadable or out of range (nothing is changed then).
void SetConfigValue(TAppConfig& config, std::string_view key, std::string_view value);

} // namespace brevant::settings
