#pragma once

// The identity fields sent with catalogue requests (both catalogues): the program's id and
// version, the installation's secret (hwdid), the user's name and e-mail.
//
// hwdid is no machine fingerprint: it is 256 random bits made on first use and kept in a file
// only the user can read (0600), beside the other per-user secrets. The catalogue service keeps
// only a hash of it with what this installation publishes, and takes changes to that only from
// the same hwdid and e-mail.

#include <filesystem>
#include <string>

namespace brevant::net {

// The language id of the interface (Windows LCID; 1049 Russian).
inline constexpr int RussianLcid = 1049;

struct TIdentityFields {
    std::string AppId;  // appid
    std::string AppVer; // appver
    std::string HwdId;  // hwdid
    std::string ClName; // cl_name
    std::string ClMail; // cl_mail
};

// The hwdid file beside the per-user secret key ($XDG_CONFIG_HOME/Brevant_5x39/hwdid).
std::filesystem::path DefaultHwdidFile();

// The installation secret from `file` (64 hexadecimal digits); made and stored (0600) when the
// file is missing or damaged. Raises brevant::Error when it can be neither read nor created.
std::string LoadOrCreateHwdid(const std::filesystem::path& file);

// The program's own identity with the user's name and e-mail.
TIdentityFields MakeIdentity(const std::string& userName, const std::string& userMail,
                             const std::filesystem::path& hwdidFile = DefaultHwdidFile());

} // namespace brevant::net
