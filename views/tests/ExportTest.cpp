/*
 * Drives the export paths of TOpenGLView on an offscreen host and checks what comes out: BMP
 * files, AVI videos, clipboard pictures, and the messages, questions and beeps the host records.
 * The test view paints frame or step i in one plain shade, so a single pixel read back tells which
 * one a file or the screen holds. The fixture gives each test a 64 x 48 view and a folder, and
 * resets the shared FramesCount afterwards. A test sets FramesCount before SetAnimating, which
 * makes that many frames, and queues its answers and key presses before it starts a loop. Video
 * contents are read with ffprobe, and those checks are skipped where it is not installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OffscreenViewHost.h"
#include "OpenGLView.h"
#include "ProgramSettings.h"
#include "TestApplication.h"
#include "TextError.h"
#include "ViewDialogs.h"
#include "ViewGL.h"

namespace {

// The colour of frame or step i: blue rises with i (0x00RRGGBB on the picture).
uint32_t ShadeOf(int i)
{
    // Step 1 gives 20 * 1 + 10 = 30, so 0x20401E. The blue byte holds steps 0 to 12 (250); step 13
    // would give 270 and spill into green.
    return 0x204000u | uint32_t(20 * i + 10);
}

// A view whose frames and steps are plain colours, and which can press Esc or
// go away while a loop runs.
class TExportView : public TOpenGLView {
public:
    using TOpenGLView::TOpenGLView;
    void DrawScene() override
    {
        // The two groups named cover what this function changes: the lighting and depth switches,
        // and the current colour.
        CGLAttribScope attributes(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS); // a red square at the model's centre
        glVertex3f(-10, -10, 0);
        glVertex3f(10, -10, 0);
        glVertex3f(10, 10, 0);
        glVertex3f(-10, 10, 0);
        glEnd();
    }
    void Fill(int i)
    {
        const uint32_t c = ShadeOf(i);
        // Each byte becomes a fraction of 255: step 1 clears to 32/255, 64/255, 30/255. The clear
        // paints the whole picture, so the tests may sample whichever pixel they like.
        glClearColor(float((c >> 16) & 0xFF) / 255, float((c >> 8) & 0xFF) / 255, float(c & 0xFF) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void DrawAnimationFrame(int frame) override
    {
        Fill(frame);
        ShowFrame(frame);
    }
    void ShowStep(int step) override
    {
        Steps.push_back(step);
        Fill(step);
        // The clear is completed before the read-back, so that Picture holds this step and not the
        // one before.
        glFinish();
        Picture.ReadBack();
        // The key comes from inside the running loop, after the step is listed and drawn, so the
        // step at which Esc is pressed still appears in Steps.
        if (step == PressEscAt)
            KeyPressed(VirtualKeyEscape, 0);
        if (step == GoAwayAt)
            QTimer::singleShot(0, [this] { delete this; });
    }
    std::vector<int> Steps;
    // The steps in these tests start at 0, so -100 means that neither event happens.
    int PressEscAt = -100;
    int GoAwayAt = -100;
};

class ExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // The process id keeps test programs that run at the same time out of each other's files.
        Folder = std::filesystem::temp_directory_path() / ("kestrune_export_" + std::to_string(getpid()));
        std::filesystem::create_directories(Folder);
        view->InitContext();
        ASSERT_TRUE(view->HasContext());
        view->ResizeView(64, 48);
        view->TriadSize = 0; // frames and steps keep their plain colours
    }
    void TearDown() override
    {
        // The pointer is null after the test whose loop deletes the view, and deleting null does
        // nothing. The host is a member and outlives the view.
        delete view;
        // FramesCount is shared by the tests, so the count one of them sets must not reach the
        // next.
        FramesCount = 2;
        std::filesystem::remove_all(Folder);
    }
    std::string Path(const std::string& name) const { return (Folder / name).string(); }
    // The colour of a BMP file's pixel, read back by the toolkit's reader.
    static uint32_t FilePixel(const std::string& path, int x, int y)
    {
        QImageReader reader(QString::fromStdString(path));
        const QImage image = reader.read();
        // A missing or unreadable file gives 0xFFFFFFFF. Real pixels are masked to 24 bits and
        // cannot equal it, so a missing file never passes for a shade.
        return image.isNull() ? 0xFFFFFFFFu : image.pixel(x, y) & 0xFFFFFF;
    }
    std::filesystem::path Folder;
    TOffscreenViewHost host;
    // On the heap because a loop may delete it in mid-test. The host is declared first, so it is
    // already built when the view receives its address.
    TExportView* view = new TExportView(&host);
};

std::string Probe(const std::string& file, const std::string& entries)
{
    // The output, errors included, goes to a text file beside the video. Without wrappers it is
    // plain key=value lines; the tests search for the line end too, so that width=64 does not
    // match width=640.
    const std::string out = file + ".txt";
    const std::string command = "ffprobe -v error -select_streams v:0 " + entries +
                                " -of default=noprint_wrappers=1 '" + file + "' > '" + out + "' 2>&1";
    if (std::system(command.c_str()) != 0)
        return "ffprobe failed";
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool HaveFfprobe()
{
    return std::system("command -v ffprobe >/dev/null 2>&1") == 0;
}

} // namespace

TEST_F(ExportTest, OnePictureIsFileNumberOneOfItsBase)
{
    view->SetStandardView(0);
    view->Redraw();
    ASSERT_TRUE(view->SaveBitmapFiles(Path("model.bmp")));
    ASSERT_TRUE(view->SaveBitmapFiles(Path("model.x.bmp")));
    EXPECT_TRUE(std::filesystem::exists(Path("model(1).bmp")));
    // The number goes before the last extension only: model.x.bmp becomes model.x(1).bmp, and the
    // earlier dot stays part of the base.
    EXPECT_TRUE(std::filesystem::exists(Path("model.x(1).bmp")));
    // Four bytes a pixel make 12288, and the 14-byte file header and 40-byte info header add 54,
    // so 12342 in all.
    EXPECT_EQ(size_t(64 * 48 * 4 + 54), std::filesystem::file_size(Path("model(1).bmp")));
    // Every pixel of the file is the picture's, top row included.
    const QImage image(QString::fromStdString(Path("model(1).bmp")));
    ASSERT_EQ(QSize(64, 48), image.size());
    for (int y = 0; y < 48; y += 7)
        for (int x = 0; x < 64; x += 5)
            ASSERT_EQ(view->Picture.PixelAt(x, y), image.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(0xFF0000u, image.pixel(32, 24) & 0xFFFFFF);
    // A second, independent reader: Python's imaging library, when installed.
    if (std::system("python3 -c 'import PIL' 2>/dev/null") == 0) {
        const std::string command = "python3 -c \"from PIL import Image; im = Image.open('" + Path("model(1).bmp") +
                                    "'); assert im.size == (64, 48); assert im.convert('RGB').getpixel((32, 24)) "
                                    "== (255, 0, 0); assert im.convert('RGB').getpixel((0, 0)) == (255, 255, 255)\"";
        // A failed Python assert ends the interpreter with a non-zero status, which is what this
        // checks.
        EXPECT_EQ(0, std::system(command.c_str()));
    }
}

TEST_F(ExportTest, FramesOfAnAnimationPlayTheirSwingOnceAsFiles)
{
    for (int n : {4, 2, 3}) {
        SCOPED_TRACE(n);
        FramesCount = n;
        view->SetAnimating(true);
        ASSERT_EQ(n, view->FrameCount);
        // Each count has its own base. Otherwise the six files of the first round would still be
        // there when the two-frame round checks that number 3 does not exist.
        const std::string base = Path("swing" + std::to_string(n));
        ASSERT_TRUE(view->SaveBitmapFiles(base + ".bmp"));
        // The swing goes out and back without repeating either end, so n frames give 2n - 2 files:
        // 4 give 6, 3 give 4, 2 give 2. The two empty rows let n index the table directly.
        const std::vector<std::vector<int>> expected = {{}, {}, {0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3, 2, 1}};
        const std::vector<int>& frames = expected[size_t(n)];
        for (size_t k = 0; k < frames.size(); ++k)
            EXPECT_EQ(ShadeOf(frames[k]), FilePixel(base + "(" + std::to_string(k + 1) + ").bmp", 3, 3)) << k;
        EXPECT_FALSE(std::filesystem::exists(base + "(" + std::to_string(frames.size() + 1) + ").bmp"));
        // SaveFrameFiles takes the base without an extension and adds the number and .bmp itself.
        EXPECT_TRUE(view->SaveFrameFiles(base + "f"));
        EXPECT_EQ(ShadeOf(1), FilePixel(base + "f(2).bmp", 3, 3));
        view->SetAnimating(false);
        EXPECT_EQ(0, view->FrameCount);
    }
}

TEST_F(ExportTest, AFileThatCannotBeMadeIsNamedAndStopsTheSeries)
{
    FramesCount = 3;
    view->SetAnimating(true);
    const std::string base = Path("missing/swing");
    EXPECT_FALSE(view->SaveBitmapFiles(base + ".bmp"));
    // Three frames would make four files, yet there is one message: the first failure ends the
    // series.
    ASSERT_EQ(1u, host.Messages.size());
    EXPECT_NE(std::string::npos, host.Messages[0].find("missing/swing(1).bmp")) << host.Messages[0];
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
    EXPECT_FALSE(view->SaveFrameFiles(base)); // says nothing
    EXPECT_EQ(1u, host.Messages.size());
}

TEST_F(ExportTest, AnimationCountsTimerAndSwing)
{
    FramesCount = 11;
    view->SetAnimating(true);
    // A refused count leaves the animation off and is reported through the host, while a negative
    // count passed straight to AllocateFrames throws.
    EXPECT_FALSE(view->IsAnimating());
    ASSERT_EQ(1u, host.Messages.size());
    EXPECT_EQ("Что-то не то", host.Messages[0]);
    EXPECT_THROW(view->AllocateFrames(-1), CTextError);
    // One frame asked: two are made, so the period divides.
    FramesCount = 1;
    view->SetAnimationPeriod(300);
    view->SetAnimating(true);
    EXPECT_EQ(2, view->FrameCount);
    EXPECT_EQ(1, host.TimerId);
    // The timer interval is the period divided by the frame count: 300 / 2 = 150 here, and 300 / 3
    // = 100 below.
    EXPECT_EQ(150, host.TimerInterval);
    view->SetAnimating(false);
    EXPECT_EQ(0, host.TimerId);
    // Three frames show 0, 1, 2, 2, 1, 0, 1, 2, 2.
    FramesCount = 3;
    view->SetAnimating(true);
    EXPECT_EQ(100, host.TimerInterval);
    std::vector<int> shown;
    for (int tick = 0; tick < 9; ++tick) {
        view->AnimationTick();
        const uint32_t c = host.ShownPixel(1, 1);
        // Undoes ShadeOf: a blue of 30 gives (30 - 10) / 20 = 1.
        shown.push_back(int(((c & 0xFF) - 10) / 20));
    }
    // The saved files hold 0, 1, 2, 1, but the screen stays on the last frame for two ticks. The
    // cycle is five ticks long, so nine show it starting again.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 2, 1, 0, 1, 2, 2}), shown);
    view->SetPaused(true);
    EXPECT_TRUE(view->IsPaused());
    EXPECT_EQ(0, host.TimerId);
    // Paused, a redraw draws the current frame again and shows it.
    view->CurrentFrame = 1;
    const int shows = host.ShowCount;
    view->Redraw();
    EXPECT_EQ(shows + 1, host.ShowCount);
    EXPECT_EQ(ShadeOf(1), host.ShownPixel(1, 1));
    // The redraw must not start the timer again while the animation is paused.
    EXPECT_EQ(0, host.TimerId);
    view->SetAnimationPeriod(600); // paused: no timer
    EXPECT_EQ(0, host.TimerId);
    view->SetPaused(false);
    // The period set during the pause was kept and takes effect on resuming: 600 / 3 = 200.
    EXPECT_EQ(200, host.TimerInterval);
    view->SetAnimationPeriod(900);
    EXPECT_EQ(300, host.TimerInterval);
    EXPECT_EQ(900, view->GetAnimationPeriod());
}

TEST_F(ExportTest, AFrameVideoHoldsTheSwingOnce)
{
    // With no frames the call throws before it creates the file.
    EXPECT_THROW(view->SaveFramesToAVI(Path("none.avi")), CTextError);
    EXPECT_FALSE(std::filesystem::exists(Path("none.avi")));
    FramesCount = 4;
    view->SetAnimating(true);
    ASSERT_TRUE(view->SaveFramesToAVI(Path("frames.avi")));
    try {
        view->SaveFramesToAVI(Path("missing/frames.avi"));
        ADD_FAILURE() << "no throw";
    } catch (const CTextError& error) {
        EXPECT_STREQ("Не удалось создать файл!", error.what());
    }
    view->SetAnimating(false);
    // One frame makes 2 * 1 - 2 = 0 pictures, so the file is still written but holds a stream
    // without packets.
    view->AllocateFrames(1);
    ASSERT_TRUE(view->SaveFramesToAVI(Path("one.avi")));
    if (!HaveFfprobe())
        GTEST_SKIP() << "ffprobe is not installed";
    const std::string text = Probe(Path("frames.avi"), "-count_packets -show_entries stream=width,height,r_frame_rate,nb_read_packets");
    EXPECT_NE(std::string::npos, text.find("width=64\n")) << text;
    EXPECT_NE(std::string::npos, text.find("height=48\n")) << text;
    EXPECT_NE(std::string::npos, text.find("r_frame_rate=15/1\n")) << text;
    // Four frames played as 0, 1, 2, 3, 2, 1 make six packets.
    EXPECT_NE(std::string::npos, text.find("nb_read_packets=6\n")) << text;
    const std::string one = Probe(Path("one.avi"), "-show_entries stream=width -show_entries packet=pts");
    EXPECT_NE(std::string::npos, one.find("width=64\n")) << one;
    EXPECT_EQ(std::string::npos, one.find("pts=")) << one; // no samples
}

TEST_F(ExportTest, AStepVideoPutsEachStepAtItsTime)
{
    view->SetStandardView(0);
    ASSERT_TRUE(view->RecordStepsToAVI(Path("steps.avi"), 1, 5, 2));
    // The range 1 to 5 counts from one and the view's steps from zero, so a stride of 2 shows 0,
    // 2, 4.
    EXPECT_EQ((std::vector<int>{0, 2, 4}), view->Steps);
    EXPECT_FALSE(view->Recording);
    EXPECT_EQ(0, host.Beeps);
    EXPECT_FALSE(view->RecordStepsToAVI(Path("missing/steps.avi"), 1, 5, 2));
    EXPECT_EQ(1, host.Beeps);
    // A write that fails ends the loop and the operation fails.
    view->Steps.clear();
    // On Linux /dev/full can be opened, but writes to it fail for lack of space. This reaches the
    // write failure, not the failure to create tried above, and at most one step may be shown
    // before it.
    EXPECT_FALSE(view->RecordStepsToAVI("/dev/full", 1, 5, 2));
    EXPECT_LE(view->Steps.size(), 1u);
    if (!HaveFfprobe())
        GTEST_SKIP() << "ffprobe is not installed";
    const std::string text = Probe(Path("steps.avi"), "-show_entries stream=r_frame_rate -show_entries packet=pts,size");
    EXPECT_NE(std::string::npos, text.find("r_frame_rate=100/1\n")) << text;
    // At 100 ticks a second steps 0, 2 and 4 stand at 0, 20 and 40, ten ticks a step, so skipped
    // steps still take up time. Each packet is one 64 x 48 picture of four bytes a pixel, 12288.
    for (const char* at : {"pts=0\nsize=12288\n", "pts=20\nsize=12288\n", "pts=40\nsize=12288\n"})
        EXPECT_NE(std::string::npos, text.find(at)) << at << text;
}

TEST_F(ExportTest, EscDuringALoopAsksAndTheAnswerDecides)
{
    view->PressEscAt = 1;
    host.Answer = false; // No: the frames go on
    ASSERT_TRUE(view->SaveStepFrames(Path("step"), 1, 4, 1));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), view->Steps);
    ASSERT_EQ(1u, host.Questions.size());
    EXPECT_EQ("Остановить запись кадров??", host.Questions[0]);
    // File numbers start at one, so number 4 holds step 3, which was drawn after the answer No.
    EXPECT_EQ(ShadeOf(3), FilePixel(Path("step(4).bmp"), 2, 2));
    host.Answer = true;
    view->Steps.clear();
    // Esc still comes at step 1. That step is shown before the loop ends, and a recording stopped
    // by the user counts as a success.
    ASSERT_TRUE(view->RecordStepsToAVI(Path("esc.avi"), 1, 9, 1));
    EXPECT_EQ((std::vector<int>{0, 1}), view->Steps);
    EXPECT_EQ("Остановить запись видеоролика?", host.Questions.back());
    // On screen the steps start at first - 1 and Esc stops without a question.
    view->Steps.clear();
    const size_t questions = host.Questions.size();
    // A stride of 2 passes over step 1, where Esc would be pressed, so this run goes to its end.
    EXPECT_TRUE(view->PlaySteps(1, 6, 2));
    EXPECT_EQ((std::vector<int>{0, 2, 4}), view->Steps);
    view->Steps.clear();
    view->PressEscAt = 2;
    EXPECT_TRUE(view->PlaySteps(1, 6, 1));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), view->Steps);
    EXPECT_EQ(questions, host.Questions.size());
    // Outside a loop Esc is the camera tools' key again.
    view->PressEscAt = -100;
    EXPECT_FALSE(view->KeyPressed(VirtualKeyEscape, 0));
}

TEST_F(ExportTest, ALoopSurvivesItsViewGoingAway)
{
    view->GoAwayAt = 1;
    TExportView* going = view;
    // Cleared so that TearDown does not delete the view a second time. After the call below, going
    // no longer points to a live object and must not be used.
    view = nullptr; // the loop deletes it
    EXPECT_FALSE(going->SaveStepFrames(Path("gone"), 1, 5, 1));
    // The file of step 1, during which the deletion was queued, is still written. The loop then
    // finds its view gone and returns false without making the next.
    EXPECT_TRUE(std::filesystem::exists(Path("gone(2).bmp")));
    EXPECT_FALSE(std::filesystem::exists(Path("gone(3).bmp")));
}

TEST_F(ExportTest, ThePictureGoesToTheClipboardAsItIsOrLarger)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    view->SetStandardView(0);
    view->Redraw();
    view->CopyPicture();
    QImage copied = clipboard->image();
    ASSERT_EQ(QSize(64, 48), copied.size());
    EXPECT_EQ(0xFF0000u, copied.pixel(32, 24) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, copied.pixel(2, 2) & 0xFFFFFF);
    const TViewTransform camera = view->Camera;
    view->CopyPictureScaled(3);
    copied = clipboard->image();
    ASSERT_EQ(QSize(192, 144), copied.size());
    // The square grows with the picture: 3 x its size about the same place.
    const int side = [&] {
        int n = 0;
        for (int x = 0; x < 64; ++x)
            n += view->Picture.PixelAt(x, 24) == 0xFF0000;
        return n;
    }();
    int large = 0;
    for (int x = 0; x < 192; ++x)
        large += (copied.pixel(x, 72) & 0xFFFFFF) == 0xFF0000;
    // The square's edges may round differently at the larger size, so a few pixels of difference
    // are allowed.
    EXPECT_NEAR(3 * side, large, 3);
    EXPECT_EQ(0xFF0000u, copied.pixel(96, 72) & 0xFFFFFF);
    // Size, camera and picture are as before.
    EXPECT_EQ(64, view->Width);
    EXPECT_EQ(48, view->Height);
    EXPECT_TRUE(camera == view->Camera);
    EXPECT_EQ(64, view->Picture.GetWidth());
    EXPECT_EQ(64, host.ShownWidth);
    // Too large for the GL: said, and the clipboard keeps its picture.
    view->CopyPictureScaled(100000);
    // The failed copy must leave the earlier 192 x 144 picture in place.
    EXPECT_EQ(QSize(192, 144), clipboard->image().size());
    ASSERT_EQ(1u, host.Messages.size());
    EXPECT_EQ(64, view->Width);
    EXPECT_TRUE(camera == view->Camera);
    // The command asks the resolution dialog with the view's size and copies at its factor.
    view->CopyPictureExecute(); // no dialog: as cancelled
    EXPECT_EQ(QSize(192, 144), clipboard->image().size());
    struct {
        bool Ok;
        float Factor;
        QSize Copied;
    } answers[] = {{false, 2.0f, QSize(192, 144)}, {true, 1.0f, QSize(64, 48)}, {true, 2.5f, QSize(160, 120)}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.Factor);
        QSize asked;
        GetViewDialogs().AskImageScale = [&](int width, int height, float& factor) {
            asked = QSize(width, height);
            factor = answer.Factor;
            return answer.Ok;
        };
        view->CopyPictureExecute();
        EXPECT_EQ(QSize(64, 48), asked);
        EXPECT_EQ(answer.Copied, clipboard->image().size());
        EXPECT_EQ(64, view->Width);
    }
    // The hook is shared and its lambda refers to locals of the loop, so it must not outlive them.
    GetViewDialogs().AskImageScale = nullptr;
}

TEST_F(ExportTest, TheSaveCommandAsksForTheName)
{
    std::string asked;
    GetViewDialogs().SaveFileName = [&](const char* title, const char* filter, const char* extension, std::string& name) {
        asked = std::string(title) + "|" + filter + "|" + extension;
        name = Path("asked.bmp");
        return true;
    };
    view->SaveToBmpExecute();
    GetViewDialogs().SaveFileName = nullptr;
    EXPECT_EQ("Сохранить BMP-файл|BMP-файл (*.bmp)|bmp", asked);
    // The name from the dialog is treated as a base, so asked.bmp is written as asked(1).bmp.
    EXPECT_TRUE(std::filesystem::exists(Path("asked(1).bmp")));
    // Whatever the cursor was during the save, it has to be the arrow again at the end.
    EXPECT_EQ(CursorArrow, host.Cursor);
}
