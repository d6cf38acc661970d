// The views' dialogs take the size their texts need: animation, image size,
// page options and print preview show every text whole at the default font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QPageSize>

#include "AnimateDlg.h"
#include "CutTexts.h"
#include "ImageResoDlg.h"
#include "OffscreenViewHost.h"
#include "PageOptionsDlg.h"
#include "PageParams.h"
#include "PrintPreviewDlg.h"
#include "SquareView.h"
#include "TestApplication.h"

namespace {
// A fixed list makes the page dialog independent of the machine's printers. CurrentCode gives 9,
// the code of the A4 entry, so the current paper is one of the list.
class TTwoPapers : public TPaperSource {
public:
    std::vector<TPaperInfo> Papers() const override { return {{"A4", 2100, 2970, 9}, {"A3", 2970, 4200, 8}}; }
    int CurrentCode() const override { return 9; }
    int Orientation() const override { return 0; }
    void Apply(int, int) override {}
};

} // namespace

TEST(DialogTextsTest, TheViewDialogsShowTheirTextsWhole)
{
    TestApplication();
    // GetPageParams gives a reference to shared parameters, so a copy is taken before the dialogs
    // are made and put back at the end for the tests that follow.
    const TPageParams saved = GetPageParams();
    TAnimateDlg animation;
    // CutTexts returns the texts that do not fit, so an empty list is the pass and Joined names
    // the offenders in the failure message.
    std::vector<std::string> cut = CutTexts(&animation);
    EXPECT_TRUE(cut.empty()) << "animation" << Joined(cut);
    TImageResoDlg image;
    cut = CutTexts(&image);
    EXPECT_TRUE(cut.empty()) << "image size" << Joined(cut);
    TTwoPapers papers;
    {
        TPageOptionsDlg page(papers);
        cut = CutTexts(&page);
        EXPECT_TRUE(cut.empty()) << "page options" << Joined(cut);
    }
    TOffscreenViewHost host;
    TSquareView view(&host);
    // The preview is given a live view, so the context has to exist and the view needs a size
    // before the dialog is built.
    view.InitContext();
    ASSERT_TRUE(view.HasContext());
    view.ResizeView(200, 160);
    // The area of 200 x 287 is the 210 x 297 sheet less 5 on both sides. 4724 / 200 and 6779 / 287
    // are both about 23.62, so the last pair keeps the area's proportions.
    const TPageMetrics a4{210, 297, 5, 5, 200, 287, 4724, 6779};
    TPrintPreviewDlg preview(nullptr, &view, a4);
    cut = CutTexts(&preview);
    EXPECT_TRUE(cut.empty()) << "print preview" << Joined(cut);
    GetPageParams() = saved;
}

TEST(DialogTextsTest, TheAmericanPapersHaveRussianNames)
{
    TestApplication();
    const struct {
        QPageSize::PageSizeId id;
        const char* name;
    } papers[] = {{QPageSize::Letter, "Письмо (Letter)"},
                  {QPageSize::Legal, "Юридический (Legal)"},
                  {QPageSize::A4, "A4"},
                  {QPageSize::A3, "A3"}};
    for (const auto& paper : papers)
        EXPECT_EQ(std::string(paper.name), PaperName(QPageSize(paper.id))) << paper.name;
    // The common papers of a machine without a printer: no English word but
    // in brackets.
    for (const TPaperInfo& paper : ProgramPaperSource().Papers())
        EXPECT_EQ(std::string::npos, paper.Name.find(" / ")) << paper.Name;
}
