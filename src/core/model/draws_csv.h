#pragma once

// Draws CSV: one draw per line, ";"-separated, Windows-1251, CR LF, no header.
// Export writes NUMBER;"DATE";n1;n2;n3;n4;n5; import also takes "DATE";n1;...;n5 lines.

#include "model/draws_archive.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::model {

// Splits one CSV line into fields as the import reads them (quoted fields with doubled quotes;
// an unquoted field also ends at a blank or control character).
std::vector<std::string> SplitCsvFields(std::string_view line);

// Appends the file's draws whose number is not yet in the archive, then saves the draws file.
// Returns how many were added. A file that cannot be read leaves the archive unchanged.
int ImportDrawsCsv(TDrawsArchive& archive, const std::filesystem::path& file,
                   util::TProgress& progress = util::NullProgress());

// The export text of the whole archive, oldest first.
std::string DrawsCsvText(const TDrawsArchive& archive);
void ExportDrawsCsv(const TDrawsArchive& archive, const std::filesystem::path& file,
                    util::TProgress& progress = util::NullProgress());

} // namespace brevant::model
