#include "server/publisher_service.h"

#include "server/request_fields.h"
#include "util/error.h"

#include <ctime>
#include <httplib.h>
#include <iostream>

namespace brevant::server {
namespace {

constexpr std::int64_t SchemaVersion = 1;

// The first schema. Later versions add steps after it; a file is never downgraded.
constexpr const char* SchemaV1 = R"sql(
CREATE TABLE scripts (
    id INTEGER PRIMARY KEY,
    owner_hash TEXT NOT NULL,
    author TEXT NOT NULL,
    author_mail TEXT NOT NULL,
    lcid INTEGER NOT NULL,
    app_guid TEXT NOT NULL,
    app_name TEXT NOT NULL,
    app_ver TEXT NOT NULL,
    uniapps INTEGER NOT NULL,
    publics INTEGER NOT NULL,
    title TEXT NOT NULL,
    title_key TEXT NOT NULL,
    descr TEXT NOT NULL,
    script TEXT NOT NULL,
    created INTEGER NOT NULL,
    downloads INTEGER NOT NULL DEFAULT 0,
    last_download INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX scripts_title ON scripts (title_key);
CREATE INDEX scripts_owner ON scripts (owner_hash);
CREATE TABLE script_rates (
    script_id INTEGER NOT NULL REFERENCES scripts (id) ON DELETE CASCADE,
    rater_mail TEXT NOT NULL COLLATE NOCASE,
    rater_hash TEXT NOT NULL,
    rater_name TEXT NOT NULL,
    rate INTEGER NOT NULL,
    notes TEXT NOT NULL,
    app_name TEXT NOT NULL,
    app_ver TEXT NOT NULL,
    created INTEGER NOT NULL,
    PRIMARY KEY (script_id, rater_hash, rater_mail)
);
CREATE TABLE systems (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner_hash TEXT NOT NULL,
    nums INTEGER NOT NULL,
    olap INTEGER NOT NULL,
    clen INTEGER NOT NULL,
    csize INTEGER NOT NULL,
    title TEXT NOT NULL,
    descr TEXT NOT NULL,
    author TEXT NOT NULL,
    author_mail TEXT NOT NULL,
    url TEXT NOT NULL,
    clist TEXT NOT NULL,
    app_guid TEXT NOT NULL,
    app_ver TEXT NOT NULL,
    created INTEGER NOT NULL,
    downloads INTEGER NOT NULL DEFAULT 0,
    last_download INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX systems_owner ON systems (owner_hash);
)sql";

bool KnownPath(std::string_view path) {
    static constexpr std::string_view Paths[] = {
        "/scripts/scr_getlist.php",  "/scripts/scr_getdata.php",   "/scripts/scr_setrate.php",
        "/scripts/scr_chktitle.php", "/scripts/scr_putscript.php", "/scripts/scr_getrates.php",
        "/scripts/sys_getlist.php",  "/scripts/sys_getdata.php",   "/scripts/sys_putdata.php"};
    for (const auto p : Paths)
        if (p == path) return true;
    return false;
}

} // namespace

TPublisherService::TPublisherService(const std::filesystem::path& dbFile, TServiceLimits limits,
                                     TClock clock)
    : m_limits(limits), m_clock(std::move(clock)) {
    if (!m_clock) m_clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    m_db = std::make_unique<TDatabase>(dbFile);
    Migrate();
}

TPublisherService::~TPublisherService() = default;

void TPublisherService::Migrate() {
    TTransaction tx(*m_db);
    auto q = m_db->Prepare("PRAGMA user_version");
    const std::int64_t version = q.Step() ? q.Int(0) : 0;
    if (version > SchemaVersion)
        throw Error("the database was made by a newer version of brevant-publisher");
    if (version < 1) m_db->Exec(SchemaV1);
    // The version is a constant of the program, not outside input.
    m_db->Exec(("PRAGMA user_version=" + std::to_string(SchemaVersion)).c_str());
    tx.Commit();
}

bool TPublisherService::Allow(const std::string& key, int limit) {
    const std::int64_t minute = m_clock() / 60;
    if (m_windows.size() > 100000) {
        // Forget the windows of earlier minutes; they cannot refuse anything any more.
        std::erase_if(m_windows, [&](const auto& w) { return w.second.Minute != minute; });
    }
    auto& w = m_windows[key];
    if (w.Minute != minute) w = {minute, 0};
    return ++w.Count <= limit;
}

TServiceReply TPublisherService::Handle(std::string_view path, std::string_view body,
                                        const std::string& address) {
    if (!KnownPath(path)) return {404, "Not Found\n"};
    if (body.size() > m_limits.MaxBodyBytes) return {413, "Payload Too Large\n"};
    TFields fields;
    std::lock_guard lock(m_mutex);
    if (!Allow("a:" + address, m_limits.MaxRequestsPerAddressPerMinute))
        return {200, ErrorReply("слишком много запросов, повторите через минуту")};
    if (!ParseForm(body, fields.Values)) return {200, ErrorReply("неверная форма запроса")};
    const std::string hash = HwdidHash(fields);
    if (!hash.empty() && !Allow("h:" + hash, m_limits.MaxRequestsPerMinute))
        return {200, ErrorReply("слишком много запросов, повторите через минуту")};
    try {
        TTransaction tx(*m_db);
        std::string reply = Dispatch(path, fields);
        tx.Commit();
        return {200, std::move(reply)};
    } catch (const TRefusal& e) {
        return {200, ErrorReply(e.what())};
    } catch (const std::exception& e) {
        std::cerr << "brevant-publisher: " << path << ": " << e.what() << "\n";
        return {500, ErrorReply("внутренняя ошибка сервиса")};
    }
}

std::string TPublisherService::Dispatch(std::string_view path, const TFields& f) {
    if (path == "/scripts/scr_getlist.php") return ScrGetList(f);
    if (path == "/scripts/scr_getdata.php") return ScrGetData(f);
    if (path == "/scripts/scr_setrate.php") return ScrSetRate(f);
    if (path == "/scripts/scr_chktitle.php") return ScrCheckTitle(f);
    if (path == "/scripts/scr_putscript.php") return ScrPutScript(f);
    if (path == "/scripts/scr_getrates.php") return ScrGetRates(f);
    if (path == "/scripts/sys_getlist.php") return SysGetList(f);
    if (path == "/scripts/sys_getdata.php") return SysGetData(f);
    return SysPutData(f);
}

void TPublisherService::Install(httplib::Server& server, const std::filesystem::path& filesDir) {
    server.set_payload_max_length(m_limits.MaxBodyBytes);
    server.set_read_timeout(20, 0);
    server.set_write_timeout(20, 0);
    server.Post(R"(/scripts/[a-z_]+\.php)",
                [this](const httplib::Request& req, httplib::Response& res) {
                    const TServiceReply r = Handle(req.path, req.body, req.remote_addr);
                    res.status = r.Status;
                    res.set_content(r.Body, "text/plain; charset=utf-8");
                });
    if (!filesDir.empty()) {
        if (!server.set_mount_point("/files/autoupdates", filesDir.string()))
            throw Error(filesDir.string() + ": not a folder");
        server.set_file_extension_and_mimetype_mapping("cfg", "text/plain");
        server.set_file_extension_and_mimetype_mapping("inf", "text/plain");
        server.set_file_extension_and_mimetype_mapping("upd", "application/octet-stream");
    }
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content(ErrorReply("внутренняя ошибка сервиса"), "text/plain; charset=utf-8");
        });
}

} // namespace brevant::server
