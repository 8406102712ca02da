#include "cli/cli.h"

#include "app/session.h"
#include "model/draws_archive.h"
#include "model/draws_csv.h"
#include "util/error.h"

#include <fmt/format.h>
#include <iostream>

namespace brevant::cli {
namespace {

std::string OnePath(const TArgs& args, const char* command) {
    if (args.Positional().size() != 1) throw Error(fmt::format("usage: brevant {} FILE", command));
    return args.Positional()[0];
}

int Info(const TContext& ctx) {
    TArgs args(ctx.Args, {}, {});
    app::TSession session(ctx.DataDir);
    OpenSession(session, app::TOpenMode::ReadOnly);
    const auto& archive = session.Archive();
    fmt::print("draws: {}\n", archive.Count());
    if (const auto* newest = archive.DrawAtBack(0))
        fmt::print("newest: {} {}\n", newest->Number, newest->DateText());
    fmt::print("data: {}\n", ctx.DataDir.string());
    return 0;
}

int ImportCsv(const TContext& ctx) {
    TArgs args(ctx.Args, {}, {});
    const std::string file = OnePath(args, "import-csv");
    app::TSession session(ctx.DataDir);
    OpenSession(session, app::TOpenMode::Write);
    const model::TCsvImportResult r = model::ImportDrawsCsv(session.Archive(), file);
    fmt::print("imported: {}, skipped: {}\n", r.Imported, r.Skipped);
    if (r.FirstSkippedLine > 0)
        std::cerr << "brevant: first skipped line: " << r.FirstSkippedLine << "\n";
    return 0;
}

int ExportCsv(const TContext& ctx) {
    TArgs args(ctx.Args, {}, {});
    const std::string file = OnePath(args, "export-csv");
    app::TSession session(ctx.DataDir);
    OpenSession(session, app::TOpenMode::ReadOnly);
    session.CheckNotOwnFile(file);
    model::ExportDrawsCsv(session.Archive(), file);
    return 0;
}

int Draws(const TContext& ctx) {
    TArgs args(ctx.Args, {"last"}, {});
    app::TSession session(ctx.DataDir);
    OpenSession(session, app::TOpenMode::ReadOnly);
    const auto& archive = session.Archive();
    const long long last = args.Int("last", archive.Count());
    std::string out;
    for (int b = 0; b < archive.Count() && b < last; ++b) {
        const auto& d = *archive.DrawAtBack(b);
        out += fmt::format("{};{};{};{};{};{};{}\n", d.Number, d.DateText(), d.Values[0],
                           d.Values[1], d.Values[2], d.Values[3], d.Values[4]);
    }
    std::cout << out;
    return 0;
}

} // namespace

std::vector<TCommand> DrawsCommands() {
    return {
        {"info", "info                      draws count, newest draw, data folder", Info},
        {"import-csv", "import-csv FILE           add the draws of a CSV file", ImportCsv},
        {"export-csv", "export-csv FILE           write the archive as CSV", ExportCsv},
        {"draws", "draws [--last N]          draws newest first: NUMBER;DATE;n1..n5", Draws},
    };
}

} // namespace brevant::cli
