// The soil lines inside a segment's record of the solvers' data file.
#include <string>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "Ground.h"
#include "Segment.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// The printf-style calls below take a double for %G, so each stored float is widened here first.
double Real(float value)
{
    return static_cast<double>(value);
}
} // namespace

void TGround::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "GROUND,%d,\n", GrnExist);
    if (const TSegment* segment = GetSegment()) {
        // Nm belongs to the segment's load variants, not to the soil. Variant 0 goes out without a
        // number and the others carry theirs, so two variants give "Nm,12" and "Nm,15,1";
        // ReadDatLine undoes exactly this.
        for (int i = 0; i < segment->Loads.GetCount(); ++i) {
            if (i == 0)
                FilePrintf(stream, "Nm,%G\n", Real(segment->Loads[0].Nm));
            else
                FilePrintf(stream, "Nm,%G,%d\n", Real(segment->Loads[i].Nm), i);
        }
    }
    FilePrintf(stream, "H_tr,%G,%G\n", Real(H1), Real(H2));
    FilePrintf(stream, "B_tr,%G,\n", Real(B));
    FilePrintf(stream, "TYPEKP,%d,\n", KP);
    // H_kp is written only for a nonzero KP; when the line is absent, ReadDatLine leaves KPH as it
    // was.
    if (KP != 0)
        FilePrintf(stream, "H_kp,%G,\n", Real(KPH));
    FilePrintf(stream, "nGrn,%d,%d,%d,\n", GrnO, GrnZ, GrnB);
}

// Takes one line and answers whether its key was a soil key; false leaves the line to the caller.
bool TGround::ReadDatLine(const char* text)
{
    TDatRecordLine line;
    line.SetText(text);
    switch (line.GetKey()) {
    case DK_GROUND:
        // The segment reader may hand the opening line on as well.
        GrnExist = line.NextInt();
        return true;
    case DK_NM: {
        const float value = static_cast<float>(line.NextReal());
        std::string token;
        // Without a third token the variant is 0, so "Nm,12" fills variant 0 and "Nm,12,3" variant
        // 3.
        const int variant = line.NextToken(token) || !token.empty() ? ParseDatInt(token) : 0;
        TSegment* segment = GetSegment();
        if (segment == nullptr)
            return true; // nowhere to keep it, as for old project records
        // Loads is not grown here, so the segment must already have its variants when the line
        // arrives.
        if (variant < 0 || variant >= segment->Loads.GetCount())
            ThrowText("Нарушение дипазона");
        segment->Loads[variant].Nm = value;
        return true;
    }
    case DK_H_TR:
        H1 = static_cast<float>(line.NextReal());
        H2 = static_cast<float>(line.NextReal());
        return true;
    case DK_B_TR:
        B = static_cast<float>(line.NextReal());
        return true;
    case DK_TYPEKP:
        KP = line.NextInt();
        return true;
    case DK_H_KP:
        KPH = static_cast<float>(line.NextReal());
        return true;
    case DK_NGRN:
        GrnO = line.NextInt();
        GrnZ = line.NextInt();
        GrnB = line.NextInt();
        return true;
    default:
        return false;
    }
}
