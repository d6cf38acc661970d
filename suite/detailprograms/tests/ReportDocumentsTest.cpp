// Myrden's documents as independent readers see them: the same two tables
// in every format, with the page the job asks for, and the job's records
// read back with their paths and option lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Cp1251.h"
#include "ReportProgram.h"

namespace fs = std::filesystem;

namespace {
// The Debian interpreter, whose readers scripts/test.sh installs.
std::vector<std::string> ReadBack(const std::string& script, const std::string& path)
{
    // The script goes to the shell inside single quotes, so the Python code uses double quotes
    // throughout and neither it nor the path may hold an apostrophe. Python's error output is
    // merged into the same stream, so a traceback comes back as lines and shows up in the failure
    // text of the size checks.
    const std::string command = "/usr/bin/python3 -c '" + script + "' '" + path + "' 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    // Without a pipe the answer is empty, which the tests catch when they check the number of
    // lines.
    if (pipe == nullptr)
        return lines;
    // One call takes at most 4095 characters, so a longer output line would come back as several
    // entries.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

// Gives each test a fresh folder, a job and two tables: one with numeric rows, one with a note and
// no rows. The second makes the formats show how they treat a table that has nothing to tabulate.
class ReportDocumentsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/myrdenXXXXXX";
        // A fatal failure in SetUp makes the framework skip the test body, so no test writes with
        // an empty folder name.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Paper size 8 with orientation 1 is what the tests read back as A3 landscape, 420 mm wide
        // and 297 mm high.
        job.PaperSize = 8;
        job.PaperOrient = 1;
        job.FontName = "Arial";
        job.FontSize = 11;
        TOutTable displacements;
        displacements.Title = "Перемещения: этап 1";
        displacements.Head = {"Участок", "UX, мм"};
        // The second column holds -2.5 and 0.125, which binary floating point represents exactly,
        // so the tests can compare their printed form without rounding.
        displacements.Rows = {{TOutCell{"", 1.0, true}, TOutCell{"", -2.5, true}},
                              {TOutCell{"", 1.0, true}, TOutCell{"", 0.125, true}}};
        TOutTable missing;
        missing.Title = "LOAD_SUPPORT";
        missing.Note = "Таблица не формируется этой версией программы.";
        tables = {displacements, missing};
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes the fixture's job and tables under the given name and answers the path for a reader.
    // The job stays the same between calls, so the extension in the name is what selects the
    // format.
    std::string Write(const char* name)
    {
        // The program's paths are CP1251, as the literals are; the readers get UTF-8.
        const std::string path = folder + "/" + name;
        std::string error;
        // The fatal ASSERT form needs a function returning void, so a failed write is recorded
        // here and the test goes on to the reader, whose own checks then fail as well.
        EXPECT_TRUE(WriteReportDocument(path, job, tables, error)) << error;
        return Cp1251ToUtf8(path);
    }

    std::string folder;
    TComposerJob job;
    std::vector<TOutTable> tables;
};
} // namespace

TEST_F(ReportDocumentsTest, TheSpreadsheetsHoldOneSheetATableWithNumbersAsNumbers)
{
    // openpyxl counts rows and columns from 1. Row 1 holds the title, row 2 the head and row 3 the
    // first data row, so cell(3,2) is the -2.5 of the first row and cell(4,2) the 0.125 of the
    // second.
    const std::vector<std::string> xlsx = ReadBack(
        "import openpyxl,sys\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "ws=wb.worksheets[0]\n"
        "print(len(wb.worksheets), ws.cell(1,1).value, ws.cell(2,2).value)\n"
        "print(repr(ws.cell(3,2).value), repr(ws.cell(4,2).value))\n"
        "print(ws.page_setup.paperSize, ws.page_setup.orientation)\n"
        "print(wb.worksheets[1].cell(2,1).value)\n",
        Write("Отчёт.xlsx"));
    // Fatal, because the lines are indexed below; printing the vector shows the traceback if the
    // script failed.
    ASSERT_EQ(xlsx.size(), 4u) << testing::PrintToString(xlsx);
    // The interpreter prints UTF-8 while the literals here are CP1251, so the expected text is
    // converted before comparing.
    EXPECT_EQ(xlsx[0], Cp1251ToUtf8("2 Перемещения: этап 1 UX, мм"));
    // repr tells a number from text: a cell stored as text would print with quotes around it.
    EXPECT_EQ(xlsx[1], "-2.5 0.125");
    EXPECT_EQ(xlsx[2], "8 landscape");
    // The table without rows still gets its own sheet, with the note in the row under the title.
    EXPECT_EQ(xlsx[3], Cp1251ToUtf8("Таблица не формируется этой версией программы."));

    // Here the elements are counted from 0: rows[2] is the first data row, after title and head,
    // and its cell [1] is the UX column.
    const std::vector<std::string> ods = ReadBack(
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf.table import Table, TableRow, TableCell\n"
        "from odf.style import PageLayoutProperties\n"
        "doc=load(sys.argv[1])\n"
        "sheets=doc.spreadsheet.getElementsByType(Table)\n"
        "rows=sheets[0].getElementsByType(TableRow)\n"
        "cell=rows[2].getElementsByType(TableCell)[1]\n"
        "print(len(sheets), cell.getAttribute(\"valuetype\"), cell.getAttribute(\"value\"))\n"
        "p=doc.automaticstyles.getElementsByType(PageLayoutProperties)[0]\n"
        "print(p.getAttribute(\"pagewidth\"), p.getAttribute(\"pageheight\"), p.getAttribute(\"printorientation\"))\n",
        Write("ST_1.ods"));
    ASSERT_EQ(ods.size(), 2u) << testing::PrintToString(ods);
    // Sheet count, stored cell type and stored value; the type float shows that the number was not
    // written as a string.
    EXPECT_EQ(ods[0], "2 float -2.5");
    // A3 landscape (ISO 216: 297 x 420 mm).
    EXPECT_EQ(ods[1], "420.0mm 297.0mm landscape");
}

TEST_F(ReportDocumentsTest, TheTextDocumentsHoldTheTitlesTheTablesAndThePage)
{
    // In the text document the title is a paragraph outside the table, so the head is the table's
    // row 0 and the data start at row 1. The page size is rounded because the format does not
    // store millimetres, and converting back can leave a small fraction.
    const std::vector<std::string> docx = ReadBack(
        "import docx,sys\n"
        "d=docx.Document(sys.argv[1])\n"
        "print(len(d.tables), d.paragraphs[0].text)\n"
        "t=d.tables[0]\n"
        "print(t.cell(0,1).text, t.cell(1,1).text, t.cell(2,1).text)\n"
        "s=d.sections[0]\n"
        "print(round(s.page_width.mm), round(s.page_height.mm), s.orientation)\n",
        Write("ST_1.docx"));
    ASSERT_EQ(docx.size(), 3u) << testing::PrintToString(docx);
    // One table for two entries: the one without rows leaves no table in the document.
    EXPECT_EQ(docx[0], Cp1251ToUtf8("1 Перемещения: этап 1"));
    EXPECT_EQ(docx[1], Cp1251ToUtf8("UX, мм -2.5 0.125"));
    EXPECT_EQ(docx[2], "420 297 LANDSCAPE (1)");

    // Heading [1] belongs to the second table, so the title is present even where no table
    // follows. Cells are counted row by row: two in the head, then 1 at index 2 and -2.5 at index
    // 3.
    const std::vector<std::string> odt = ReadBack(
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import teletype\n"
        "from odf.table import Table, TableCell\n"
        "from odf.text import H\n"
        "doc=load(sys.argv[1])\n"
        "print(len(doc.text.getElementsByType(Table)), teletype.extractText(doc.text.getElementsByType(H)[1]))\n"
        "print(teletype.extractText(doc.text.getElementsByType(TableCell)[3]))\n",
        Write("ST_1.odt"));
    ASSERT_EQ(odt.size(), 2u) << testing::PrintToString(odt);
    EXPECT_EQ(odt[0], "1 LOAD_SUPPORT");
    EXPECT_EQ(odt[1], "-2.5");

    // The page is searched as raw bytes, so the Cyrillic literal below matches without conversion.
    std::ifstream html(Write("ST_1.html"));
    const std::string text((std::istreambuf_iterator<char>(html)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("@page { size: 420.0mm 297.0mm; }"), std::string::npos);
    EXPECT_NE(text.find("<td>-2.5</td>"), std::string::npos);
    // The page keeps the code page its meta line names.
    EXPECT_NE(text.find("<h2>Перемещения: этап 1</h2>"), std::string::npos);

    // An extension with no writer must be refused with a reason, not answered with a file in some
    // other format.
    std::string error;
    EXPECT_FALSE(WriteReportDocument(folder + "/ST_1.pdf", job, tables, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ReportDocumentsTest, TheJobIsReadWithItsQuotedPathsUnitsAndTableRecords)
{
    const std::string path = folder + "/report.cfg";
    {
        // Binary mode keeps the CR LF pairs exactly as written, so the reader has to cope with
        // them itself.
        std::ofstream out(path, std::ios::binary);
        // The first path has a comma inside its quotes, which must not split the value. The lines
        // between TABLE and END belong to that table, so the first one gets MODULE, TYPE and
        // INDSTAGE and the second gets no options.
        out << std::string("KEPNAME,\"/r/a,b/report.kep\"\r\nOUTNAME,\"/r/ST_1.html\"\r\nPRJNAME,\"/p/Пример\"\r\n"
                            "UNIT,GEOM,мм\r\nENDLESSHEIGHT,0\r\nPAPER_ORIENT,1\r\nPAPER_SIZE,9\r\nFONT_NAME,\"Arial\"\r\n"
                            "FONT_SIZE,12\r\nTABLE,DISPL_STAGE\r\nMODULE,STAC\r\nTYPE,3\r\nINDSTAGE,4,1\r\nEND\r\n"
                            "TABLE,INITIAL_DATA\r\nEND\r\n");
    }
    TComposerJob read;
    ASSERT_TRUE(ReadComposerJob(path, read));
    EXPECT_EQ(read.KepName, "/r/a,b/report.kep");
    EXPECT_EQ(read.PrjName, "/p/Пример");
    ASSERT_EQ(read.Units.size(), 1u);
    EXPECT_EQ(read.Units[0].second, "мм");
    EXPECT_EQ(read.EndlessHeight, 0);
    EXPECT_EQ(read.PaperSize, 9);
    EXPECT_EQ(read.FontSize, 12);
    ASSERT_EQ(read.Tables.size(), 2u);
    EXPECT_EQ(read.Tables[0].Name, "DISPL_STAGE");
    // The 3 can only come from the TYPE line, since the other argument is 1.
    EXPECT_EQ(read.Tables[0].Int("TYPE", 1), 3);
    // The values of one option line come back separately and in their order: "INDSTAGE,4,1" gives
    // 4, then 1.
    EXPECT_EQ(read.Tables[0].All("INDSTAGE"), (std::vector<std::string>{"4", "1"}));
    EXPECT_TRUE(read.Tables[1].Options.empty());
    EXPECT_FALSE(ReadComposerJob(folder + "/none.cfg", read));
}

TEST_F(ReportDocumentsTest, AJobWithoutItsProjectCopyIsLoggedAsAnErrorAndOneWithoutOutputIsRefused)
{
    const std::string path = folder + "/report.cfg";
    // Writes the job file and runs it. The temporary stream is destroyed at the end of its
    // statement, so the text is flushed and the file closed before RunSummaryTables opens it. The
    // name hides the fixture's job inside this test.
    const auto job = [&](const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        return RunSummaryTables(path);
    };
    // With no OUTNAME there is nowhere to write the document, and the code is 2, the same as for a
    // job file that does not exist.
    EXPECT_EQ(job("KEPNAME,\"" + folder + "/none.kep\"\r\n" + "TABLE,DISPL_MAX\r\nEND\r\n"), 2);
    EXPECT_EQ(RunSummaryTables(folder + "/missing.cfg"), 2);

    // Now the output and the log are named but the project copy is absent: the run goes on, logs
    // the error and answers 1 instead of 2.
    EXPECT_EQ(job("KEPNAME,\"" + folder + "/none.kep\"\r\nOUTNAME,\"" + folder + "/ST_1.html\"\r\nPRJNAME,\"" + folder +
                  "/none\"\r\nLOGNAME,\"" + folder + "/report.log\"\r\nTABLE,DISPL_MAX\r\nMODULE,STAC\r\nEND\r\n"),
              1);
    std::ifstream log(folder + "/report.log", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Ошибка]"), std::string::npos) << text;
    EXPECT_NE(text.find("none.kep"), std::string::npos) << text;
    // The document is still written, without tables.
    EXPECT_TRUE(fs::exists(folder + "/ST_1.html"));
}

// A table the program does not make is still headed as the summary-tables
// window calls it, never by its record's name.
TEST(ReportTableTitleTest, RecordsAreHeadedInWords)
{
    // Two records may share one title, as the first two do, and a name the program does not know
    // falls back to the general title instead of appearing in the document.
    const struct {
        const char* Record;
        const char* Title;
    } cases[] = {
        {"LOAD_STRUCTURE", "Нагрузки на оборудование и конструкции"},
        {"LOAD_MAX_STRUCTURE", "Нагрузки на оборудование и конструкции"},
        {"LOAD_SUPPORT", "Нагрузки на опорные конструкции"},
        {"LOAD_RIGID_HANGER", "Нагрузки на жесткие подвески"},
        {"STRESS_STAGE_REDU", "Напряжения в переходах"},
        {"LOAD_DISPL_SPRING_SPEC", "Нагрузки и перемещения в подвесках со спецпружинами"},
        {"NO_SUCH_TABLE", "Сводная таблица"},
        {"", "Сводная таблица"},
    };
    // The record's name is added to the message because the loop would otherwise not show which
    // row failed.
    for (const auto& c : cases)
        EXPECT_EQ(ReportTableTitle(c.Record), c.Title) << c.Record;
}
