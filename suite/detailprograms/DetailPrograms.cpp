/*
 * Two command-line steps share a text format of comma-separated records. The first reads runs,
 * parts and tees from a data file, tracking the open block by a level, and writes their sizes with
 * a VALID mark for each part and tee. The second follows a job file and turns such a result file
 * into an HTML table. Both read the format through ReadRecord, so a key renamed in the writer must
 * be renamed in the table step as well. Exit code 2 means failure; the table step also returns 1
 * for warnings.
 */
#include "DetailPrograms.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "FileHolder.h"
#include "ReportJob.h"
#include "TextTools.h"

namespace {

// Paths are passed around in code page 1251, as the records hold them, and are converted only
// here, at the moment of opening.
std::FILE* OpenCp1251(const std::string& path, const char* mode)
{
    return std::fopen(Cp1251ToUtf8(path).c_str(), mode);
}

// One record: its key (upper-cased) and its comma-separated fields, quotes
// of a quoted field dropped. A quote inside a quoted field that is not
// followed by a comma or the line's end is part of it: a folder's name may
// hold quotes.
struct TRecord {
    std::string Key;
    std::vector<std::string> Fields;
};

// Fills the record from the next line that is neither empty nor starts with '*', and returns false
// when no more can be read. The record is cleared only once such a line is found, so after false
// it still holds the previous one.
bool ReadRecord(std::FILE* file, TRecord& record)
{
    char buffer[2048];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        TrimSpaces(buffer);
        if (buffer[0] == '\0' || buffer[0] == '*')
            continue;
        record.Key.clear();
        record.Fields.clear();
        std::string field;
        bool quoted = false;
        bool first = true;
        auto close = [&] {
            std::string text = field;
            // As large as the line buffer, so a field, being part of one line, fits.
            char trimmed[2048];
            TrimCopy(text.c_str(), trimmed);
            if (first) {
                record.Key = trimmed;
                StringToUpper(record.Key);
            } else {
                record.Fields.push_back(trimmed);
            }
            first = false;
            field.clear();
        };
        const auto closesField = [](const char* after) {
            while (*after == ' ' || *after == '\t')
                ++after;
            return *after == ',' || *after == '\0' || *after == '\r' || *after == '\n';
        };
        for (const char* p = buffer; *p != '\0'; ++p) {
            // The line "old "new" pipes",1 gives the fields old "new" pipes and 1: the inner
            // quotes are followed by n and p, so they stay, while the last one stands before a
            // comma and closes.
            if (*p == '"' && (!quoted || closesField(p + 1)))
                quoted = !quoted;
            else if (*p == ',' && !quoted)
                close();
            else
                field += *p;
        }
        // No comma follows the last field, so it is closed here. A bare END thus has a key and no
        // fields.
        close();
        return true;
    }
    return false;
}

// A part of a run as the data file gives it.
struct TPart {
    // Sizes stay text and are written as they were read. Entry 0 of Dh and S is the start of the
    // part, entry 1 the end of a reducer.
    std::string Kind; // PIPE, ELBOW, REDUCER
    std::string Section;
    std::vector<std::string> Dh;
    std::vector<std::string> S;
};

struct TRun {
    std::vector<std::string> Head; // number, start node, end node
    std::vector<TPart> Parts;
};

struct TTee {
    std::string Node;
    std::vector<std::pair<std::string, std::string>> Sizes;
};

// Opens the listing for each message and appends. An empty name or a listing that can't be opened
// is passed over, so logging never changes the exit code.
void Log(const std::string& listing, const char* text)
{
    if (listing.empty())
        return;
    CFileHolder file(OpenCp1251(listing, "ab"));
    if (file != nullptr)
        std::fputs(text, file.get());
}

} // namespace

// Reads the whole data file before writing anything, so NAMEOUT and NAMEERR may stand anywhere in
// it; the last of each counts. A key that doesn't fit the current level is ignored.
int RunQuorran(const std::string& dataPath)
{
    CFileHolder data(OpenCp1251(dataPath, "rb"));
    if (data == nullptr)
        return 2;
    std::string resultPath, listingPath;
    std::vector<TRun> runs;
    std::vector<TTee> tees;
    TRecord record;
    // 0 outside a block, 1 in a run, 2 in a part of it, 3 in a tee, 4 in an
    // insert, 5 in a part's ring.
    int level = 0;
    while (ReadRecord(data.get(), record)) {
        const std::string& key = record.Key;
        // A missing field reads as an empty string, so short records need no check of their own.
        const auto field = [&](std::size_t i) { return i < record.Fields.size() ? record.Fields[i] : std::string(); };
        if (key == "NAMEOUT") {
            resultPath = field(0);
        } else if (key == "NAMEERR") {
            listingPath = field(0);
        } else if (key == "SE" && level == 0) {
            runs.push_back(TRun{record.Fields, {}});
            level = 1;
        } else if ((key == "PIPE" || key == "ELBOW" || key == "REDUCER") && (level == 1 || level == 2)) {
            // Accepted at level 2 too, so a new part may follow without an END. Levels 1 and 2 are
            // reached only after an SE, so there is a run to add to.
            runs.back().Parts.push_back(TPart{key, field(0), {}, {}});
            level = 2;
        } else if ((key == "DH" || key == "S") && level == 2) {
            (key == "DH" ? runs.back().Parts.back().Dh : runs.back().Parts.back().S) = record.Fields;
        } else if (key == "DHE" && level == 2 && !record.Fields.empty()) {
            // A reducer gives its end diameter apart.
            runs.back().Parts.back().Dh.resize(1);
            // DH,219,159 followed by DHE,133 leaves 219 and 133. DHE has to come after DH, which
            // replaces the whole list.
            runs.back().Parts.back().Dh.push_back(record.Fields[0]);
        } else if (key == "TEE" && level == 0) {
            tees.push_back(TTee{field(0), {}});
            level = 3;
        } else if ((key == "DHM" || key == "SM" || key == "DHC" || key == "SC") && level == 3) {
            tees.back().Sizes.emplace_back(key, field(0));
        } else if (key == "INSET" && level == 0) {
            // Nothing is kept from an insert; the level only stops its records from being taken
            // for others until its END.
            level = 4;
        } else if (key == "RING" && level == 2) {
            // Keeps DH and S inside the ring from overwriting those of the part, which are taken
            // at level 2 only.
            level = 5;
        } else if (key == "END" && level > 0) {
            // Steps back one block: SE, PIPE, RING and three ENDs go through 1, 2, 5, 2, 1, 0.
            level = level == 5 ? 2 : level == 2 ? 1 : 0;
        } else if (key == "END") {
            // The blocks of soils and histories close at the top level.
        }
    }
    if (resultPath.empty()) {
        Log(listingPath, "[Ошибка] Подбор деталей: не задан файл результатов (NAMEOUT)\n");
        return 2;
    }
    CFileHolder out(OpenCp1251(resultPath, "wb"));
    if (out == nullptr) {
        Log(listingPath, ("[Ошибка] Подбор деталей: не удалось создать файл " + resultPath + "\n").c_str());
        return 2;
    }
    std::FILE* o = out.get();
    // Starts with '*', so ReadRecord skips it when the result is read back.
    std::fputs("* Подбор деталей: размеры деталей сохранены\n", o);
    int parts = 0;
    for (const TRun& run : runs) {
        FilePrintf(o, "SE,%s,%s,%s\n", run.Head.size() > 0 ? run.Head[0].c_str() : "0",
                   run.Head.size() > 1 ? run.Head[1].c_str() : "0", run.Head.size() > 2 ? run.Head[2].c_str() : "0");
        for (const TPart& part : run.Parts) {
            FilePrintf(o, "%s,%s,0\n", part.Kind.c_str(), part.Section.c_str());
            // A part needs both a diameter and a wall entry. Otherwise it is listed with VALID,0,
            // has no size lines and isn't counted.
            const bool sized = !part.Dh.empty() && !part.S.empty();
            FilePrintf(o, "VALID,%d\n", sized ? 1 : 0);
            if (!sized)
                continue;
            ++parts;
            FilePrintf(o, "DH,%s\nS,%s\n", part.Dh[0].c_str(), part.S[0].c_str());
            if (part.Kind == "REDUCER" && part.Dh.size() > 1 && part.S.size() > 1)
                FilePrintf(o, "DHEND,%s\nSEND,%s\n", part.Dh[1].c_str(), part.S[1].c_str());
        }
    }
    for (const TTee& tee : tees) {
        FilePrintf(o, "TEE,%s\n", tee.Node.c_str());
        FilePrintf(o, "VALID,%d\n", tee.Sizes.empty() ? 0 : 1);
        for (const auto& [key, value] : tee.Sizes)
            FilePrintf(o, "%s,%s\n", key.c_str(), value.c_str());
        if (!tee.Sizes.empty())
            ++parts;
    }
    // Must be asked before the reset, which closes the file and leaves o unusable.
    const bool written = std::ferror(o) == 0;
    out.reset();
    std::string summary;
    FormatToString(summary,
                   "---------------------- ПОДБОР ДЕТАЛЕЙ ----------------------\n\nДеталей с размерами: %d\n\n"
                   "---------------------- Ошибки %d  ----------------------\n",
                   parts, written ? 0 : 1);
    Log(listingPath, summary.c_str());
    return written ? 0 : 2;
}

// Returns 0 for a clean table, 1 if the result file can't be opened or holds a VALID,0, and 2 if
// the job or page can't be opened, the table isn't PODBOR or writing fails. Without a result file
// the page is still written, with an empty table.
int RunMyrden(const std::string& jobPath)
{
    CFileHolder job(OpenCp1251(jobPath, "rb"));
    if (job == nullptr)
        return 2;
    TReportJob request;
    ReadReportJob(job.get(), request);
    const std::string& outName = request.OutName;
    const std::string& resName = request.ResName;
    const std::string& project = request.PrjName;
    const std::string& table = request.Table;
    TRecord record;
    if (outName.empty() || table != "PODBOR")
        return 2;
    CFileHolder out(OpenCp1251(outName, "wb"));
    if (out == nullptr)
        return 2;
    std::FILE* o = out.get();
    std::fputs("<html><head><meta charset=\"windows-1251\"><title>Подбор деталей</title></head><body>\n", o);
    FilePrintf(o, "<h1>Подбор деталей</h1>\n<p>%s</p>\n", project.c_str());
    std::fputs("<table border=\"1\">\n<tr><th>Блок</th><th>Деталь</th><th>Величина</th><th>Значение</th></tr>\n", o);
    bool warnings = false;
    CFileHolder result(OpenCp1251(resName, "rb"));
    if (result == nullptr) {
        warnings = true;
    } else {
        // Block and part carry over to the rows that follow. SE,3 then PIPE,A then DH,219 gives a
        // row with run 3, PIPE A, DH and 219. A new SE clears the part so that the last one of the
        // previous run doesn't linger.
        std::string block, part;
        while (ReadRecord(result.get(), record)) {
            const std::string value = record.Fields.empty() ? std::string() : record.Fields[0];
            if (record.Key == "SE") {
                block = "Участок " + value;
                part.clear();
            } else if (record.Key == "TEE") {
                block = "Тройник " + value;
                part = "TEE";
            } else if (record.Key == "PIPE" || record.Key == "ELBOW" || record.Key == "REDUCER") {
                part = record.Key + " " + value;
            } else if (record.Key == "VALID") {
                // Only raises the exit code; the mark itself gets no row.
                if (value == "0")
                    warnings = true;
            } else {
                FilePrintf(o, "<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>\n", block.c_str(), part.c_str(),
                           record.Key.c_str(), value.c_str());
            }
        }
    }
    std::fputs("</table>\n</body></html>\n", o);
    if (std::ferror(o) != 0)
        return 2;
    return warnings ? 1 : 0;
}

int QuorranMain(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    return RunQuorran(Utf8ToCp1251(argv[1]));
}

int MyrdenMain(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    return RunMyrden(Utf8ToCp1251(argv[1]));
}
