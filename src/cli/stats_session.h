#pragma once

#include "cli/cli.h"
#include "model/draws_archive.h"
#include "settings/config.h"
#include "stats/stat_list.h"

#include <filesystem>

namespace brevant::cli {

// The archive and the method list as the program sees them in the data folder: its settings,
// and its favourites file for the custom names.
struct TStatsSession {
    model::TDrawsArchive Archive;
    stats::TStatList List;

    explicit TStatsSession(const TContext& ctx) : Archive(ctx.DataDir / model::DrawsFileName) {
        Archive.LoadDrawsFile();
        List.LoadSettings(settings::TConfigFile(ctx.DataDir / settings::ConfigFileName));
        List.SetDraws(&Archive.Draws());
        List.Fill();
        const auto favorites = ctx.DataDir / stats::FavoritesFileName;
        if (std::filesystem::exists(favorites)) List.LoadFavorites(favorites, true);
    }
};

} // namespace brevant::cli
