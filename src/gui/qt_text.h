#pragma once

// Text crossing between the core (UTF-8 std::string) and the widgets (QString).

#include <QString>

#include <filesystem>
#include <string>

namespace brevant::gui {

inline QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
inline std::string S(const QString& text) {
    return text.toStdString();
}

inline std::filesystem::path ToPath(const QString& file) {
    return std::filesystem::path(file.toStdU16String());
}
inline QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

} // namespace brevant::gui
