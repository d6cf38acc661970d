// The document formats of Myrden: HTML of its own, XLSX through
// libxlsxwriter, and DOCX, ODT and ODS as zip packages (libzip) of plain
// XML written here.
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdio>
#include <memory>

#include "Cp1251.h"
#include "FileHolder.h"
#include "ReportProgram.h"
#include "TextTools.h"

namespace {
// Changes only the ASCII letters and ignores the locale, so the bytes of Cyrillic letters in a
// CP1251 path pass through untouched. That is enough for comparing extensions.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The extension without its dot, in lower case, or an empty string when the file name has none:
// "out.XLSX" gives "xlsx". CP1251 has one byte per character, so the byte search for a slash
// cannot hit the middle of a letter.
std::string ExtensionOf(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder. In "C:\v1.2\report" the dot is at 5 and the
    // slash at 7, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return Lower(path.substr(dot + 1));
}

// Escaped for XML and HTML; the text stays in its code page.
std::string Escape(const std::string& text)
{
    std::string out;
    // One pass over the input, so the ampersands of the entities just written are not escaped
    // again. The apostrophe is left as it is, so attribute values built from this text must stand
    // in double quotes.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The text shown for a cell in HTML, DOCX and ODF; the XLSX writer stores the number itself
// instead. Six significant digits are kept: 12.3456789 gives "12.3457", 999999 stays whole, and
// 1000000 turns into "1E+06".
std::string CellText(const TOutCell& cell)
{
    if (!cell.IsNumber)
        return cell.Text;
    std::string text;
    FormatToString(text, "%.6G", cell.Number);
    return text;
}

// The paper in millimetres by its Windows code (ISO 216 A3, A4, A5, B4, B5;
// ANSI Letter and Legal); A4 for any other.
void PaperMillimetres(int code, double& width, double& height)
{
    switch (code) {
    case 1: width = 215.9; height = 279.4; break;
    case 5: width = 215.9; height = 355.6; break;
    case 8: width = 297.0; height = 420.0; break;
    case 11: width = 148.0; height = 210.0; break;
    case 12: width = 250.0; height = 353.0; break;
    case 13: width = 176.0; height = 250.0; break;
    default: width = 210.0; height = 297.0; break;
    }
}

// The page as it is laid out, width first. The table of papers holds upright sizes only, so
// landscape swaps the two: A4 becomes 297 by 210. The job's default code of -1 falls through to
// A4.
void PageSize(const TComposerJob& job, double& width, double& height)
{
    PaperMillimetres(job.PaperSize, width, height);
    if (job.PaperOrient == 1)
        std::swap(width, height);
}

bool WriteHtml(const std::string& path, const TComposerJob& job, const std::vector<TOutTable>& tables,
               std::string& error)
{
    // Only the file name is converted to UTF-8. The contents are written in CP1251 as they are
    // held, which has to agree with the charset declared in the head.
    CFileHolder file(std::fopen(Cp1251ToUtf8(path).c_str(), "wb"));
    if (file == nullptr) {
        error = "не удалось создать файл " + path;
        return false;
    }
    std::FILE* o = file.get();
    double width = 0.0, height = 0.0;
    PageSize(job, width, height);
    std::fputs("<html><head><meta charset=\"windows-1251\"><title>Сводные таблицы</title>\n<style>\n", o);
    FilePrintf(o, "@page { size: %.1fmm %.1fmm; }\n", width, height);
    FilePrintf(o, "body { font-family: \"%s\"; font-size: %dpt; }\n", Escape(job.FontName).c_str(), job.FontSize);
    std::fputs("table { border-collapse: collapse; }\ntd, th { border: 1px solid black; padding: 2px 4px; }\n", o);
    // A zero EndlessHeight means paged output: the style starts a new page at each table title.
    // Otherwise the tables run on one after another.
    if (job.EndlessHeight == 0)
        std::fputs("h2 { page-break-before: always; }\n", o);
    std::fputs("</style></head><body>\n", o);
    for (const TOutTable& table : tables) {
        FilePrintf(o, "<h2>%s</h2>\n", Escape(table.Title).c_str());
        if (!table.Note.empty())
            FilePrintf(o, "<p>%s</p>\n", Escape(table.Note).c_str());
        // A table without column captions is a message, a title with a note, as made when results
        // are missing. Its heading and note are already out, and no grid follows.
        if (table.Head.empty())
            continue;
        std::fputs("<table>\n<tr>", o);
        for (const std::string& head : table.Head)
            FilePrintf(o, "<th>%s</th>", Escape(head).c_str());
        std::fputs("</tr>\n", o);
        for (const auto& row : table.Rows) {
            std::fputs("<tr>", o);
            for (const TOutCell& cell : row)
                FilePrintf(o, "<td>%s</td>", Escape(CellText(cell)).c_str());
            std::fputs("</tr>\n", o);
        }
        std::fputs("</table>\n", o);
    }
    std::fputs("</body></html>\n", o);
    if (std::ferror(o) != 0) {
        error = "ошибка записи файла " + path;
        return false;
    }
    return true;
}

// One sheet per table. The library takes its strings in UTF-8, hence the conversion of each text,
// and it writes the file only in workbook_close, so a path that cannot be written shows up there
// and not at workbook_new.
bool WriteXlsx(const std::string& path, const TComposerJob& job, const std::vector<TOutTable>& tables,
               std::string& error)
{
    lxw_workbook* book = workbook_new(Cp1251ToUtf8(path).c_str());
    if (book == nullptr) {
        error = "не удалось создать файл " + path;
        return false;
    }
    // The format belongs to the workbook and is released with it.
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    int number = 0;
    for (const TOutTable& table : tables) {
        std::string name;
        // Sheets are named by number, not by title, because sheet names must be unique and short,
        // while titles can repeat and run long. The literal is CP1251 like the other texts, so it
        // is converted too.
        FormatToString(name, "Таблица %d", ++number);
        lxw_worksheet* sheet = workbook_add_worksheet(book, Cp1251ToUtf8(name).c_str());
        if (sheet == nullptr)
            continue;
        // The paper code is passed on as it is, without going through millimetres. The library
        // takes it in one byte, so only 1 to 255 are handed over; the job's default of -1 leaves
        // the sheet's own default paper.
        if (job.PaperSize > 0 && job.PaperSize < 256)
            worksheet_set_paper(sheet, static_cast<std::uint8_t>(job.PaperSize));
        if (job.PaperOrient == 1)
            worksheet_set_landscape(sheet);
        else
            worksheet_set_portrait(sheet);
        worksheet_write_string(sheet, 0, 0, Cp1251ToUtf8(table.Title).c_str(), bold);
        // The next free row. The title takes row 0; with a note the captions land in row 2,
        // without one in row 1.
        lxw_row_t row = 1;
        if (!table.Note.empty())
            worksheet_write_string(sheet, row++, 0, Cp1251ToUtf8(table.Note).c_str(), nullptr);
        for (std::size_t c = 0; c < table.Head.size(); ++c)
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), Cp1251ToUtf8(table.Head[c]).c_str(), bold);
        if (!table.Head.empty())
            ++row;
        // Rows are written here even when there are no captions, unlike in the HTML and DOCX
        // writers.
        for (const auto& cells : table.Rows) {
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Numbers go in as numeric cells with the full double value, so the sheet can
                // calculate with them; the six-digit text of CellText is not used.
                if (cells[c].IsNumber)
                    worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c), cells[c].Number, nullptr);
                else
                    worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), Cp1251ToUtf8(cells[c].Text).c_str(),
                                           nullptr);
            }
            ++row;
        }
    }
    // A workbook needs at least one sheet to open. The null name lets the library choose one.
    if (tables.empty())
        workbook_add_worksheet(book, nullptr);
    // Closing writes the file and also frees the workbook, whether or not it succeeds, so book
    // must not be touched after this call on either path.
    if (workbook_close(book) != LXW_NO_ERROR) {
        error = "ошибка записи файла " + path;
        return false;
    }
    return true;
}

// A zip package of named parts; the first part is stored uncompressed (the
// ODF mimetype must be).
bool WritePackage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts,
                  std::string& error)
{
    int code = 0;
    // An existing file is replaced. The package is put together in memory and reaches the disk
    // only in zip_close.
    zip_t* archive = zip_open(Cp1251ToUtf8(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        error = "не удалось создать файл " + path;
        return false;
    }
    bool ok = true;
    bool first = true;
    for (const auto& [name, content] : parts) {
        // The last argument 0 tells libzip not to take over the buffer. It keeps a pointer and
        // reads the bytes in zip_close, so parts must stay alive and unchanged until then; both
        // callers hold it in a local vector across the call.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = source != nullptr ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds. After a failure it still
            // belongs to this function and has to be freed here.
            if (source != nullptr)
                zip_source_free(source);
            ok = false;
            break;
        }
        // The other parts keep the default compression. In a DOCX the first part is the content
        // type list, which may be stored uncompressed as well.
        if (first)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        first = false;
    }
    if (!ok) {
        // Discarding drops the archive without writing it, so a half-filled package is not left
        // behind.
        zip_discard(archive);
        error = "ошибка записи файла " + path;
        return false;
    }
    // The data is read and written here, so a full disk is reported at this point. A failed
    // zip_close leaves the archive open, and it must still be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        error = "ошибка записи файла " + path;
        return false;
    }
    return true;
}

// XML parts are UTF-8.
std::string X(const std::string& text)
{
    // The characters Escape handles and writes are ASCII, which has the same bytes in CP1251 and
    // UTF-8, so escaping before the conversion loses nothing.
    return Cp1251ToUtf8(Escape(text));
}

// Collects the whole body in one string, then adds the page settings, the default font and the
// fixed parts that tie the package together.
bool WriteDocx(const std::string& path, const TComposerJob& job, const std::vector<TOutTable>& tables,
               std::string& error)
{
    double width = 0.0, height = 0.0;
    PageSize(job, width, height);
    // Twentieths of a point; half-points for the font.
    const auto twips = [](double mm) { return static_cast<long>(mm / 25.4 * 1440.0 + 0.5); };
    std::string body;
    // The run properties must come before the text inside a run. The preserve attribute keeps
    // leading and trailing spaces, which XML readers of this format would otherwise drop.
    const auto paragraph = [&](const std::string& text, bool boldText) {
        body += "<w:p><w:r>";
        if (boldText)
            body += "<w:rPr><w:b/></w:rPr>";
        body += "<w:t xml:space=\"preserve\">" + X(text) + "</w:t></w:r></w:p>";
    };
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const TOutTable& table = tables[t];
        // The break goes before each table but the first, so the document does not open with a
        // blank page.
        if (t > 0 && job.EndlessHeight == 0)
            body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
        paragraph(table.Title, true);
        if (!table.Note.empty())
            paragraph(table.Note, false);
        if (table.Head.empty())
            continue;
        body += "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
                "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" "
                "w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr>";
        body += "<w:tblGrid>";
        // One grid column per caption. The rows bring their own cells, so a row should be as long
        // as the head.
        for (std::size_t c = 0; c < table.Head.size(); ++c)
            body += "<w:gridCol/>";
        body += "</w:tblGrid>";
        // Takes plain strings so that the captions and the data rows share it; the data cells are
        // first turned into text with CellText.
        const auto row = [&](const std::vector<std::string>& cells) {
            body += "<w:tr>";
            for (const std::string& cell : cells)
                body += "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">" + X(cell) + "</w:t></w:r></w:p></w:tc>";
            body += "</w:tr>";
        };
        row(table.Head);
        for (const auto& cells : table.Rows) {
            std::vector<std::string> texts;
            for (const TOutCell& cell : cells)
                texts.push_back(CellText(cell));
            row(texts);
        }
        // The empty paragraph closes the table off from what follows. Word joins tables that stand
        // directly next to each other.
        body += "</w:tbl><w:p/>";
    }
    std::string section;
    // The section properties must be the last child of the body. Width and height are already
    // swapped for landscape, and the orient attribute only states it. A4 upright gives 210 / 25.4
    // * 1440 + 0.5, cut to 11906, by 16838.
    FormatToString(section, "<w:sectPr><w:pgSz w:w=\"%ld\" w:h=\"%ld\"%s/></w:sectPr>", twips(width), twips(height),
                   job.PaperOrient == 1 ? " w:orient=\"landscape\"" : "");
    const std::string ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    std::string styles;
    // The font size is given in half-points, so a job size of 10 is written as 20.
    FormatToString(styles,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles %s><w:docDefaults>"
                   "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"%s\" w:hAnsi=\"%s\" w:cs=\"%s\"/><w:sz w:val=\"%d\"/>"
                   "</w:rPr></w:rPrDefault></w:docDefaults></w:styles>",
                   ns.c_str(), X(job.FontName).c_str(), X(job.FontName).c_str(), X(job.FontName).c_str(), job.FontSize * 2);
    // The package is found by following names: the root relations lead to word/document.xml, and
    // its own relations lead to styles.xml. A renamed part has to be changed in its relation and
    // in the content type list too.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/><Override "
         "PartName=\"/word/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {"word/_rels/document.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
         "Target=\"styles.xml\"/></Relationships>"},
        {"word/styles.xml", styles},
        {"word/document.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document " + ns +
                                  "><w:body>" + body + section + "</w:body></w:document>"},
    };
    return WritePackage(path, parts, error);
}

// Pasted as attributes into the root elements of both content.xml and styles.xml; it ends with the
// version attribute, which ODF expects there.
const char* const OdfNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\"";

// Builds both ODF kinds from the same tables. A text document puts title and note in front of the
// table; a spreadsheet body holds only tables, so there they become the first rows of the sheet.
bool WriteOdf(const std::string& path, const TComposerJob& job, const std::vector<TOutTable>& tables, bool spreadsheet,
              std::string& error)
{
    double width = 0.0, height = 0.0;
    PageSize(job, width, height);
    const std::string mime =
        spreadsheet ? "application/vnd.oasis.opendocument.spreadsheet" : "application/vnd.oasis.opendocument.text";
    std::string body;
    const auto cell = [](const TOutCell& value) {
        if (value.IsNumber) {
            std::string text;
            // The attribute carries nine significant digits for calculation and the paragraph the
            // six digits shown: one third gives 0.333333333 and 0.333333.
            FormatToString(text, "<table:table-cell office:value-type=\"float\" office:value=\"%.9G\"><text:p>%s</text:p>"
                                 "</table:table-cell>",
                           value.Number, CellText(value).c_str());
            return text;
        }
        return "<table:table-cell office:value-type=\"string\"><text:p>" + X(value.Text) +
               "</text:p></table:table-cell>";
    };
    int number = 0;
    for (const TOutTable& table : tables) {
        std::string name;
        // Counted before a table can be skipped below, so the number follows the table's place in
        // the list. It also keeps the table names unique.
        FormatToString(name, "Таблица %d", ++number);
        if (!spreadsheet) {
            body += "<text:h text:outline-level=\"2\">" + X(table.Title) + "</text:h>";
            if (!table.Note.empty())
                body += "<text:p>" + X(table.Note) + "</text:p>";
        }
        // In a spreadsheet a table without captions is kept, because its title and note exist only
        // as rows of the sheet.
        if (table.Head.empty() && !spreadsheet)
            continue;
        // A repeat count must be positive, so a table without captions still declares one column.
        std::size_t columns = std::max<std::size_t>(table.Head.size(), 1);
        body += "<table:table table:name=\"" + X(name) + "\"><table:table-column table:number-columns-repeated=\"" +
                std::to_string(columns) + "\"/>";
        if (spreadsheet) {
            body += "<table:table-row>" + cell(TOutCell{table.Title, 0.0, false}) + "</table:table-row>";
            if (!table.Note.empty())
                body += "<table:table-row>" + cell(TOutCell{table.Note, 0.0, false}) + "</table:table-row>";
        }
        if (!table.Head.empty()) {
            body += "<table:table-row>";
            for (const std::string& head : table.Head)
                body += cell(TOutCell{head, 0.0, false});
            body += "</table:table-row>";
        }
        for (const auto& cells : table.Rows) {
            body += "<table:table-row>";
            for (const TOutCell& value : cells)
                body += cell(value);
            body += "</table:table-row>";
        }
        body += "</table:table>";
    }
    const std::string kind = spreadsheet ? "office:spreadsheet" : "office:text";
    std::string styles;
    // The master page refers to the page layout by the name pm1, so the two names must stay equal
    // or the paper size is lost.
    FormatToString(styles,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles %s><office:font-face-decls/>"
                   "<office:styles><style:default-style style:family=\"paragraph\"><style:text-properties "
                   "style:font-name=\"%s\" fo:font-family=\"%s\" fo:font-size=\"%dpt\"/></style:default-style>"
                   "</office:styles><office:automatic-styles><style:page-layout style:name=\"pm1\">"
                   "<style:page-layout-properties fo:page-width=\"%.1fmm\" fo:page-height=\"%.1fmm\" "
                   "style:print-orientation=\"%s\"/></style:page-layout></office:automatic-styles>"
                   "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"pm1\"/>"
                   "</office:master-styles></office:document-styles>",
                   OdfNamespaces, X(job.FontName).c_str(), X(job.FontName).c_str(), job.FontSize, width, height,
                   job.PaperOrient == 1 ? "landscape" : "portrait");
    // The order matters: mimetype has to be first, because WritePackage leaves only the first part
    // uncompressed. Its text must equal the media type of the root entry in the manifest, so both
    // come from mime.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"mimetype", mime},
        {"META-INF/manifest.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
         "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"" + mime +
             "\"/><manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
             "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
             "</manifest:manifest>"},
        {"content.xml", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") +
                            OdfNamespaces + "><office:body><" + kind + ">" + body + "</" + kind +
                            "></office:body></office:document-content>"},
        {"styles.xml", styles},
    };
    return WritePackage(path, parts, error);
}
} // namespace

// The extension of the output path alone picks the format, in either letter case. On false, error
// holds a message for the log; an unknown extension is refused before a file is created.
bool WriteReportDocument(const std::string& path, const TComposerJob& job, const std::vector<TOutTable>& tables,
                         std::string& error)
{
    const std::string extension = ExtensionOf(path);
    if (extension == "html" || extension == "htm")
        return WriteHtml(path, job, tables, error);
    if (extension == "xlsx")
        return WriteXlsx(path, job, tables, error);
    if (extension == "docx")
        return WriteDocx(path, job, tables, error);
    if (extension == "odt")
        return WriteOdf(path, job, tables, false, error);
    if (extension == "ods")
        return WriteOdf(path, job, tables, true, error);
    error = "неизвестный формат документа " + path;
    return false;
}
