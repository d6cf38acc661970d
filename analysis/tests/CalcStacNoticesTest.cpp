/*
 * Checks the text CalcStacNotices returns for a small pipeline built in memory. The fixture lays
 * one straight run; the tests swap its segments, put supports or soil on its sections, change the
 * pipeline's settings and then compare the returned string as a whole. So the order of the
 * notices, their line breaks and the heading count as much as their presence. The text is built
 * anew at each call, which lets a test go on changing one model between checks.
 */
#include "CalcStacRules.h"

#include <gtest/gtest.h>

#include "Armature.h"
#include "Compense.h"
#include "Ground.h"
#include "MertvOpor.h"
#include "ModelPlacing.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "Podvesk.h"
#include "SlideOpor.h"

namespace {

// Four legs of 1000 mm along x; segments are replaced by kind where a test
// wants one.
class StacNotices : public testing::Test {
protected:
    void SetUp() override
    {
        // With these at 0 the bare run gives an empty text, so a notice in a test comes from what
        // that test changed.
        pipeline.TypTre = 0;
        pipeline.TypeTemp = 0;
        pipeline.uRaspor = 0;
        run = NewRun(pipeline, 1, 2);
        // Five sections make four legs: sections 1 to 4 add 1000 each, so the last lies 4000 from
        // the first. Segment i hangs on section i, which leaves section 4 without one.
        for (int i = 0; i <= 4; ++i) {
            auto* section = new TSection(run);
            run->AddSection(section);
            if (i > 0)
                section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
        }
        for (int i = 0; i < 4; ++i)
            SetSegment(run->GetSection(i), new TPipe());
        run->UpdateGeometry();
        pipeline.AppendRun(run);
    }
    void Replace(int index, TSegment* segment)
    {
        TSection* section = run->GetSection(index);
        // Frees the segment that SetUp or an earlier call put there; pointers to it are dead
        // afterwards.
        delete section->Segment;
        SetSegment(section, segment);
    }
    void Bury(int index) { PutElement<TGround>(run->GetSection(index)); }
    std::string Notices() { return CalcStacNotices(pipeline); }

    TPipeline pipeline;
    TSuperElement* run = nullptr;
};

// Adds no line break at the end, so each notice passed in has to bring its own.
std::string Box(const std::string& lines) { return "ОБРАТИТЕ ВНИМАНИЕ!\n\n" + lines; }

const char* const FrictionChanged = "Изменена методика учёта трения НПО ЦКТИ\n"
                                    "на методику института \"Гипрокаучук\",\n"
                                    "так как в модели присутствуют односторонние опоры,жёсткие подвески или "
                                    "участки трубопровода в грунте!\n";
const char* const HotPipe = "Для высотемпературного трубопровода рекомендуется\n"
                            "учет трения по методике института \"Гипрокаучук\"!\n";

TEST_F(StacNotices, WithNothingToTellThereIsNoBox)
{
    EXPECT_EQ("", Notices());
    // Anchors alone need no friction, whatever the method.
    PutElement<TMertvOpor>(run->GetSection(1));
    pipeline.TypTre = 1;
    EXPECT_EQ("", Notices());
}

TEST_F(StacNotices, DetailsCountOnlyWhereTheirSectionIsInSoil)
{
    Replace(0, new TArmature());
    Replace(1, new TCompense());
    Replace(2, new TNkolc());
    Bury(3); // a plain pipe in soil tells nothing of the others
    EXPECT_EQ("", Notices());

    Bury(1);
    EXPECT_EQ(Box("Присутствуют компенсаторы в грунте!\n"), Notices());
    Bury(0);
    Bury(2);
    pipeline.uRaspor = 1;
    // The order goes by kind, not by time: section 1 was buried before section 0, yet its line
    // comes after the one for section 0.
    EXPECT_EQ(Box("Задан учет осевых сил от давления!\n"
                  "Присутствует арматура в грунте!\n"
                  "Присутствуют компенсаторы в грунте!\n"
                  "Присутствуют элементы некольцевого сечения в грунте!\n"),
              Notices());
}

TEST_F(StacNotices, FrictionNoticesFollowTheSupportsAndTheMethod)
{
    TSlideOpor* slide = PutElement<TSlideOpor>(run->GetSection(2));
    slide->Oneway = 0;
    // A two-way support without friction brings the notice below; the anchor beside it changes
    // nothing.
    slide->Ktr1 = slide->Ktr2 = 0.0f;
    PutElement<TMertvOpor>(run->GetSection(1));

    pipeline.TypTre = 1;
    EXPECT_EQ(Box("Расчет без учёта трения в опорах!\n"), Notices());
    pipeline.TypTre = 0;
    EXPECT_EQ("", Notices());

    // One movable support with friction is enough.
    slide->Ktr1 = 0.3f;
    pipeline.TypTre = 1;
    EXPECT_EQ("", Notices());

    // The central institute's method is replaced where one-sided supports
    // or soil are; the hot pipeline is told the same method anyway.
    pipeline.TypTre = 2;
    EXPECT_EQ("", Notices());
    // Ktr1 is still 0.3, so the no-friction line stays away and the one-sided support alone brings
    // the change of method.
    slide->Oneway = 1;
    EXPECT_EQ(Box(FrictionChanged), Notices());
    pipeline.TypeTemp = 1;
    EXPECT_EQ(Box(std::string(FrictionChanged) + HotPipe), Notices());
    EXPECT_EQ(2, pipeline.TypTre) << "the stored method stays";
}

TEST_F(StacNotices, SoilChangesTheMethodToo)
{
    pipeline.TypTre = 2;
    // No support stands on the run, so no line about missing friction joins this one.
    Bury(2);
    EXPECT_EQ(Box(FrictionChanged), Notices());
}

TEST_F(StacNotices, ARigidHangerIsOneSidedAndWithoutFriction)
{
    pipeline.TypTre = 2;
    PutElement<TPodvesk>(run->GetSection(1));
    // A hanger as created meets both conditions, and the no-friction line comes first.
    EXPECT_EQ(Box(std::string("Расчет без учёта трения в опорах!\n") + FrictionChanged), Notices());
}
} // namespace
