#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace brevant::test {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "brevant-test-XXXXXX").string();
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
    const char* const dirs[] = {std::getenv("BREVANT_SHARED_DATA"), BREVANT_SHARED_DATA,
                                "/work/shared/data"};
    for (const char* dir : dirs) {
        if (!dir) continue;
        const auto p = std::filesystem::path(dir) / name;
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

struct CliRun {
    int status;
    std::string out;
};

// Runs the brevant tool on a data folder; stderr is folded into the output.
inline CliRun RunCli(const std::filesystem::path& dataDir, const std::string& args) {
    const std::string cmd =
        std::string(BREVANT_CLI_PATH) + " --data-dir '" + dataDir.string() + "' " + args + " 2>&1";
    CliRun r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

#define BREVANT_REQUIRE_SHARED(var, name)                                                          \
    const auto var = ::brevant::test::SharedDataFile(name);                                        \
    if (var.empty()) GTEST_SKIP() << "shared data file " << name << " not found"

} // namespace brevant::test
