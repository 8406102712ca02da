#include "cli.h"

#include "util/error.h"

#include <algorithm>
#include <iostream>

namespace brevant::cli {

std::size_t TextWidth(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TFormat FormatOf(const TArgs& args) {
    if (args.Has("csv") && args.Has("json")) throw Error("choose one of --csv and --json");
    return args.Has("json") ? TFormat::Json : args.Has("csv") ? TFormat::Csv : TFormat::Table;
}

std::string CsvField(const std::string& f) {
    if (f.find_first_of(";\"\r\n") == std::string::npos) return f;
    std::string q = "\"";
    for (const char c : f)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + '"';
}

std::string Listing(const std::vector<std::string>& header, const std::vector<std::string>& keys,
                    const TRows& rows, TFormat format) {
    std::string out;
    if (format == TFormat::Json) {
        out += "[";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            out += r ? ",\n {" : "\n {";
            for (std::size_t i = 0; i < keys.size() && i < rows[r].size(); ++i) {
                if (i > 0) out += ", ";
                out += JsonText(keys[i]);
                out += ": ";
                out += JsonText(rows[r][i]);
            }
            out += "}";
        }
        return out + (rows.empty() ? "]" : "\n]");
    }
    if (format == TFormat::Csv) {
        auto line = [&](const std::vector<std::string>& fields) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) out += ';';
                out += CsvField(fields[i]);
            }
            out += '\n';
        };
        line(header);
        for (const auto& r : rows)
            line(r);
        return out;
    }
    std::vector<std::size_t> widths(header.size(), 0);
    for (std::size_t i = 0; i < header.size(); ++i)
        widths[i] = TextWidth(header[i]);
    for (const auto& r : rows)
        for (std::size_t i = 0; i < r.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], TextWidth(r[i]));
    auto line = [&](const std::vector<std::string>& fields) {
        std::string l;
        for (std::size_t i = 0; i < fields.size() && i < widths.size(); ++i) {
            if (i > 0) l += "  ";
            l += fields[i];
            l.append(widths[i] - TextWidth(fields[i]), ' ');
        }
        while (!l.empty() && l.back() == ' ')
            l.pop_back();
        out += l + '\n';
    };
    line(header);
    for (const auto& r : rows)
        line(r);
    return out;
}

void PrintListing(const std::vector<std::string>& header, const std::vector<std::string>& keys,
                  const TRows& rows, TFormat format) {
    std::cout << Listing(header, keys, rows, format) << (format == TFormat::Json ? "\n" : "");
}

} // namespace brevant::cli
