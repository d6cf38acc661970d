// The project records of the detail program's input (".pdat"), written after
// the head the detail selection run has written.
#include <cstdio>

#include "DetailSelectionFile.h"
#include "DetailSelectionSettings.h"
#include "ElementIterators.h"
#include "Ground.h"
#include "GroundProps.h"
#include "PipelineDoc.h"
#include "SuperElement.h"
#include "THistory.h"
#include "Troinik.h"

namespace {

bool IsExtendedTeeNorm(std::int32_t norm)
{
    switch (norm) {
    case 3: case 4: case 202: case 302: case 402: case 403: case 404: case 702:
        return true;
    default:
        return false;
    }
}

void WriteIfGiven(std::FILE* file, const char* key, float value)
{
    if (value != 0.0f)
        std::fprintf(file, "%s,%G\n", key, value);
}

void WriteTeeDesign(std::FILE* file, std::int32_t norm, const TTroinik& tee)
{
    std::fprintf(file, "TYPE,%d\n", tee.Type);
    if (!IsExtendedTeeNorm(norm)) {
        std::fprintf(file, "SNM,%G\n", tee.S1mag);
        std::fprintf(file, "SNC,%G\n", tee.S1st);
        return;
    }
    if (tee.Type == 3 || tee.Type == 4) {
        std::fprintf(file, "R,%G\n", tee.NeckRout);
        std::fprintf(file, "CONN_NECK_HEIGHT,%G,\n", tee.Hb);
        std::fprintf(file, "CONN_NECK_THICK,%G,\n", tee.Sb);
    } else if (tee.Type == 2) {
        std::fprintf(file, "PAD_THICK,%G\n", tee.Sn);
        std::fprintf(file, "PAD_WIDTH,%G,\n", tee.Bn);
    }
    if (norm == 403 || norm == 404) {
        std::fprintf(file, "CONSTR,%d\n", tee.Construction);
        if (norm == 403)
            std::fprintf(file, "GAMMA,%G\n", tee.Gamma);
        WriteIfGiven(file, "MAG_LEN_STRENGTH", tee.ZoneHalfLength);
        WriteIfGiven(file, "CONN_LEN_STRENGTH", tee.ZoneHeight);
        if (norm == 404) {
            std::fprintf(file, "KSI,%G\n", tee.Ksi);
            std::fprintf(file, "K,%G\n", tee.K);
        }
    } else if (norm == 702) {
        WriteIfGiven(file, "MAG_LEN_STRENGTH", tee.ZoneHalfLength);
        WriteIfGiven(file, "CONN_LEN_STRENGTH", tee.ZoneHeight);
        WriteIfGiven(file, "MAG_DIAM_STRENGTH", tee.DT1);
        WriteIfGiven(file, "CONN_DIAM_STRENGTH", tee.DT2);
        WriteIfGiven(file, "HEIGHT", tee.B1);
        WriteIfGiven(file, "WIDTH", tee.B2);
    }
}

void WriteTeeSizes(std::FILE* file, std::int32_t norm, std::int32_t podborType, const TTroinik& tee)
{
    // The branch's height over the main line's axis.
    const float connectionHeight = -0.5f * tee.Dmag + tee.Lst;
    if (tee.Form == TeeFormDetail) {
        std::fprintf(file, "MAG_LEN,%G\n", tee.Lmag);
        std::fprintf(file, "CONN_HEIGHT,%G\n", connectionHeight);
    } else if (norm == 202 || norm == 302) {
        std::fprintf(file, "CONN_HEIGHT,%G\n", connectionHeight);
    }
    if (podborType == 0) {
        std::fprintf(file, "DHm,%G\n", tee.Dmag);
        std::fprintf(file, "DHc,%G\n", tee.Dst);
        std::fprintf(file, "Sm,%G\n", tee.Smag);
        std::fprintf(file, "Sc,%G\n", tee.Sst);
    } else if (podborType == 1) {
        std::fprintf(file, "DUm,%G\n", tee.Dmag);
        std::fprintf(file, "DUc,%G\n", tee.Dst);
    }
}

} // namespace

bool TPipelineDoc::HasSoilElements(int kind) const
{
    for (const TSuperElement* run : GetRuns()) {
        int cursor = RestartIteration;
        while (const TGround* ground = run->NextGround(&cursor))
            if (ground->GrnExist == kind)
                return true;
    }
    return false;
}

bool TPipelineDoc::WriteDetailSelectionData(std::FILE* file, const TDetailSelectionSettings& settings)
{
    std::fprintf(file, "NORM, %d\n", NormCode);
    std::fprintf(file, "DIR, \"%s\"\n", Folder.c_str());
    std::fprintf(file, "NAME_PRJ, \"%s\"\n", Name.c_str());
    std::fprintf(file, "PP_TYPE, %d\n", TypTre);

    if (HasSoilElements(1)) {
        std::fprintf(file, "GROUNDS,%d\n", GroundPropsList.GetCount());
        std::int32_t number = 0;
        for (const TGroundProps* soil : GroundPropsList) {
            std::fprintf(file, "GROUND,%d\n", ++number);
            std::fprintf(file, "TYPE,%d\n", soil->GRNTYPE);
            if (const char* name = soil->GetName())
                std::fprintf(file, "NAME,\"%s\"\n", name);
            std::fprintf(file, "RHO,%G\n", soil->RHO);
            std::fprintf(file, "E,%G\n", soil->E);
            std::fprintf(file, "POISSON,%G\n", soil->NU);
            std::fputs("END\n\n", file);
        }
        std::fputs("END\n\n", file);
    }

    std::int32_t number = 0;
    for (const TTHistory* history : THistories) {
        ++number;
        if (history->GetPointCount() == 0)
            continue;
        std::fprintf(file, "TEMP_HIST,%d\n", number);
        for (int i = 0; i < history->GetPointCount(); ++i) {
            const TTHistoryPoint* point = history->GetPoint(i);
            std::fprintf(file, "TEMP_PT,%d,%G,%d\n", point->Code, point->Value, point->Count);
        }
        std::fputs("END\n\n", file);
    }

    TDetailFileOptions options;
    options.DiameterOption = settings.PodborType;
    options.VisibleOnly = settings.FragmentOnly;
    for (TSuperElement* run : GetRuns())
        if (!run->WriteDetailRecords(file, options))
            return false;

    TNodeCursor cursor(GetNodes());
    while (const TTroinik* tee = NextTroinikOnNodes(cursor)) {
        if (settings.FragmentOnly != 0 && !tee->IsVisible())
            continue;
        if (tee->Form == TeeFormInsert) {
            std::fprintf(file, "INSET,%d\n", tee->GetNodeNumber());
        } else if (tee->Form == TeeFormTee || tee->Form == TeeFormDetail) {
            std::fprintf(file, "TEE,%d\n", tee->GetNodeNumber());
            std::fprintf(file, "IS_DETAIL,%d\n", tee->Form == TeeFormDetail ? 1 : 0);
            WriteTeeDesign(file, NormCode, *tee);
            WriteTeeSizes(file, NormCode, settings.PodborType, *tee);
        }
        std::fputs("END\n\n", file);
    }
    return true;
}
