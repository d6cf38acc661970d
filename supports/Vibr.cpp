/*
 * Instantiates the shared load template for the vibration load and gives it the lines for scale
 * and direction, the latter either a bisector flag or a vector.
 */
#include "Vibr.h"

#include "ActionLoadMembers.h"
#include "Section.h"

template class TActionLoadOf<TVibr, TVibrData>;

TVibr::~TVibr() = default;

bool TVibr::IsAtElbowMiddle() const
{
    // Without a section the answer is false.
    return GetSection() != nullptr && GetSection()->IsElbowMiddle();
}

void TVibr::WriteDatValues(std::FILE* stream) const
{
    FilePrintf(stream, "SCALE,%G\n", static_cast<double>(Scale));
    // The flag counts only at an elbow middle; elsewhere the vector is written even with Bisector
    // 1.
    if (IsAtElbowMiddle() && Bisector != 0)
        FilePrintf(stream, "BISECTOR,%d\n", Bisector);
    else
        FilePrintf(stream, "COS,%G,%G,%G\n", static_cast<double>(DirX), static_cast<double>(DirY),
                   static_cast<double>(DirZ));
}

void TVibr::ReadDatValue(TDatRecordLine& line)
{
    switch (line.GetKey()) {
    case DK_SCALE:
        Scale = static_cast<float>(line.NextReal());
        break;
    case DK_BISECTOR:
        Bisector = line.NextInt() != 0 ? 1 : 0;
        break;
    case DK_COS:
        DirX = static_cast<float>(line.NextReal());
        DirY = static_cast<float>(line.NextReal());
        DirZ = static_cast<float>(line.NextReal());
        break;
    default:
        break;
    }
}
