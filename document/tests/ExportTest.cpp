#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <sstream>

#include "DocumentFixture.h"
#include "ChildProcess.h"
#include "FileUtilities.h"
#include "PipelineViewPort.h"
#include "TempFolder.h"

namespace {

struct TDxfLine {
    std::string Layer;
    std::array<double, 6> Points{}; // start x y z, end x y z
};

// The LINE entities of a DXF drawing, read as code and value pairs.
std::vector<TDxfLine> ReadDxfLines(const std::string& text)
{
    std::vector<TDxfLine> lines;
    std::istringstream in(text);
    std::string code, value;
    bool inLine = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        const int group = std::stoi(code);
        if (group == 0) {
            inLine = value == "LINE";
            if (inLine)
                lines.emplace_back();
            continue;
        }
        if (!inLine)
            continue;
        if (group == 8)
            lines.back().Layer = value;
        const int slots[] = {10, 20, 30, 11, 21, 31};
        for (int i = 0; i < 6; ++i)
            if (group == slots[i])
                lines.back().Points[i] = std::stod(value);
    }
    return lines;
}

// A pipeline view turned a quarter about Z: X shows as Y, Y as -X.
class TTurnedView : public TOpenGLView, public TPipelineViewPort {
public:
    CVector3D GetElementColor(const TElement*, int) const override { return CVector3D(); }
    void GetAxesInView(CVector3D& x, CVector3D& y, CVector3D& z) const override
    {
        x = CVector3D(0.0f, 1.0f, 0.0f);
        y = CVector3D(-1.0f, 0.0f, 0.0f);
        z = CVector3D(0.0f, 0.0f, 1.0f);
    }
};

class ExportTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        document.SetPathName((Folder + "p.kep").c_str());
        AddRun(1, 1, 2, 2);
    }
    // Entries of the temporary folder other than the test's own files.
    int TemporaryLeftovers() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folder))
            count += entry.path().filename().string().rfind("KEP", 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(ExportTest, ADrawingHoldsTheRunAxesInTheIdentityOrientationWithoutAView)
{
    const std::string target = Folder + "drawing.DXF";
    EXPECT_TRUE(document.Export(target.c_str()));
    const std::vector<TDxfLine> lines = ReadDxfLines(Read(target));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("RUN1", lines[0].Layer);
    const std::array<double, 6> first = {0, 0, 0, 1000, 0, 0};
    const std::array<double, 6> second = {1000, 0, 0, 2000, 0, 0};
    EXPECT_EQ(first, lines[0].Points);
    EXPECT_EQ(second, lines[1].Points);
    EXPECT_EQ(0, TemporaryLeftovers());
    EXPECT_TRUE(shell.Questions.empty());
    // The hourglass while the converter runs.
    EXPECT_EQ((std::vector<std::string>{"Busy", "NotBusy"}), shell.Calls);
    // The document's own path and state are untouched.
    EXPECT_EQ("p", document.GetName());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ExportTest, TheActivePipelineViewTurnsTheDrawing)
{
    TTurnedView turned;
    TRecordingView plain; // not a pipeline view: identity
    const std::string target = Folder + "drawing.dxf";
    shell.ActiveView = &plain;
    ASSERT_TRUE(document.Export(target.c_str()));
    EXPECT_EQ(1000.0, ReadDxfLines(Read(target)).at(0).Points[3]);
    shell.ActiveView = &turned;
    ASSERT_TRUE(document.Export(target.c_str()));
    const std::array<double, 6> turnedFirst = {0, 0, 0, 0, 1000, 0};
    EXPECT_EQ(turnedFirst, ReadDxfLines(Read(target)).at(0).Points);
}

TEST_F(ExportTest, OtherExtensionsAndUnbuiltFormatsAnswerFalse)
{
    // An unknown extension: no message, nothing written, nothing left over.
    EXPECT_FALSE(document.Export((Folder + "model.txt").c_str()));
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(0, TemporaryLeftovers());
    // The converter refuses these formats: a failed export, said once each.
    for (const char* name : {"model.gux", "model.CII"}) {
        SCOPED_TRACE(name);
        shell.Questions.clear();
        EXPECT_FALSE(document.Export((Folder + name).c_str()));
        ASSERT_EQ(1u, shell.Questions.size());
        EXPECT_EQ("Модуль Lurkam.exe завершился с ошибкой!", shell.Questions[0]);
        EXPECT_FALSE(std::filesystem::exists(Folder + name));
    }
}

// No converter where it is looked for: the start failure is told once, and
// no target appears.
TEST_F(ExportTest, AConverterThatCannotBeStartedIsTold)
{
    document.ConverterFolder = Folder + "nowhere/";
    const std::string target = Folder + "drawing.dxf";
    EXPECT_FALSE(document.Export(target.c_str()));
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("Ошибка при запуске модуля Lurkam.exe!", shell.Questions[0]);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(0, TemporaryLeftovers());
}

// The temporary project cannot be made: told with the place and the cause,
// and no target appears.
TEST_F(ExportTest, ATemporaryProjectThatCannotBeWrittenIsTold)
{
    shell.TempFolder = Folder + "no/such";
    const std::string target = Folder + "drawing.dxf";
    EXPECT_FALSE(document.Export(target.c_str()));
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("Ошибка при записи в файл \"" + Folder + "no/such/KEPXXXXXX\": " + SystemErrorText(ENOENT),
              shell.Questions[0]);
    EXPECT_EQ(MB_OK | MB_ICONERROR, shell.QuestionFlags[0]);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(shell.Calls.empty()); // the converter was not run
}

} // namespace

namespace {

// The converter on its own refuses what it cannot read.
TEST(LurkamTest, BadArgumentsAndProjectsAreRefused)
{
    const std::string folder = GetProgramFileFolder();
    const std::string missing = (std::filesystem::temp_directory_path() / "kestrune-no-such.kep").string();
    const std::filesystem::path scratch = MakeTempFolder("kestrune-lurkam-test");
    const std::string target = (scratch / "export.dxf").string();
    const std::vector<std::vector<std::string>> cases = {
        {"-mode", "convert", "-file", "dxf", "-filename", target, "-kepname", missing},
        {"-mode", "export", "-file", "dxf", "-filename", target, "-kepname", missing},
        {"-mode", "export", "-file", "dxf", "-filename", target, "-kepname", missing, "-dsc", "1,0,0"},
        {"-mode", "export", "-file", "dwg", "-filename", target, "-kepname", missing},
        {"-bogus", "x"},
    };
    for (const auto& arguments : cases) {
        TChildRunRequest request;
        request.Program = folder + "Lurkam";
        request.Arguments = arguments;
        const TChildRunResult result = RunChildProcess(request);
        EXPECT_EQ(TChildOutcome::Exited, result.Outcome);
        EXPECT_EQ(1, result.ExitCode) << arguments.size();
    }
    EXPECT_FALSE(std::filesystem::exists(target));
    std::filesystem::remove_all(scratch);
}

} // namespace
