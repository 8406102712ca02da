#include "model/draws_csv.h"

#include "util/codec.h"
#include "util/file_io.h"
#include "util/text.h"

#include <fmt/format.h>

namespace brevant::model {
namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// One draw from the fields of a line, or false when the line does not describe one.
bool FieldsToDraw(const std::vector<std::string>& fields, int archiveLength, TDrawRec& draw) {
    std::size_t first = 0;
    if (fields.size() == 6) {
        draw.Number = archiveLength + 1;
        draw.SetDateText(util::Cp1251ToUtf8(fields[0].substr(0, 9)));
        first = 1;
    } else if (fields.size() == 7) {
        draw.Number = TextToNumber(fields[0]);
        draw.SetDateText(util::Cp1251ToUtf8(fields[1].substr(0, 9)));
        first = 2;
    } else {
        return false;
    }
    for (int i = 0; i < NumbersPerDraw; ++i) {
        const int v = TextToNumber(fields[first + static_cast<std::size_t>(i)]);
        // A number that does not fit its byte cannot be stored: skip the line.
        if (v < 0 || v > 255) return false;
        draw.Values[i] = static_cast<std::uint8_t>(v);
    }
    return true;
}

} // namespace

std::vector<std::string> SplitCsvFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && IsBlank(line[i]))
        ++i;
    if (i == n) return fields;
    for (;;) {
        std::string field;
        if (i < n && line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(line[i++]);
            }
        } else {
            while (i < n && line[i] != ';' && !IsBlank(line[i]))
                field.push_back(line[i++]);
        }
        fields.push_back(std::move(field));
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n) break;
        if (line[i] == ';') {
            ++i;
            // A ";" at the very end of the line adds an empty last field.
            if (i >= n) {
                fields.emplace_back();
                break;
            }
            while (i < n && IsBlank(line[i]))
                ++i;
            if (i >= n) {
                fields.emplace_back();
                break;
            }
        }
    }
    return fields;
}

int ImportDrawsCsv(TDrawsArchive& archive, const std::filesystem::path& file,
                   util::TProgress& progress) {
    util::StatusScope status(
        progress, fmt::format("Импорт тиражей из файла \"{}\"...", file.filename().string()));
    const std::string bytes = util::ReadFileBytes(file);
    int added = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line(bytes.data() + pos, end - pos);
        pos = end + 1;
        if (util::Trim(line).empty()) continue;
        TDrawRec draw;
        if (!FieldsToDraw(SplitCsvFields(line), archive.Count(), draw)) continue;
        if (draw.Number > 0 && archive.FindDraw(draw.Number) < 0) {
            archive.Append(draw);
            ++added;
        }
    }
    archive.SaveDrawsFile(progress);
    return added;
}

std::string DrawsCsvText(const TDrawsArchive& archive) {
    std::string out;
    out.reserve(static_cast<std::size_t>(archive.Count()) * 32);
    for (const TDrawRec& d : archive.Draws()) {
        std::string date(d.Date, std::min<std::size_t>(d.DateLength, sizeof d.Date));
        std::string quoted;
        for (char c : date) {
            if (c == '"') quoted.push_back('"');
            quoted.push_back(c);
        }
        out += fmt::format("{};\"{}\";{};{};{};{};{}\r\n", d.Number, quoted, d.Values[0],
                           d.Values[1], d.Values[2], d.Values[3], d.Values[4]);
    }
    return out;
}

void ExportDrawsCsv(const TDrawsArchive& archive, const std::filesystem::path& file,
                    util::TProgress& progress) {
    util::StatusScope status(
        progress, fmt::format("Экспорт тиражей в файл \"{}\"...", file.filename().string()));
    util::WriteFileAtomic(file, DrawsCsvText(archive));
}

} // namespace brevant::model
