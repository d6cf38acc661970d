#pragma once
// Small helpers the spring hanger and the spring support share: the
// not-given pattern of a multiple-selection template, the merge rules for one
// value, the undo slot of a load variant and the place forms of their check
// lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "RigidOporParts.h"
#include "UndoRecord.h"

class TElement;
class TPipeline;

namespace SpringValues {

// The not-given pattern and its comparisons are those of the rigid supports.
using rigidopor::Differs;
using rigidopor::IsGiven;
using rigidopor::MarkNotGiven;
using rigidopor::NotGivenBits;

// Not given here when given and different from the other's.
template <class T>
void MarkIfDiffers(T& mine, T theirs)
{
    if (IsGiven(mine) && Differs(mine, theirs))
        MarkNotGiven(mine);
}

// Given in both and different.
template <class T>
bool GivenAndDiffer(T mine, T theirs)
{
    return IsGiven(mine) && IsGiven(theirs) && Differs(mine, theirs);
}

// Records an undo snapshot of the value when the template gives another one.
class CSnapshotRecorder {
public:
    explicit CSnapshotRecorder(TUndoRecord* undo) : Undo(undo) {}
    template <class T>
    void Record(T& mine, T wanted)
    {
        if (IsGiven(wanted) && Differs(mine, wanted)) {
            if (Undo != nullptr)
                Undo->AddSnapshot(&mine, sizeof mine, UndoAllFlags);
            Any = true;
        }
    }
    bool Recorded() const { return Any; }

private:
    TUndoRecord* Undo;
    bool Any = false;
};

int VariantCountOf(const TPipeline* pipeline);
int CurrentVariantOf(const TPipeline* pipeline);

// One value divided by the current factor of its unit group, in the group's
// list format for one value; empty for a value that is not given. Lives in
// one shared buffer until the next call.
const char* FormatInUnits(float value, int group);

// "[kind] Участок №run(index). text" on a section, "(... отвод)" with the
// elbow's number at an elbow middle; the line of a check on a run.
void WriteRunCheckLine(std::FILE* listing, const TElement& element, const char* kind, const char* text);

} // namespace SpringValues
