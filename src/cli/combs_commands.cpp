#include "cli/cli.h"

#include "app/session.h"
#include "combs/comb_list.h"
#include "combs/filter_combs.h"
#include "model/draws_archive.h"
#include "settings/config.h"
#include "stats/custom_stat.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"
#include "util/error.h"
#include "util/text.h"

#include <algorithm>
#include <fmt/format.h>
#include <iostream>

namespace brevant::cli {
namespace {

long long CheckedInt(const TArgs& args, const char* name, long long def, long long low) {
    const long long v = args.Int(name, def);
    if (v < low || v > INT32_MAX)
        throw Error(fmt::format("option --{}: must be from {} to 2147483647", name, low));
    return v;
}

void PrintHistoryRow(const combs::TCombList& list) {
    const auto& row = list.History().back();
    std::cout << row.Caption << '\t' << row.Values << '\t' << row.Count << '\n';
}

// One --keep/--remove step: the rows of CODE's table over the window whose value text is one of
// the given texts, as if selected in the statistics view.
void StatStep(combs::TCombList& combs, app::TSession& session, const std::string& spec, bool remove,
              const stats::TStatViewParams& params) {
    const auto colon = spec.find(':');
    if (colon == std::string::npos || colon == 0)
        throw Error(fmt::format("--{} wants CODE:TEXT[|TEXT...], not \"{}\"",
                                remove ? "remove" : "keep", spec));
    const std::string code = spec.substr(0, colon);
    const int entry = session.StatList().FindCode(code);
    if (entry < 0) throw Error(fmt::format("unknown method \"{}\" (see brevant methods)", code));
    std::vector<std::string> wanted;
    for (auto w : util::SplitWords(std::string_view(spec).substr(colon + 1), "|"))
        wanted.emplace_back(util::Trim(w));

    const auto table = stats::ComputeStatTable(session.StatList(), entry, params);
    stats::TStatDrawArray selection;
    std::vector<std::string> texts;
    for (const auto& row : table.Rows)
        if (std::find(wanted.begin(), wanted.end(), row.Texts[stats::scValue]) != wanted.end()) {
            selection.AppendNew(row.Rec);
            texts.push_back(row.Texts[stats::scValue]);
        }
    for (const auto& w : wanted)
        if (std::find(texts.begin(), texts.end(), w) == texts.end())
            throw Error(fmt::format("{}: no value \"{}\" in the table", code, w));

    auto stat = session.StatList().CreateStat(entry);
    combs.SaveUndo();
    combs::FilterCombs(combs, *stat, selection, remove, session.StatList().DisplayName(entry, true),
                       combs::JoinValuesText(texts), session.Archive(), params.Sorted);
}

int Combs(const TContext& ctx) {
    TArgs args(ctx.Args,
               {"mode", "params", "offset", "exclude-last", "keep", "remove", "window", "out"},
               {"sorted"});
    if (!args.Positional().empty())
        throw Error("usage: brevant combs [--mode M] [--params TEXT] [--offset K] "
                    "[--exclude-last N] [--keep CODE:TEXT[|TEXT...]] [--remove ...] [--window N] "
                    "[--sorted] [--out FILE.lcv]");
    app::TSession session(ctx.DataDir);
    session.Open(app::TOpenMode::ReadOnly);
    // Refused before the work, not after it.
    if (const auto out = args.Value("out")) session.CheckNotOwnFile(*out);
    stats::TStatViewParams params;
    params.Window = static_cast<int>(CheckedInt(args, "window", 1000, 1));
    params.DrawsOffset = static_cast<int>(CheckedInt(args, "offset", 0, 0));
    params.Sorted = args.Has("sorted");
    params.DataDir = ctx.DataDir;
    session.Archive().SetDrawsOffset(params.DrawsOffset);

    settings::TGenerationParams gen = session.StatList().Generation();
    if (args.Has("mode")) gen.Mode = static_cast<int>(CheckedInt(args, "mode", 0, 0));
    if (const auto p = args.Value("params")) gen.Parameters = *p;
    combs::TCombList& combs = session.Combs();
    if (const std::string readError = combs.GenerateCombs(gen, true); !readError.empty())
        throw Error(readError);

    for (const auto& [name, value] : args.Ordered()) {
        if (name == "exclude-last") {
            long long n = 0;
            if (!util::TryParseInt(util::Trim(value), n) || n < 0 || n > INT32_MAX)
                throw Error("option --exclude-last: not a count: " + value);
            combs.SaveUndo();
            combs.ExcludeLastDraws(session.Archive(), static_cast<int>(n));
            PrintHistoryRow(combs);
        } else if (name == "keep" || name == "remove") {
            StatStep(combs, session, value, name == "remove", params);
            if (!combs.History().empty()) PrintHistoryRow(combs);
        }
    }
    if (const auto out = args.Value("out")) combs.WriteCombsFile(*out);
    return 0;
}

} // namespace

std::vector<TCommand> CombsCommands() {
    return {
        {"combs",
         "combs [--mode M] [--params TEXT] [--offset K] [--exclude-last N]\n"
         "        [--keep CODE:TEXT[|TEXT...]] [--remove CODE:TEXT[|TEXT...]] ... [--window N]\n"
         "        [--sorted] [--out FILE.lcv]   cut the combination list step by step",
         Combs}};
}

} // namespace brevant::cli
