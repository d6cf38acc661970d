/*
 * Checks the text that the document writes for the detail selection, record by record: header,
 * temperature histories, soil sets, runs and tees. Each test builds a small model, writes it to a
 * file through the fixture, reads the file back and compares it with literal text, so spaces,
 * commas and empty lines count too. The header depends on the path and types set in SetUp, which
 * have to stay in step with the expected head.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "DetailSelectionSettings.h"
#include "DocumentFixture.h"
#include "Ground.h"
#include "GroundProps.h"
#include "Node.h"
#include "THistory.h"
#include "Troinik.h"

namespace {

class DetailRecordsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The header takes both its folder and its project name "p" from this path.
        document.SetPathName((Folder + "p.kep").c_str());
        // The pipe type goes out, not the friction method beside it.
        document.TypeTemp = 2;
        // Differs from the 2 above on purpose: PP_TYPE,2 in the header then shows which of the two
        // fields was written.
        document.TypTre = 1;
    }
    TTroinik* AddTee(std::int32_t node, std::int32_t form)
    {
        auto* tee = new TTroinik();
        tee->Form = form;
        tee->Type = 1;
        tee->Dmag = 219.0f;
        tee->Smag = 8.0f;
        tee->Dst = 108.0f;
        tee->Sst = 6.0f;
        tee->S1mag = 2.0f;
        tee->S1st = 1.5f;
        // CONN_HEIGHT is expected as this length less half the header diameter: 200 - 219 / 2 =
        // 90.5.
        tee->Lst = 200.0f;
        tee->Lmag = 400.0f;
        TNode* where = document.GetOrCreateNode(node);
        where->Elements.Append(tee);
        tee->AttachToNode(where);
        return tee;
    }
    // Hides the two-argument Write that puts a named file in the folder. Mode "w" empties the file
    // on each call, so a test may write repeatedly, and the file is closed before it is read so
    // that buffered text has arrived.
    std::string Write(const TDetailSelectionSettings& settings, bool* answer = nullptr)
    {
        const std::string path = Folder + "p.pdat";
        std::FILE* file = std::fopen(path.c_str(), "w");
        const bool written = document.WriteDetailSelectionData(file, settings);
        std::fclose(file);
        if (answer != nullptr)
            *answer = written;
        return Read(path);
    }
    std::string Head(int norm) const
    {
        return "NORM, " + std::to_string(norm) + "\nDIR, \"" + Folder + "\"\nNAME_PRJ, \"p\"\nPP_TYPE, 2\n";
    }
};

TEST_F(DetailRecordsTest, HistoriesKeepTheirNumbersAndEmptyOnesWriteNothing)
{
    // An empty history that writes nothing but still takes number 1, so the next one must come out
    // as TEMP_HIST,2.
    document.THistories.Append(new TTHistory());
    auto* second = new TTHistory();
    TTHistoryPoint* point = second->AppendPoint();
    point->Value = 120.5f;
    point->Count = 300;
    point->Code = 2;
    document.THistories.Append(second);
    // Soil sets alone, without a soil element of the first kind, write nothing.
    document.GroundPropsList.Append(new TGroundProps());
    bool answer = false;
    // A point is written as code, value, count, not in the order the fields are set above.
    EXPECT_EQ(Head(1) + "TEMP_HIST,2\nTEMP_PT,2,120.5,300\nEND\n\n", Write({}, &answer));
    EXPECT_TRUE(answer);
}

TEST_F(DetailRecordsTest, SoilSetsFollowASoilElementOfTheFirstKind)
{
    TSuperElement* run = AddRun(1, 1, 2);
    auto* soil = new TGround();
    soil->GrnExist = 1;
    run->GetSection(0)->AttachElement(soil);
    auto* named = new TGroundProps();
    named->SetName("Песок");
    named->GRNTYPE = 3;
    named->RHO = 1.8f;
    named->E = 20.0f;
    named->NU = 0.3f;
    document.GroundPropsList.Append(named);
    document.GroundPropsList.Append(new TGroundProps());
    // The second set keeps its defaults and has no name. Its values are read from the model, so a
    // changed default does not break the test, and no NAME line is expected.
    const TGroundProps& plain = *document.GetGroundProps(1);
    char second[256];
    // The first END closes the set, the second the whole GROUNDS block. The %G format gives 1.8
    // and 20 without trailing zeros.
    std::snprintf(second, sizeof second, "GROUND,2\nTYPE,%d\nRHO,%G\nE,%G\nPOISSON,%G\nEND\n\nEND\n\n", plain.GRNTYPE,
                  plain.RHO, plain.E, plain.NU);
    const std::string text = Write({});
    const std::string expected = Head(1) + "GROUNDS,2\nGROUND,1\nTYPE,3\nNAME,\"Песок\"\nRHO,1.8\nE,20\nPOISSON,0.3\n"
                                           "END\n\n" + second;
    EXPECT_EQ(expected, text.substr(0, expected.size()));
    // The run's own block follows.
    EXPECT_NE(std::string::npos, text.find("SE,1,1,2\n", expected.size()));
    // A soil element of the second kind alone does not bring the block.
    soil->GrnExist = 2;
    EXPECT_EQ(std::string::npos, Write({}).find("GROUNDS"));
}

// One row per expected TEE block; Podbor goes into PodborType of the settings.
struct TTeeCase {
    int Norm;
    int Type;
    int Form;
    int Podbor;
    const char* Body; // after TEE/IS_DETAIL
};

TEST_F(DetailRecordsTest, TeeBlocksByNormDesignKindAndSizeChoice)
{
    // Size choice 0 writes diameters and walls, 1 the diameters alone, 2 neither. The commas after
    // some values are part of the expected text.
    const TTeeCase cases[] = {
        {1, 1, TeeFormTee, 0, "TYPE,1\nSNM,2\nSNC,1.5\nDHm,219\nDHc,108\nSm,8\nSc,6\n"},
        {1, 3, TeeFormDetail, 1, "TYPE,3\nSNM,2\nSNC,1.5\nMAG_LEN,400\nCONN_HEIGHT,90.5\nDUm,219\nDUc,108\n"},
        {3, 3, TeeFormTee, 2, "TYPE,3\nR,30\nCONN_NECK_HEIGHT,40,\nCONN_NECK_THICK,5,\n"},
        {4, 2, TeeFormTee, 2, "TYPE,2\nPAD_THICK,6\nPAD_WIDTH,50,\n"},
        {202, 1, TeeFormTee, 2, "TYPE,1\nCONN_HEIGHT,90.5\n"},
        {403, 1, TeeFormTee, 2, "TYPE,1\nCONSTR,1\nGAMMA,1.2\nMAG_LEN_STRENGTH,70\n"},
        {404, 1, TeeFormTee, 2, "TYPE,1\nCONSTR,1\nMAG_LEN_STRENGTH,70\nKSI,0.7\nK,0.8\n"},
        {702, 1, TeeFormTee, 2, "TYPE,1\nMAG_LEN_STRENGTH,70\nMAG_DIAM_STRENGTH,11\nWIDTH,14\n"},
    };
    // One tee serves all the rows with every dimension filled in, so a field that the norm in
    // force should not write would show up in the text.
    TTroinik* tee = AddTee(5, TeeFormTee);
    tee->NeckRout = 30.0f;
    tee->Hb = 40.0f;
    tee->Sb = 5.0f;
    tee->Sn = 6.0f;
    tee->Bn = 50.0f;
    tee->Construction = 1;
    tee->Gamma = 1.2f;
    tee->ZoneHalfLength = 70.0f;
    tee->DT1 = 11.0f;
    tee->B2 = 14.0f;
    for (const TTeeCase& c : cases) {
        SCOPED_TRACE(c.Norm);
        document.NormCode = c.Norm;
        tee->Type = c.Type;
        tee->Form = c.Form;
        TDetailSelectionSettings settings;
        settings.PodborType = c.Podbor;
        const std::string detail = c.Form == TeeFormDetail ? "1" : "0";
        EXPECT_EQ(Head(c.Norm) + "TEE,5\nIS_DETAIL," + detail + "\n" + c.Body + "END\n\n", Write(settings));
    }
}

TEST_F(DetailRecordsTest, FragmentOnlySkipsHiddenTeesAndInsetsWriteTheirNodeOnly)
{
    // Nodes 3 and 4 on a shown run, 6 on a hidden one.
    AddRun(1, 3, 4);
    TSuperElement* hiddenRun = AddRun(2, 6, 7);
    // A run is hidden through its segments; a section may have none, hence the test for null.
    for (int i = 0; i < hiddenRun->GetSectionCount(); ++i)
        if (TSegment* segment = hiddenRun->GetSection(i)->Segment)
            segment->SetVisible(false);
    AddTee(3, TeeFormInsert);
    AddTee(6, TeeFormTee);
    AddTee(4, 7); // an unknown kind closes its block at once
    TDetailSelectionSettings settings;
    settings.PodborType = 2;
    const auto tees = [&] {
        // Cuts off the header and the run blocks, which come before the first INSET; without one
        // the whole text is returned, so a failure shows it.
        const std::string text = Write(settings);
        const std::size_t at = text.find("INSET");
        return at == std::string::npos ? text : text.substr(at);
    };
    // Node list order: 3, 6, 4.
    EXPECT_EQ("INSET,3\nEND\n\nTEE,6\nIS_DETAIL,0\nTYPE,1\nSNM,2\nSNC,1.5\nEND\n\nEND\n\n", tees());
    settings.FragmentOnly = 1;
    // The tee on node 6 goes because its run is hidden. The lone END is from node 4, which lies on
    // the shown run.
    EXPECT_EQ("INSET,3\nEND\n\nEND\n\n", tees());
}

} // namespace
