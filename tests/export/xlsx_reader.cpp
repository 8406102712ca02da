/*
 * Turns a workbook into comparable cells by unpacking the zip into memory and searching the XML
 * text for known tags, without an XML parser. ReadXlsx loads the shared strings before the cells,
 * because a cell may hold just an index into them, and then takes the sheet's settings and cells
 * from its first part. The helpers work on slices of that text, and values are unescaped after
 * they are cut out, so escaped signs cannot be mistaken for markup.
 */
#include "xlsx_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <stdexcept>

namespace brevant::test {

std::string TReadSheet::Text(int row, int column) const {
    const auto it = Cells.find({row, column});
    return it == Cells.end() ? std::string() : it->second.Text;
}

bool TReadSheet::IsNumber(int row, int column) const {
    const auto it = Cells.find({row, column});
    return it != Cells.end() && it->second.Kind == TReadCell::Number;
}

std::map<std::string, std::string> ReadZipParts(const std::filesystem::path& file) {
    // The deleter closes and frees the reader on the throwing paths too.
    std::unique_ptr<archive, int (*)(archive*)> a(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(a.get());
    if (archive_read_open_filename(a.get(), file.c_str(), 65536) != ARCHIVE_OK)
        throw std::runtime_error("not a zip: " + file.string());
    std::map<std::string, std::string> parts;
    archive_entry* entry = nullptr;
    int rc;
    // rc outlives the loop so that the normal end of the archive can be told from a header that
    // failed to read.
    while ((rc = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
        std::string data;
        char buf[65536];
        la_ssize_t n;
        while ((n = archive_read_data(a.get(), buf, sizeof buf)) > 0)
            data.append(buf, static_cast<std::size_t>(n));
        if (n < 0) throw std::runtime_error(archive_error_string(a.get()));
        parts[archive_entry_pathname(entry)] = std::move(data);
    }
    if (rc != ARCHIVE_EOF) throw std::runtime_error(archive_error_string(a.get()));
    return parts;
}

namespace {

// Expects each ampersand to open an entity that a semicolon closes.
std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const std::size_t semi = s.find(';', i);
        const std::string_view ent = s.substr(i + 1, semi - i - 1);
        if (ent == "amp")
            out += '&';
        else if (ent == "lt")
            out += '<';
        else if (ent == "gt")
            out += '>';
        else if (ent == "quot")
            out += '"';
        else if (ent == "apos")
            out += '\'';
        else if (!ent.empty() && ent[0] == '#') {
            const unsigned long cp = ent.size() > 1 && ent[1] == 'x'
                                         ? std::stoul(std::string(ent.substr(2)), nullptr, 16)
                                         : std::stoul(std::string(ent.substr(1)));
            // Writes the code point as UTF-8 in up to three bytes, which covers values up to
            // 0xFFFF. For example 0x418 gives 0xD0 0x98.
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                out += static_cast<char>(0xC0 | (cp >> 6));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (cp >> 12));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        // Goes on after the entity, so decoded text is not decoded again: "&amp;lt;" becomes
        // "&lt;" and not "<".
        i = semi;
    }
    return out;
}

// The value of attribute `name` inside the tag text `tag`.
std::string Attr(std::string_view tag, std::string_view name) {
    // The leading space and the trailing =" make the whole name match, so "r" is not found at the
    // end of a longer attribute name.
    std::string key = " ";
    key += name;
    key += "=\"";
    const std::size_t p = tag.find(key);
    if (p == std::string_view::npos) return {};
    const std::size_t start = p + key.size();
    return Unescape(tag.substr(start, tag.find('"', start) - start));
}

// Every text of <t> elements between `from` and `to`, joined (rich text runs included).
std::string TextsIn(std::string_view xml) {
    std::string out;
    std::size_t p = 0;
    while ((p = xml.find("<t", p)) != std::string_view::npos) {
        const std::size_t close = xml.find('>', p);
        // "<t" also begins longer tag names, which are skipped, as is an empty <t/>. A space means
        // that attributes follow.
        if (xml[p + 2] != '>' && xml[p + 2] != ' ') {
            p = close;
            continue;
        }
        const std::size_t end = xml.find("</t>", close);
        out += Unescape(xml.substr(close + 1, end - close - 1));
        p = end;
    }
    return out;
}

// "B12" → (11, 1).
std::pair<int, int> CellRef(std::string_view ref) {
    int col = 0;
    std::size_t i = 0;
    // The letters count from A = 1 and have no zero: "AA" is 1 * 26 + 1 = 27, which becomes index
    // 26.
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z')
        col = col * 26 + (ref[i++] - 'A' + 1);
    return {std::stoi(std::string(ref.substr(i))) - 1, col - 1};
}

} // namespace

TReadSheet ReadXlsx(const std::filesystem::path& file) {
    const auto parts = ReadZipParts(file);
    TReadSheet sheet;
    const std::string& book = parts.at("xl/workbook.xml");
    // The space keeps the enclosing "<sheets>" from matching.
    const std::size_t sp = book.find("<sheet ");
    if (sp != std::string::npos)
        sheet.Name = Attr(std::string_view(book).substr(sp, book.find('>', sp) - sp), "name");

    std::vector<std::string> shared;
    if (const auto it = parts.find("xl/sharedStrings.xml"); it != parts.end()) {
        std::string_view xml = it->second;
        std::size_t p = 0;
        while ((p = xml.find("<si>", p)) != std::string_view::npos) {
            const std::size_t end = xml.find("</si>", p);
            // An empty string is added as well, or the indexes in the cells would point to the
            // wrong entries.
            shared.push_back(TextsIn(xml.substr(p, end - p)));
            p = end;
        }
    }

    const std::string_view xml = parts.at("xl/worksheets/sheet1.xml");
    if (const std::size_t p = xml.find("<pane "); p != std::string_view::npos) {
        const std::string_view tag = xml.substr(p, xml.find('>', p) - p);
        // A missing or unfrozen pane leaves the count at 0.
        if (Attr(tag, "state") == "frozen" && !Attr(tag, "ySplit").empty())
            sheet.FrozenRows = std::stoi(Attr(tag, "ySplit"));
    }
    if (const std::size_t p = xml.find("<pageSetup "); p != std::string_view::npos)
        sheet.Orientation = Attr(xml.substr(p, xml.find('>', p) - p), "orientation");
    for (std::size_t p = 0; (p = xml.find("<col ", p)) != std::string_view::npos; ++p) {
        const std::string_view tag = xml.substr(p, xml.find('>', p) - p);
        // One element may cover several columns: min 2 and max 4 fill indexes 1 to 3. Columns
        // skipped in between stay 0.
        const int min = std::stoi(Attr(tag, "min")), max = std::stoi(Attr(tag, "max"));
        const double width = std::stod(Attr(tag, "width"));
        if (static_cast<int>(sheet.Widths.size()) < max)
            sheet.Widths.resize(static_cast<std::size_t>(max), 0);
        for (int c = min; c <= max; ++c)
            sheet.Widths[static_cast<std::size_t>(c - 1)] = width;
    }
    for (std::size_t p = 0; (p = xml.find("<c ", p)) != std::string_view::npos;) {
        const std::size_t tagEnd = xml.find('>', p);
        const std::string_view tag = xml.substr(p, tagEnd - p);
        const auto ref = CellRef(Attr(tag, "r"));
        // Such a cell has no closing tag, so the search below would run on to the next cell's end
        // and take its value.
        if (xml[tagEnd - 1] == '/') { // a blank cell with a format only
            p = tagEnd;
            continue;
        }
        const std::size_t end = xml.find("</c>", tagEnd);
        const std::string_view body = xml.substr(tagEnd + 1, end - tagEnd - 1);
        const std::string type = Attr(tag, "t");
        TReadCell cell;
        auto value = [&] {
            const std::size_t v = body.find("<v>");
            return v == std::string_view::npos
                       ? std::string()
                       : Unescape(body.substr(v + 3, body.find("</v>", v) - v - 3));
        };
        // Checked before the type, since a formula cell can also carry a type for its stored
        // result. Without the closing bracket the search also finds a formula tag with attributes.
        if (body.find("<f") != std::string_view::npos) {
            cell.Kind = TReadCell::Formula;
            cell.Text = value();
        } else if (type == "inlineStr") {
            cell.Text = TextsIn(body);
        } else if (type == "s") {
            cell.Text = shared.at(static_cast<std::size_t>(std::stoi(value())));
        } else if (type == "str") {
            cell.Text = value();
        } else {
            // In this format a cell without a type is a number.
            cell.Kind = TReadCell::Number;
            cell.Text = value();
        }
        sheet.Cells[ref] = std::move(cell);
        p = end;
    }
    return sheet;
}

} // namespace brevant::test
