// The bulk segment properties: values written straight into every selected
// segment (densities, insulation, elbow weight), soil and stiffening rings
// added or removed, the length of the current detail and a uniform scaling.
// Each is one undoable step; every write keeps a 4-byte snapshot.
#include <bit>
#include <vector>

#include "Elbow.h"
#include "Ground.h"
#include "InsulationLayers.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "PointValues.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "RigidRing.h"
#include "Section.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// Weight per length in kN/m of an area in mm2 whose density is in t/m3.
constexpr double WeightPerArea = 0.00003081902373604326;
// The not-given bit pattern, which the rows show empty; the number 2^31 would
// pass for a given weight and be written back into the selection.
constexpr float NotGivenValue = std::bit_cast<float>(NotGivenPattern);
// Both elbow mass methods use this one value, GetElbowMass to divide a force and SetElbowMass to
// multiply a mass, so a mass that is set reads back the same.
constexpr float Gravity = 9.81f;

// An elbow is itself a pipe here, so a cast to TPipe can't tell the two apart and this second cast
// is needed. A null segment gives false.
bool IsElbow(const TSegment* segment)
{
    return dynamic_cast<const TElbow*>(segment) != nullptr;
}

// The step of a value command: it comes into being at the first value that
// really changes, after the results were given up.
class TValueStep {
public:
    TValueStep(TPipelineDoc& doc, const char* caption) : Doc(doc), Caption(caption) {}
    // False when the user kept the results: nothing more may change.
    bool Write(float& target, float value)
    {
        // The refusal is remembered, so the user is asked once per command and not again for each
        // further segment.
        if (Refused)
            return false;
        // A value that already fits counts as success and isn't touched. A command that changes
        // nothing therefore asks no question and leaves no undo step.
        if (IsNearlyEqual(target, value))
            return true;
        if (Record == nullptr) {
            // The question comes before the record exists, so a refusal leaves the undo list, the
            // modified mark and the model as they were.
            if (!Doc.DiscardResults(ResultAll, true)) {
                Refused = true;
                return false;
            }
            Record = new TUndoRecord(Caption);
            // The document gets the record while it is still empty. The pointer stays here only to
            // add further snapshots, and this class never deletes it.
            Doc.AddUndoRecord(Record);
            Doc.SetModified(1);
            Doc.SetStaleResults(ResultAll);
        }
        // The snapshot must come before the assignment, since it has to hold the old number. It is
        // tied to the address of the field, so the target must be a field of the model and not a
        // local copy.
        Record->AddSnapshot(&target, sizeof target, UndoAllFlags);
        target = value;
        return true;
    }
    // Refusal can only happen before the first write, so a refused step also answers false here
    // and the callers skip their refresh.
    bool Changed() const { return Record != nullptr; }

private:
    TPipelineDoc& Doc;
    const char* Caption;
    TUndoRecord* Record = nullptr;
    bool Refused = false;
};

// The variant number is tested against both ends before it is used as an index: with 3 loads, 0 to
// 2 pass, while -1 and 3 go to ThrowText.
TSegmentLoad& CurrentLoad(TSegment& segment, std::int32_t variant)
{
    if (variant < 0 || variant >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return segment.Loads[variant];
}
} // namespace

// Gives either the elbows or the other pipes of the selection, never both; reducers and other
// segments drop out. The result is a separate list in selection order, so callers may select and
// deselect elements while they walk it.
std::vector<TPipe*> TPipelineDoc::SelectedPipes(bool elbows) const
{
    std::vector<TPipe*> pipes;
    for (TSegment* segment : SelectedSegments)
        if (auto* pipe = dynamic_cast<TPipe*>(segment); pipe != nullptr && IsElbow(pipe) == elbows)
            pipes.push_back(pipe);
    return pipes;
}

// Refreshes the windows after a value command. The modified mark and the stale results aren't set
// here, because TValueStep did that at its first write.
void TPipelineDoc::FinishValueCommand(bool placeSheet)
{
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.SyncFragmentWindow(false);
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    if (placeSheet)
        shell.PlaceElementSheet();
}

void TPipelineDoc::ApplyDensity(int mode, float density, bool elbows)
{
    TValueStep step(*this, "Учёт плотности");
    try {
        for (TPipe* pipe : SelectedPipes(elbows)) {
            const double outer = 0.5 * static_cast<double>(pipe->Dh);
            const double inner = outer - static_cast<double>(pipe->S);
            float* target = nullptr;
            double area = 0.0;
            float& stored = mode == 1 ? pipe->RhoPro : pipe->RhoMat;
            if (mode == 1) {
                target = &CurrentLoad(*pipe, CurrentVariant).PipeQpro;
                area = inner * inner;
            } else {
                target = &pipe->Qmat;
                area = outer * outer - inner * inner;
            }
            // The stored density goes back with Undo like the weight.
            if (!step.Write(stored, density) ||
                !step.Write(*target, static_cast<float>(WeightPerArea * density * area)))
                break;
        }
    } catch (const CTextError& error) {
        // Pipes handled before the error keep their new values, and these stay in the undo step.
        // That is why the refresh below still runs after a failure.
        GetShellServices().ShowTrayBalloon(error.what(), nullptr, BalloonError);
    }
    if (step.Changed())
        FinishValueCommand(true);
}

// The layers are shared by the whole selection, but the weight is worked out anew for each pipe
// from its outer diameter. The thickness is the same for all of them.
void TPipelineDoc::ApplyPipeInsulation(bool elbows)
{
    const TInsulationLayers& layers = GetSharedInsulationLayers();
    TValueStep step(*this, "Учёт изоляции на трубе");
    for (TPipe* pipe : SelectedPipes(elbows))
        if (!step.Write(pipe->Qiso, layers.GetWeightPerLength(pipe->Dh)) ||
            !step.Write(pipe->Siso, layers.GetTotalThickness()))
            break;
    if (step.Changed())
        FinishValueCommand(true);
}

void TPipelineDoc::ApplyReducerInsulation()
{
    const TInsulationLayers& layers = GetSharedInsulationLayers();
    TValueStep step(*this, "Учёт изоляции на переходе");
    for (TSegment* segment : SelectedSegments) {
        auto* reducer = dynamic_cast<TReducer*>(segment);
        if (reducer == nullptr)
            continue;
        // The length is renewed first because the cone weight on the next line is computed from
        // it.
        reducer->Length = reducer->GetLength();
        if (!step.Write(reducer->Wiso, layers.GetConeWeight(reducer->Dh1, reducer->Dh2, reducer->Length)) ||
            !step.Write(reducer->Siso, layers.GetTotalThickness()))
            break;
    }
    if (step.Changed())
        FinishValueCommand(true);
}

// Gives the mass shared by all selected elbows, or the not-given value as soon as two differ. The
// -1 means that no elbow has been met yet, and it is also the answer when none is selected.
float TPipelineDoc::GetElbowMass() const
{
    float common = -1.0f;
    for (TPipe* pipe : SelectedPipes(true)) {
        const auto* elbow = static_cast<const TElbow*>(pipe);
        // Angle times radius is the arc length, which turns the weight per length into a force. An
        // arc of 0.5 with Qmat 1.962 gives a force of 0.981 and a mass of 0.1.
        const float mass = elbow->GetBendAngle() * elbow->R * elbow->Qmat / Gravity;
        if (common == -1.0f)
            common = mass;
        else if (!IsNearlyEqual(common, mass))
            return NotGivenValue;
    }
    return common;
}

// The reverse of GetElbowMass: the same mass goes to each selected elbow, spread over its own arc.
// What comes back is the resulting weight per length, not the mass.
float TPipelineDoc::SetElbowMass(float mass)
{
    const float force = Gravity * mass;
    TValueStep step(*this, "Учёт веса отвода");
    float common = -1.0f;
    for (TPipe* pipe : SelectedPipes(true)) {
        auto* elbow = static_cast<TElbow*>(pipe);
        const float length = elbow->GetBendAngle() * elbow->R;
        // An elbow without an arc would divide by zero, so it gets weight 0.
        const float weight = length != 0.0f ? force / length : 0.0f;
        if (!step.Write(elbow->Qmat, weight))
            break;
        // Equal masses on unequal arcs give unequal weights: mass 1 on arcs of 0.5 and 1 gives
        // 19.62 and 9.81, so the common value becomes not given.
        common = common == -1.0f || IsNearlyEqual(common, weight) ? weight : NotGivenValue;
    }
    if (step.Changed())
        FinishValueCommand(false);
    return common == -1.0f ? NotGivenValue : common;
}

// Reads the weight shared by the selected pipes or elbows. With none selected, or with two that
// differ, the answer is the not-given value.
float TPipelineDoc::GetWeightPerLength(bool elbows) const
{
    float common = NotGivenValue;
    bool first = true;
    for (TPipe* pipe : SelectedPipes(elbows)) {
        const TSegmentLoad& load = CurrentLoad(*pipe, CurrentVariant);
        // Each part has its own factor from the current load variant. Qmat 1, product 0.5 and
        // insulation 0.2 with factors 1.1, 1 and 1.2 give 1.1 + 0.5 + 0.24 = 1.84.
        const float weight = load.Kmat * pipe->Qmat + load.Kpro * load.PipeQpro + load.Kiso * pipe->Qiso;
        if (first)
            common = weight;
        else if (!IsNearlyEqual(common, weight))
            return NotGivenValue;
        first = false;
    }
    return common;
}

// The common end of the soil and ring commands. Unlike FinishValueCommand it also marks the
// document modified and its results stale, as no TValueStep takes part in those commands.
void TPipelineDoc::FinishElementCommand()
{
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.SyncFragmentWindow(true);
    SetModified(1);
    SetStaleResults(ResultAll);
}

namespace {
// No template, or one of kind code 0, lets every segment through; otherwise only segments of the
// template's own class are taken.
bool TakesPart(const TSegment* segment, const TSegment* templ)
{
    return templ == nullptr || templ->GetKindCode() == 0 || segment->IsSameClass(templ);
}
} // namespace

// Gives each selected segment that passes the template a new soil, replacing one already there. A
// false from RunEditStep returns before the refresh.
bool TPipelineDoc::AddSoil(const TSegment* templ)
{
    if (!RunEditStep("Добавление грунта", ResultAll, [&](TUndoRecord& record) {
            for (TSegment* segment : SelectedSegments) {
                if (!TakesPart(segment, templ))
                    continue;
                // A soil already there goes to the record whole, so that Undo
                // gives it back as it was.
                if (TGround* old = segment->DetachGround()) {
                    DeselectElement(old);
                    record.AddObjectRemoved(old, UndoAllFlags);
                }
                TGround* soil = segment->GetOrCreateGround();
                // A segment that yields no soil is passed over without an error.
                if (soil == nullptr)
                    continue;
                soil->GrnExist = 1;
                record.AddObjectAdded(soil, UndoAllFlags);
                SelectElement(soil);
                // The new soil copies a neighbour, the previous segment first and the next one
                // only if that has none. The segment's own old soil is already detached and isn't
                // a source. Segments are done in selection order, so a soil just added can serve
                // the one that follows it.
                const TSegment* previous = segment->GetPrevSegment();
                const TGround* source = previous != nullptr ? previous->FindGround() : nullptr;
                if (source == nullptr)
                    if (const TSegment* next = segment->GetNextSegment())
                        source = next->FindGround();
                if (source != nullptr)
                    soil->Assign(*source);
            }
        }))
        return false;
    FinishElementCommand();
    return true;
}

bool TPipelineDoc::DeleteSoil(const TSegment* templ)
{
    if (!RunEditStep("Удаление грунта", ResultAll, [&](TUndoRecord& record) {
            // The loop works on a copy of the selection, because its body deselects elements and
            // can move the current section.
            std::vector<TSegment*> segments(SelectedSegments.begin(), SelectedSegments.end());
            for (TSegment* segment : segments) {
                if (!TakesPart(segment, templ))
                    continue;
                TSection* current = GetCurrentSection();
                // The current section is moved to the start of the segment before intermediate
                // points are removed, so that it isn't left on a point that goes.
                if (current != nullptr && (current->Flags & 1) != 0 && segment->ContainsPoint(*current))
                    SetCurrentSection(segment->GetStartSection());
                if (TGround* soil = segment->DetachGround()) {
                    DeselectElement(soil);
                    record.AddObjectRemoved(soil, UndoAllFlags);
                    // Done only where a soil was really detached. The record is passed along so
                    // that the removed points belong to the same undo step.
                    segment->RemoveIntermediatePoints(1, &record);
                }
            }
        }))
        return false;
    // Removing points changes the runs, so they are processed again before the windows are
    // redrawn. AddSoil has no such step.
    ProcessRunsWithListing();
    FinishElementCommand();
    return true;
}

// Works like AddSoil, but on straight pipes only: the old ring goes to the record, a new one is
// made, and its data come from the previous or else the next segment.
bool TPipelineDoc::AddRings()
{
    if (!RunEditStep("Добавление колец жёсткости", ResultAll, [&](TUndoRecord& record) {
            for (TPipe* pipe : SelectedPipes(false)) {
                if (TRigidRing* old = pipe->DetachRigidRing()) {
                    DeselectElement(old);
                    record.AddObjectRemoved(old, UndoAllFlags);
                }
                TRigidRing* ring = pipe->GetOrCreateRigidRing();
                if (ring == nullptr)
                    continue;
                ring->Exist = 1;
                record.AddObjectAdded(ring, UndoAllFlags);
                SelectElement(ring);
                const TSegment* previous = pipe->GetPrevSegment();
                const TRigidRing* source = previous != nullptr ? previous->FindRigidRing() : nullptr;
                if (source == nullptr)
                    if (const TSegment* next = pipe->GetNextSegment())
                        source = next->FindRigidRing();
                if (source != nullptr)
                    ring->Assign(*source);
            }
        }))
        return false;
    FinishElementCommand();
    return true;
}

bool TPipelineDoc::DeleteRings()
{
    if (!RunEditStep("Удаление колец жёсткости", ResultAll, [&](TUndoRecord& record) {
            for (TPipe* pipe : SelectedPipes(false))
                if (TRigidRing* ring = pipe->DetachRigidRing()) {
                    // The record owns it now: it leaves the selection.
                    DeselectElement(ring);
                    record.AddObjectRemoved(ring, UndoAllFlags);
                }
        }))
        return false;
    FinishElementCommand();
    return true;
}

// At most one segment may be selected, since the length applies to the current segment alone.
bool TPipelineDoc::CanSetDetailLength(float length) const
{
    const TSegment* segment = GetCurrentSegment();
    return SelectedSegments.GetCount() <= 1 && segment != nullptr && segment->CanChangeLength(length);
}

bool TPipelineDoc::SetDetailLength(float length)
{
    TSegment* segment = GetCurrentSegment();
    // The segment is tested first, so without one the user isn't asked about the results.
    if (segment == nullptr || !DiscardResults(ResultAll, true))
        return false;
    auto* record = new TUndoRecord("Изменение длины детали");
    // The record is still owned here while SetLength fills it. On failure it must be deleted;
    // after success it passes to the document.
    if (!segment->SetLength(length, record)) {
        delete record;
        return false;
    }
    AddUndoRecord(record);
    TShellServices& shell = GetShellServices();
    shell.UpdateInputPanel();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    SetModified(1);
    SetStaleResults(ResultAll);
    return true;
}

namespace {
// Without "always" a zero is skipped, as scaling would leave it zero and the snapshot would only
// swell the record. Other values are saved first and then multiplied.
void Scale(float& value, float factor, TUndoRecord& record, bool always)
{
    if (!always && value == 0.0f)
        return;
    record.AddSnapshot(&value, sizeof value, UndoAllFlags);
    value *= factor;
}
} // namespace

void TPipelineDoc::ScaleDetails(float factor)
{
    if (SelectedSegments.IsEmpty() || !DiscardResults(ResultAll, true))
        return;
    auto* record = new TUndoRecord("Масштабирование деталей");
    AddUndoRecord(record);
    for (TSegment* segment : SelectedSegments) {
        if (TSection* end = segment->GetEndSection())
            for (int c = 0; c < 3; ++c)
                Scale(end->Increment[c], factor, *record, false);
        // An elbow passes this branch and the pipe branch below as well. With factor 2, a radius
        // of 150 becomes 300 here and a diameter of 100 becomes 200 there.
        if (auto* elbow = dynamic_cast<TElbow*>(segment)) {
            for (int c = 0; c < 3; ++c)
                Scale(elbow->GetMiddleSection()->Increment[c], factor, *record, false);
            Scale(elbow->R, factor, *record, true);
        }
        if (auto* pipe = dynamic_cast<TPipe*>(segment)) {
            Scale(pipe->Dh, factor, *record, true);
            Scale(pipe->S, factor, *record, true);
        } else if (auto* reducer = dynamic_cast<TReducer*>(segment)) {
            for (float* value : {&reducer->Dh1, &reducer->S1, &reducer->Dh2, &reducer->S2})
                Scale(*value, factor, *record, true);
        }
    }
    // The increments have changed, so the runs are processed before the scenes are redrawn from
    // them.
    ProcessRuns(nullptr);
    SetModified(1);
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    UpdateAllViews(HintModelReplaced, 0);
    shell.PlaceElementSheet();
    shell.UpdateInputPanel();
}
