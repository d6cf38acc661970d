#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Cp1251Assert.h"
#include "OffscreenViewHost.h"
#include "PageParams.h"
#include "ProgramSettings.h"
#include "SquareView.h"
#include "Stamp.h"
#include "TestApplication.h"

namespace {

namespace fs = std::filesystem;

// Runs a command and answers its standard output.
std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A binary PPM (P6) or PGM (P5) file as a QImage.
QImage ReadNetpbm(const std::string& path)
{
    QImage image;
    image.load(QString::fromStdString(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

int CountIf(const QImage& image, QRect area, bool (*test)(QRgb))
{
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool IsDark(QRgb c)
{
    return qGray(c) < 100;
}
bool IsWhite(QRgb c)
{
    return qGray(c) > 245;
}

// A flat stamp of one rectangle, w x h millimetres.
void WriteStamp(const fs::path& path, int w, int h)
{
    std::ofstream out(path, std::ios::binary);
    out << "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    const int corners[][4] = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}};
    for (const auto& c : corners)
        out << "0\r\nLINE\r\n8\r\n0\r\n10\r\n" << c[0] << "\r\n20\r\n" << c[1] << "\r\n11\r\n" << c[2] << "\r\n21\r\n"
            << c[3] << "\r\n";
    out << "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

class PrintTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        dir = fs::temp_directory_path() / ("kestrune-print-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        view.InitContext();
        ASSERT_TRUE(view.HasContext());
        view.ResizeView(200, 160);
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(0, 0, 0);
        view.Camera.Scale = 1.0f;
        view.CaptionsShown = false;
        view.TriadSize = 0;
        saved = GetPageParams();
        GetPageParams() = TPageParams();
    }
    void TearDown() override
    {
        GetPageParams() = saved;
        fs::remove_all(dir);
    }
    fs::path dir;
    TOffscreenViewHost host;
    TSquareView view{&host};
    TPageParams saved;
    // A paper of 100 x 80 mm, all printable, at 5 pixels a millimetre.
    const TPageMetrics metrics{100, 80, 0, 0, 100, 80, 500, 400};
};

} // namespace

TEST(PageLayoutTest, MarginsCountFromThePaperEdge)
{
    // A4 portrait at 600 dpi with physical offsets of 4 mm.
    const double dpmm = 600 / 25.4;
    const TPageMetrics a4{210, 297, 4, 4, 202, 289, int(202 * dpmm), int(289 * dpmm)};
    TPageParams page;
    const TWindowRect r = PictureRectOf(a4.PixelsX, a4.PixelsY, a4, page);
    const double sx = a4.PixelsX / 202.0, sy = a4.PixelsY / 289.0;
    EXPECT_EQ(int(16 * sx), r.Left);
    EXPECT_EQ(int(1 * sy), r.Top);
    EXPECT_EQ(int(185 * sx + r.Left), r.Right);
    EXPECT_EQ(int(287 * sy + r.Top), r.Bottom);
}

TEST_F(PrintTest, APageHasItsPictureFrameAndStamps)
{
    view.Squares = {{0, 0, 200, 160, 0, {}, 1, 0, 0}};
    WriteStamp(dir / "stamp.dxf", 20, 10);
    TPageParams& page = GetPageParams();
    page.bLeftTopStamp = page.bRightBottomStamp = true;
    page.SetLeftTopStamp((dir / "stamp.dxf").c_str());
    page.SetRightBottomStamp((dir / "stamp.dxf").c_str());
    page.bRightTopStamp = true; // no file: that corner stays empty
    QImage image(500, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ASSERT_TRUE(view.PrintPage(&painter, 500, 400, metrics));
    }
    // Frame (100, 25) to (475, 375); the picture scaled by 1.88 from its left top.
    for (QPoint p : {QPoint(100, 200), QPoint(475, 200), QPoint(300, 25), QPoint(300, 375)})
        EXPECT_TRUE(IsDark(image.pixel(p))) << p.x() << "," << p.y();
    EXPECT_TRUE(IsRed(image.pixel(300, 200)));
    EXPECT_TRUE(IsRed(image.pixel(300, 320)));
    EXPECT_TRUE(IsWhite(image.pixel(50, 200)));
    EXPECT_TRUE(IsWhite(image.pixel(300, 360))); // below the picture's 300.8 units
    // The stamps: white boxes of 100 x 50 units, outlined, in two corners.
    EXPECT_EQ(0, CountIf(image, QRect(105, 30, 90, 40), IsRed));
    EXPECT_EQ(0, CountIf(image, QRect(380, 330, 90, 40), IsRed));
    EXPECT_TRUE(IsDark(image.pixel(200, 60)));  // left top stamp's right edge
    EXPECT_TRUE(IsDark(image.pixel(375, 340))); // right bottom stamp's left edge
    EXPECT_TRUE(IsRed(image.pixel(420, 50)));   // the right top corner has none
}

// A stamp text stands with its baseline at its point, in its own height.
TEST_F(PrintTest, AStampTextStandsOnItsBaselineInItsHeight)
{
    const fs::path file = dir / "text.dxf";
    {
        std::ofstream out(file, std::ios::binary);
        // Lines along the box's bottom and right edges only.
        out << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n20\n21\n0\n"
               "0\nLINE\n8\n0\n10\n20\n20\n0\n11\n20\n21\n10\n"
               "0\nTEXT\n8\n0\n10\n2\n20\n2\n40\n5\n1\nWW\n0\nENDSEC\n0\nEOF\n";
    }
    QImage image(500, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // 5 units a millimetre; the text's point (2, 8) from the stamp's left top.
        DrawStamp(&painter, {100, 25, 475, 375}, 5, 5, 1, file.string(), "", "", 200, 160);
    }
    const QRect glyphs(110, 40, 60, 25); // baseline at y 65, about 25 units high
    EXPECT_GT(CountIf(image, glyphs, IsDark), 40);
    EXPECT_EQ(0, CountIf(image, QRect(103, 28, 90, 10), IsDark));  // above the letters
    EXPECT_EQ(0, CountIf(image, QRect(103, 68, 90, 4), IsDark));   // below the baseline
    EXPECT_EQ(0, CountIf(image, QRect(102, 40, 6, 25), IsDark));   // left of its point
}

// Stamp texts take the face of the views' text font; the height stays the text's own.
TEST_F(PrintTest, StampTextsTakeTheFaceOfTheViewsTextFont)
{
    const fs::path file = dir / "face.dxf";
    {
        std::ofstream out(file, std::ios::binary);
        out << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n20\n21\n0\n"
               "0\nLINE\n8\n0\n10\n20\n20\n0\n11\n20\n21\n10\n"
               "0\nTEXT\n8\n0\n10\n2\n20\n2\n40\n5\n1\nii\n0\nENDSEC\n0\nEOF\n";
    }
    const LOGFONTA saved = LegendFontRecord.Data;
    // The step from the first stem of "ii" to the second: one advance of 'i'.
    const auto stemStep = [&](const char* face) {
        LegendFontRecord.Data = LOGFONTA{};
        std::snprintf(LegendFontRecord.Data.lfFaceName, sizeof LegendFontRecord.Data.lfFaceName, "%s", face);
        LegendFontRecord.Data.lfHeight = -60; // not taken
        QImage image(500, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawStamp(&painter, {100, 25, 475, 375}, 5, 5, 1, file.string(), "", "", 200, 160);
        }
        EXPECT_EQ(0, CountIf(image, QRect(103, 28, 90, 10), IsDark)) << face; // above the letters
        int first = -1, second = -1;
        bool inFirst = false;
        for (int x = 103; x < 200 && second < 0; ++x) {
            const bool dark = CountIf(image, QRect(x, 40, 1, 26), IsDark) > 0;
            if (dark && first < 0)
                first = x, inFirst = true;
            else if (!dark && inFirst)
                inFirst = false;
            else if (dark && first >= 0 && !inFirst)
                second = x;
        }
        return second - first;
    };
    const int fixed = stemStep("DejaVu Sans Mono"), proportional = stemStep("DejaVu Sans");
    LegendFontRecord.Data = saved;
    // About 24 pixels an em: 'i' advances 0.60 em in the fixed face, 0.28 em in the other.
    EXPECT_NEAR(14.7, fixed, 2.0);
    EXPECT_NEAR(6.8, proportional, 2.0);
}

TEST_F(PrintTest, MarginsLeavingNoAreaPrintNoPicture)
{
    view.Squares = {{0, 0, 200, 160, 0, {}, 1, 0, 0}};
    GetPageParams().LeftTab = 60;
    GetPageParams().RightTab = 60;
    QImage image(500, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        EXPECT_TRUE(view.PrintPage(&painter, 500, 400, metrics));
    }
    EXPECT_EQ(0, CountIf(image, image.rect(), IsRed));
}

TEST_F(PrintTest, TilesMakeTheSamePictureAsOneBitmap)
{
    view.Squares = {{0, 0, 100, 160, 0, {}, 1, 0, 0}, {100, 0, 200, 160, 0, {}, 0, 0, 1}, {0, 120, 40, 160, 1, {}, 0, 1, 0}};
    QImage whole(200, 160, QImage::Format_RGB32), tiled(200, 160, QImage::Format_RGB32);
    for (QImage* image : {&whole, &tiled}) {
        image->fill(Qt::white);
        QPainter painter(image);
        const int pixels = image == &whole ? 1000 : 60; // 3 x 3 tiles of 66 x 53
        ASSERT_TRUE(view.PrintRaster(&painter, {0, 0, 199, 159}, pixels, pixels));
    }
    int same = 0;
    for (int y = 0; y < 159; ++y)
        for (int x = 0; x < 198; ++x)
            same += whole.pixel(x, y) == tiled.pixel(x, y) ? 1 : 0;
    EXPECT_GT(same, 198 * 159 * 95 / 100);
    EXPECT_EQ(qRgb(0, 255, 0), tiled.pixel(10, 10));
    EXPECT_TRUE(IsRed(tiled.pixel(50, 100)));
}

// The picture keeps its aspect ratio: the tighter side decides the scale.
TEST_F(PrintTest, ARasterPictureFillsTheTighterSideOfItsRectangle)
{
    view.Squares = {{0, 0, 200, 160, 0, {}, 1, 0, 0}};
    QImage image(820, 820, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ASSERT_TRUE(view.PrintRaster(&painter, {10, 10, 809, 809}, 5000, 5000)); // k = min(4, 5)
    }
    EXPECT_TRUE(IsRed(image.pixel(12, 12)));
    EXPECT_TRUE(IsRed(image.pixel(806, 646))); // 200 x 4 wide, 160 x 4 high
    EXPECT_TRUE(IsWhite(image.pixel(806, 655)));
    EXPECT_TRUE(IsWhite(image.pixel(400, 800)));
    EXPECT_EQ(0, CountIf(image, QRect(10, 655, 800, 150), IsRed));
}

TEST_F(PrintTest, AJobThroughThePrinterWritesAFramedA4Page)
{
    view.Squares = {{0, 0, 200, 160, 0, {}, 1, 0, 0}};
    const std::string file = (dir / "job.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(view.PrintJob(printer));
    const std::string info = RunCommand("pdfinfo '" + file + "'");
    EXPECT_NE(std::string::npos, info.find("Pages:           1\n")) << info;
    EXPECT_NE(std::string::npos, info.find("pts (A4)")) << info;
    // Two pixels a millimetre: the frame's left edge at 20 mm, its top at 5 mm.
    RunCommand("pdftoppm -r 50.8 -singlefile '" + file + "' '" + (dir / "job").string() + "'");
    const QImage page = ReadNetpbm((dir / "job.ppm").string());
    ASSERT_FALSE(page.isNull());
    int left = -1, top = -1;
    for (int x = 0; x < page.width() && left < 0; ++x)
        if (IsDark(page.pixel(x, 300)))
            left = x;
    for (int y = 0; y < page.height() && top < 0; ++y)
        if (IsDark(page.pixel(200, y)))
            top = y;
    EXPECT_NEAR(40, left, 2);
    EXPECT_NEAR(10, top, 2);
    EXPECT_TRUE(IsRed(page.pixel(left + 20, top + 20)));
}

TEST_F(PrintTest, ThePdfFileHoldsTheDrawnLines)
{
    view.Squares = {{20, 20, 180, 140, 0, {}, 1, 0, 0, true}, {40, 40, 60, 60, 0, {}, 0, 0, 1, true}};
    view.PdfChunk = 16; // too small for the scene: the page is drawn again
    const std::string file = (dir / "lines.pdf").string();
    ASSERT_TRUE(view.ExportPdf(file));
    RunCommand("pdftoppm -r 72 -singlefile '" + file + "' '" + (dir / "lines").string() + "'");
    const QImage page = ReadNetpbm((dir / "lines.ppm").string());
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(CountIf(page, page.rect(), IsRed), 100);
    EXPECT_GT(CountIf(page, page.rect(), [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80; }), 20);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(PrintTest, FilesThatCannotBeWrittenAreSaidAndLeftOut)
{
    EXPECT_FALSE(view.ExportPdf((dir / "missing" / "x.pdf").string()));
    ASSERT_EQ(1u, host.Messages.size());
    EXPECT_EQ(0u, host.Messages[0].find("Не удалось открыть файл"));
    for (const char* name : {"picture.EMF", "picture.emf"}) {
        EXPECT_FALSE(view.PrintToFile((dir / name).string()));
        EXPECT_FALSE(fs::exists(dir / name));
    }
    EXPECT_EQ(3u, host.Messages.size());
    // A name without an extension is written as PDF.
    EXPECT_TRUE(view.PrintToFile((dir / "picture").string()));
    ASSERT_TRUE(fs::exists(dir / "picture"));
    EXPECT_NE(std::string::npos, RunCommand("pdfinfo '" + (dir / "picture").string() + "'").find("Pages:           1\n"));
}

TEST_F(PrintTest, AVectorPageThatFailsAbandonsTheJobBeforeSayingWhy)
{
    view.Squares = {{20, 20, 80, 60, 0, {}, 1, 0, 0, true}};
    view.PassThrough = true;
    view.VectorOutput = 1;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "failed.pdf").string()));
    EXPECT_FALSE(view.PrintJob(printer));
    ASSERT_EQ(1u, host.Messages.size());
    EXPECT_TEXT_EQ("GL_PASS_THROUGHT_TOKEN токен", host.Messages[0]);
    EXPECT_NE(QPrinter::Active, printer.printerState());
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    EXPECT_EQ(GL_RENDER, mode);
}
