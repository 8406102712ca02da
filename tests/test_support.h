#pragma once

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace brevant::test {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brevant-test-XXXXXX").string();
        m_path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The public draws history shared beside the project, when present.
inline std::filesystem::path SharedDataFile(const std::string& name) {
    for (const char* dir : {std::getenv("BREVANT_SHARED_DATA"), BREVANT_SHARED_DATA,
                            "/work/shared/data"}) {
        if (!dir)
            continue;
        const auto p = std::filesystem::path(dir) / name;
        if (std::filesystem::exists(p))
            return p;
    }
    return {};
}

#define BREVANT_REQUIRE_SHARED(var, name)                                                          \
    const auto var = ::brevant::test::SharedDataFile(name);                                        \
    if (var.empty())                                                                               \
    GTEST_SKIP() << "shared data file " << name << " not found"

} // namespace brevant::test
