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
#include "TextTools.h"
#include "Troinik.h"

namespace {

// Chooses between the two forms of a tee's design data in WriteTeeDesign: geometry for the listed
// norms, the pair SNM and SNC for the rest.
bool IsExtendedTeeNorm(std::int32_t norm)
{
    switch (norm) {
    case 3: case 4: case 202: case 302: case 402: case 403: case 404: case 702:
        return true;
    default:
        return false;
    }
}

// Zero means that the value was not given, and the key is then left out altogether. The comparison
// is exact, so a negative or very small value is still written.
void WriteIfGiven(std::FILE* file, const char* key, float value)
{
    if (value != 0.0f)
        FilePrintf(file, "%s,%G\n", key, value);
}

// Writes the design part of a TEE record, and WriteTeeSizes adds the sizes after it. The norm
// chooses the set of keys and the tee type chooses the geometry within it.
void WriteTeeDesign(std::FILE* file, std::int32_t norm, const TTroinik& tee)
{
    FilePrintf(file, "TYPE,%d\n", tee.Type);
    // Norms outside the extended list end here. Such a tee gets TYPE, SNM and SNC and none of the
    // keys below.
    if (!IsExtendedTeeNorm(norm)) {
        FilePrintf(file, "SNM,%G\n", tee.S1mag);
        FilePrintf(file, "SNC,%G\n", tee.S1st);
        return;
    }
    // Types 3 and 4 share the neck keys and type 2 has the pad keys. Any other type adds nothing
    // at this step but still goes through the norm branches that follow.
    if (tee.Type == 3 || tee.Type == 4) {
        FilePrintf(file, "R,%G\n", tee.NeckRout);
        FilePrintf(file, "CONN_NECK_HEIGHT,%G,\n", tee.Hb);
        FilePrintf(file, "CONN_NECK_THICK,%G,\n", tee.Sb);
    } else if (tee.Type == 2) {
        FilePrintf(file, "PAD_THICK,%G\n", tee.Sn);
        FilePrintf(file, "PAD_WIDTH,%G,\n", tee.Bn);
    }
    // The two norms share CONSTR and the strengthening lengths; GAMMA belongs to 403 alone, KSI
    // and K to 404 alone. Norm 702 takes the same two lengths and adds diameters, height and
    // width, each only when nonzero.
    if (norm == 403 || norm == 404) {
        FilePrintf(file, "CONSTR,%d\n", tee.Construction);
        if (norm == 403)
            FilePrintf(file, "GAMMA,%G\n", tee.Gamma);
        WriteIfGiven(file, "MAG_LEN_STRENGTH", tee.ZoneHalfLength);
        WriteIfGiven(file, "CONN_LEN_STRENGTH", tee.ZoneHeight);
        if (norm == 404) {
            FilePrintf(file, "KSI,%G\n", tee.Ksi);
            FilePrintf(file, "K,%G\n", tee.K);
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
    // A detail gets its length and height under any norm, other tees only the height and only for
    // 202 and 302. With Dmag 200 and Lst 250 the height is -100 + 250 = 150.
    if (tee.Form == TeeFormDetail) {
        FilePrintf(file, "MAG_LEN,%G\n", tee.Lmag);
        FilePrintf(file, "CONN_HEIGHT,%G\n", connectionHeight);
    } else if (norm == 202 || norm == 302) {
        FilePrintf(file, "CONN_HEIGHT,%G\n", connectionHeight);
    }
    // The same diameter fields go out under different keys: DHm and DHc together with the walls
    // for 0, DUm and DUc without walls for 1. Any other value writes no diameters.
    if (podborType == 0) {
        FilePrintf(file, "DHm,%G\n", tee.Dmag);
        FilePrintf(file, "DHc,%G\n", tee.Dst);
        FilePrintf(file, "Sm,%G\n", tee.Smag);
        FilePrintf(file, "Sc,%G\n", tee.Sst);
    } else if (podborType == 1) {
        FilePrintf(file, "DUm,%G\n", tee.Dmag);
        FilePrintf(file, "DUc,%G\n", tee.Dst);
    }
}

} // namespace

// Walks the runs with a fresh cursor for each and stops at the first ground element whose GrnExist
// equals kind. A model without such elements gives false.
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

// Writes in a fixed order: project head, soils, temperature histories, run records, then tees. A
// run that fails ends the work with false, and what was written before it stays in the file, which
// remains open for the caller.
bool TPipelineDoc::WriteDetailSelectionData(std::FILE* file, const TDetailSelectionSettings& settings)
{
    FilePrintf(file, "NORM, %d\n", NormCode);
    FilePrintf(file, "DIR, \"%s\"\n", Folder.c_str());
    FilePrintf(file, "NAME_PRJ, \"%s\"\n", Name.c_str());
    FilePrintf(file, "PP_TYPE, %d\n", TypeTemp);

    // One ground element of kind 1 is enough to write the whole soil list, including soils that no
    // element uses. Without one the block is absent.
    if (HasSoilElements(1)) {
        FilePrintf(file, "GROUNDS,%d\n", GroundPropsList.GetCount());
        std::int32_t number = 0;
        for (const TGroundProps* soil : GroundPropsList) {
            FilePrintf(file, "GROUND,%d\n", ++number);
            FilePrintf(file, "TYPE,%d\n", soil->GRNTYPE);
            if (const char* name = soil->GetName())
                FilePrintf(file, "NAME,\"%s\"\n", name);
            FilePrintf(file, "RHO,%G\n", soil->RHO);
            FilePrintf(file, "E,%G\n", soil->E);
            FilePrintf(file, "POISSON,%G\n", soil->NU);
            FilePrintf(file, "END\n\n");
        }
        // Closes the GROUNDS block; each GROUND inside has already had its own END.
        FilePrintf(file, "END\n\n");
    }

    std::int32_t number = 0;
    for (const TTHistory* history : THistories) {
        // Counted before the empty histories are skipped, so the number is the position in the
        // list. If the second of three has no points, the file holds TEMP_HIST 1 and 3.
        ++number;
        if (history->GetPointCount() == 0)
            continue;
        FilePrintf(file, "TEMP_HIST,%d\n", number);
        for (int i = 0; i < history->GetPointCount(); ++i) {
            const TTHistoryPoint* point = history->GetPoint(i);
            FilePrintf(file, "TEMP_PT,%d,%G,%d\n", point->Code, point->Value, point->Count);
        }
        FilePrintf(file, "END\n\n");
    }

    TDetailFileOptions options;
    options.DiameterOption = settings.PodborType;
    options.VisibleOnly = settings.FragmentOnly;
    for (TSuperElement* run : GetRuns())
        if (!run->WriteDetailRecords(file, options))
            return false;

    TNodeCursor cursor(GetNodes());
    while (const TTroinik* tee = NextTroinikOnNodes(cursor)) {
        // With FragmentOnly set, hidden tees are left out; the runs got the same setting through
        // options.VisibleOnly.
        if (settings.FragmentOnly != 0 && !tee->IsVisible())
            continue;
        if (tee->Form == TeeFormInsert) {
            FilePrintf(file, "INSET,%d\n", tee->GetNodeNumber());
        } else if (tee->Form == TeeFormTee || tee->Form == TeeFormDetail) {
            FilePrintf(file, "TEE,%d\n", tee->GetNodeNumber());
            FilePrintf(file, "IS_DETAIL,%d\n", tee->Form == TeeFormDetail ? 1 : 0);
            WriteTeeDesign(file, NormCode, *tee);
            WriteTeeSizes(file, NormCode, settings.PodborType, *tee);
        }
        FilePrintf(file, "END\n\n");
    }
    return true;
}
