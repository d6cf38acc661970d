// Walks over the result points of a run: one point per section, and the
// quarter, middle and three-quarter arc points of every elbow after its
// start. The point number always counts every point passed, so it stays the
// index into the run's result arrays whatever the walk skips.
#include "Elbow.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Steps through a run's result points one call at a time, with the whole position held by the
// caller in p, n and q: the section index, the point number and the place on an elbow's arc. The
// mode decides which points are reported. NextResultPoint only moves the position, while
// NextResultPointPos also hands out coordinates and begins from a different start value.
const char* const RangeText = "Нарушение дипазона";

CVector3D ElbowCorner(const TSuperElement& run, std::int32_t i)
{
    CVector3D out;
    run.GetElbowCornerPoint(i, out);
    return out;
}
} // namespace

std::int32_t TSuperElement::ResultPointCount() const
{
    // By the kind code: the result reads count every run's points, and a
    // cast per section cost more than reading the item.
    std::int32_t count = GetSectionCount();
    for (const TSection* section : Sections)
        if (section->StartsElbow())
            count += 3;
    return count;
}

// Begin with p = -1 and pass all three values back unchanged until the result is false. For four
// sections with an elbow starting at 1, which ResultPointCount puts at 7 points, mode 0 gives n =
// 0 to 6 in turn, mode 2 gives 0, 1, 3, 5, 6 and mode 1 gives 0, 1, 5, 6.
bool TSuperElement::NextResultPoint(int mode, std::int32_t& p, std::int32_t& n, std::int32_t& q) const
{
    const std::int32_t count = GetSectionCount();
    // Tested before the start value, so an empty run ends at once: -1 is already count - 1.
    if (p >= count - 1)
        return false;
    if (p == -1) {
        p = 0;
        n = 0;
        q = 0;
        return true;
    }
    if (p < -1)
        ThrowText(RangeText);
    switch (q) {
    case 0:
        if (FindElbowAt(p) != nullptr) {
            if (mode == 0) {
                n += 1;
                q = 1;
            } else if (mode == 1 || mode == 3) {
                n += 4;
                p += 1;
            } else if (mode == 2) {
                n += 2;
                q = 2;
            }
            return true;
        }
        n += 1;
        p += 1;
        if (mode == 3) {
            while (IsIntermediateAt(p)) {
                n += 1;
                p += 1;
            }
            if (p >= count)
                ThrowText(RangeText);
        }
        return true;
    case 1:
        n += 1;
        q = 2;
        return true;
    case 2:
        if (mode == 0) {
            n += 1;
            q = 3;
        } else {
            n += 2;
            q = 0;
            p += 1;
        }
        return true;
    case 3:
        n += 1;
        q = 0;
        p += 1;
        return true;
    default:
        return true;
    }
}

bool TSuperElement::NextResultPointPos(int mode, std::int32_t& p, std::int32_t& n, std::int32_t& q,
                                       CVector3D& out) const
{
    const std::int32_t count = GetSectionCount();
    if (p == RunValueNotGiven) {
        // Unlike in NextResultPoint, an empty run is an error here and not a finished walk.
        if (count == 0)
            ThrowText(RangeText);
        out = Sections.front()->Coordinates;
        p = 0;
        n = 0;
        q = 0;
        return true;
    }
    if (p >= count - 1)
        return false;
    if (p < 0)
        ThrowText(RangeText);
    auto coordinates = [&](std::int32_t i) {
        if (i >= count)
            ThrowText(RangeText);
        return Sections[static_cast<std::size_t>(i)]->Coordinates;
    };
    switch (q) {
    case 0:
        if (const TElbow* elbow = FindElbowAt(p)) {
            switch (mode) {
            case 0:
                n += 1;
                q = 1;
                out = elbow->QuarterPoint;
                break;
            case 1:
            case 3:
                n += 4;
                p += 1;
                out = coordinates(p);
                break;
            case 2:
                n += 2;
                q = 2;
                out = elbow->MiddlePoint;
                break;
            case 4:
                // The corner is read while p still names the elbow's start; p and n then move on
                // to the section where the elbow ends.
                out = ElbowCorner(*this, p);
                n += 4;
                p += 1;
                break;
            default:
                break;
            }
            return true;
        }
        n += 1;
        p += 1;
        out = coordinates(p);
        if (mode == 3 || mode == 4) {
            while (IsIntermediateAt(p)) {
                n += 1;
                p += 1;
            }
            // In mode 4 an elbow reached along straight pipe gives its corner in this same step,
            // so its start is not reported. With an elbow at 1 of four sections, n goes 0, 5, 6.
            const TElbow* elbow = mode == 4 ? FindElbowAt(p) : nullptr;
            if (elbow != nullptr) {
                out = ElbowCorner(*this, p);
                n += 4;
                p += 1;
            } else {
                out = coordinates(p);
            }
        }
        return true;
    case 1:
    case 2:
    case 3: {
        const TElbow* elbow = FindElbowAt(p);
        if (elbow == nullptr)
            ThrowText(RangeText);
        if (q == 1) {
            n += 1;
            q = 2;
            out = elbow->MiddlePoint;
        } else if (q == 2 && mode == 0) {
            n += 1;
            q = 3;
            out = elbow->ThreeQuarterPoint;
        } else {
            // From the middle, the three-quarter point is skipped but still counted, hence 2; from
            // the three-quarter point itself one step is enough.
            n += q == 2 ? 2 : 1;
            q = 0;
            p += 1;
            out = coordinates(p);
        }
        return true;
    }
    default:
        return true;
    }
}
