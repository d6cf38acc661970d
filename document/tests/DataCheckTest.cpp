#include <gtest/gtest.h>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include <cstdio>

#include "Flanc.h"
#include "SharedLibrary.h"

namespace {

const char FlangeBanner[] = "----------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ФЛАНЦЕВ ------------------\n\n";

std::string Totals(int errors, int warnings)
{
    return "\n--------------------  Ошибки " + std::to_string(errors) + ", Предупреждения " +
           std::to_string(warnings) + " --------------------\n\n";
}

class DataCheckTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        document.SetPathName((Folder + "p.kep").c_str());
        Listing = Folder + "p.outp";
    }
    // A joint at the run's section whose bolts hold the gasket (8 bolts of
    // 20 mm at 300 МПа against a 50/60 mm ring at 80 МПа) unless bolts is 0.
    TFlanc* AddJoint(TSuperElement* run, int section, int bolts, bool described = true)
    {
        TFlanc* joint = run->GetSection(section)->GetOrCreateFlanc();
        joint->FlancRd = described ? 1 : 0;
        joint->SetBoltCount(bolts);
        joint->Gasket.V.SetReal(2, 50.0f);
        joint->Gasket.V.SetReal(3, 60.0f);
        joint->Bolts.V.SetReal(8, 300.0f);
        joint->Bolts.V.SetReal(12, 20.0f);
        return joint;
    }
    std::string FlangePart()
    {
        const std::string text = Read(Listing);
        const std::size_t at = text.find(FlangeBanner);
        return at == std::string::npos ? std::string() : text.substr(at);
    }
    std::string Listing;
};

TEST_F(DataCheckTest, WithoutJointsTheListingGetsTheBannerAndZeroTotals)
{
    AddRun(1, 1, 2);
    Write("p.outp", "old listing\n");
    document.CheckData();
    const std::string text = Read(Listing);
    EXPECT_EQ(std::string::npos, text.find("old listing"));
    EXPECT_EQ(0u, text.find("---------------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ---------------------"));
    EXPECT_EQ(std::string(FlangeBanner) + Totals(0, 0), FlangePart());
    // Progress around the work, the listing shown in the panel.
    ASSERT_FALSE(shell.Calls.empty());
    EXPECT_EQ("ShowProgress Выполняется", shell.Calls.front());
    EXPECT_EQ("CloseProgress", shell.Calls.back());
    EXPECT_FALSE(shell.Messages.empty());
    EXPECT_TRUE(shell.Balloons.empty());
}

TEST_F(DataCheckTest, DescribedJointsAreCheckedAndOnlyTheirFindingsCounted)
{
    TSuperElement* run = AddRun(7, 1, 2, 3);
    AddJoint(run, 1, 8);
    AddJoint(run, 2, 0);
    AddJoint(run, 3, 0, false); // not described: not checked
    // Counts left by an earlier check do not reach the flange totals.
    CheckErrorCount = 5;
    CheckWarningCount = 4;
    document.CheckData();
    const std::string part = FlangePart();
    EXPECT_NE(std::string::npos, part.find("участок 7, сечение 1\n"));
    EXPECT_NE(std::string::npos, part.find("участок 7, сечение 2\n[Ошибка] Не задано количество болтов/шпилек\n"));
    EXPECT_EQ(std::string::npos, part.find("сечение 3"));
    EXPECT_EQ(Totals(1, 0), part.substr(part.size() - Totals(1, 0).size()));
}

TEST_F(DataCheckTest, TheFlangeCheckAnswersTheAndOfTheJointsAndLoadsTheLibraryOnce)
{
    TSuperElement* run = AddRun(1, 1, 2);
    TFlanc* joint = AddJoint(run, 1, 8);
    CheckErrorCount = 0;
    CheckWarningCount = 0;
    EXPECT_TRUE(document.RunFlangeCheck(Listing.c_str()));
    const std::string library = ProgramFolder() + SharedLibraryFileName("tarrow.dll");
    EXPECT_TRUE(IsSharedLibraryLoaded(library));
    // The document holds the library: freed, it is loaded again on demand.
    document.FreeSiblingLibraries();
    EXPECT_EQ(nullptr, document.FlangeLibrary);
    EXPECT_FALSE(IsSharedLibraryLoaded(library));
    EXPECT_TRUE(document.RunFlangeCheck(Listing.c_str()));
    EXPECT_TRUE(IsSharedLibraryLoaded(library));
    // Weak bolts: 2 bolts give less than the gasket force.
    joint->SetBoltCount(2);
    EXPECT_FALSE(document.RunFlangeCheck(Listing.c_str()));
    EXPECT_NE(std::string::npos, Read(Listing).find("[Ошибка] Усилие болтов"));
    // Just enough: a warning on the margin.
    joint->SetBoltCount(3);
    CheckErrorCount = 0;
    EXPECT_TRUE(document.RunFlangeCheck(Listing.c_str()));
    EXPECT_EQ(1, CheckWarningCount);
    // Every run appended to the listing, each with its banner.
    const std::string text = Read(Listing);
    EXPECT_EQ(4u, [&] {
        std::size_t n = 0;
        for (std::size_t at = text.find(FlangeBanner); at != std::string::npos; at = text.find(FlangeBanner, at + 1))
            ++n;
        return n;
    }());
}

TEST_F(DataCheckTest, AListingThatCannotBeOpenedGivesOneBalloon)
{
    EXPECT_FALSE(document.RunFlangeCheck((Folder + "no/such/p.outp").c_str()));
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ("Ошибка создания файла " + Folder + "no/such/p.outp", shell.Balloons[0]);
    EXPECT_EQ(BalloonError, shell.BalloonFlags[0]);
}

TEST_F(DataCheckTest, TheCommandIsVisibleOnlyOnTheModelPage)
{
    TActionBinding binding;
    for (int page : {0, 1}) {
        document.SetActivePage(page);
        binding.SetEnabled(false);
        document.CheckDataUpdate(binding);
        EXPECT_TRUE(binding.GetEnabled());
        EXPECT_EQ(page == 0, binding.GetVisible());
    }
}

} // namespace

namespace {

// The library on its own: a record shorter than the connection record is
// refused with one error and no read past its end.
TEST(FlangeLibraryTest, AShortRecordIsRefused)
{
    void* library = OpenSharedLibrary(ProgramFolder() + SharedLibraryFileName("tarrow.dll"));
    ASSERT_NE(nullptr, library);
    using TCheck = unsigned char (*)(int, int, int, const void*, int*, int*);
    auto check = reinterpret_cast<TCheck>(FindSharedLibrarySymbol(library, "CheckFlangeSudprom"));
    ASSERT_NE(nullptr, check);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    const std::uint32_t shortRecord[2] = {8, 0};
    int errors = 0, warnings = 0;
    EXPECT_EQ(0, check(fileno(file), 3, 1, shortRecord, &errors, &warnings));
    EXPECT_EQ(1, errors);
    EXPECT_EQ(0, warnings);
    EXPECT_EQ(0, check(fileno(file), 3, 1, nullptr, &errors, &warnings));
    std::fclose(file);
    CloseSharedLibrary(library);
}

} // namespace
