/*
 * Implements what the supports share: model checks, axes at the place, lookup of result records
 * and reporting of findings. CheckModel, FindResultRecord and CollectPlaceSegments ask for the
 * section first and turn to the node only without one. A result check starts with
 * BeginResultCheck, which finds the records and fills a frame; ReportResultFinding then writes
 * findings from that frame. CheckModel adds to the error and warning counters besides returning
 * pass or fail.
 */
#include "Support.h"

#include <cmath>
#include <cstring>

#include "CommonOpor.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementColors.h"
#include "ElementKindTable.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "Pipeline.h"
#include "ResAsStac.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {
// Answers an empty string for a kind without a name, because the result goes straight into a %s of
// the listing.
const char* KindName(const TElement* element)
{
    const char* name = GetElementKindName(element->GetKindCode());
    return name != nullptr ? name : "";
}

// The cast counts every class derived from TSupport; other elements in the list are passed over.
int CountSupports(const TElementList<TElement>& elements)
{
    int n = 0;
    for (const TElement* element : elements)
        if (dynamic_cast<const TSupport*>(element) != nullptr)
            ++n;
    return n;
}

// Goes from the segment to its section, on to the run, and asks the run for ground at that
// section's index. A missing link on the way answers false.
bool SegmentHasSoil(const TSegment* segment)
{
    const TSection* start = segment != nullptr ? segment->GetSection() : nullptr;
    const TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    return run != nullptr && run->FindGroundAtSection(start->GetIndex()) != nullptr;
}
} // namespace

CVector3D TSupport::GetDisplayColor(bool bodies) const
{
    return ElementTableColor(ColorOpor, bodies);
}

// Writes all six entries, so the caller's array needs no initial values.
void TSupport::GetActiveDirections(bool directions[6]) const
{
    for (int i = 0; i < 6; ++i)
        directions[i] = false;
}

void TSupport::FillCommonOpor(TCommonOpor*) const
{
}

void TSupport::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    x = CVector3D(1.0f, 0.0f, 0.0f);
    y = CVector3D(0.0f, 1.0f, 0.0f);
    z = CVector3D(0.0f, 0.0f, 1.0f);
}

void TSupport::CheckResultLoads(int, TResAsStac*, TResAsStac*, std::FILE*)
{
}

bool TSupport::GetLocalSystemAngle(float&) const
{
    return false;
}

// The tests do not stop at the first failure: a section that is the only one of its run has index
// 0 and also count - 1, so it gets both end errors. A support with neither section nor node
// passes.
bool TSupport::CheckModel(std::FILE* listing)
{
    bool passed = true;
    if (const TSection* where = GetSection()) {
        const TSuperElement* run = where->GetRun();
        // A section without a run is listed under run number 0, and the test for the run's end is
        // skipped.
        const int runNumber = run != nullptr ? run->GetNumber() : 0;
        const int index = where->GetIndex();
        if (index == 0) {
            FilePrintf(listing, "[Ошибка] Участок №%d(%d). %s: задана в начале участка.\n", runNumber, 0,
                       KindName(this));
            ++CheckErrorCount;
            passed = false;
        }
        if (run != nullptr && index == run->GetSectionCount() - 1) {
            FilePrintf(listing, "[Ошибка] Участок №%d(%d). %s: задана в конце участка.\n", runNumber, index,
                       KindName(this));
            ++CheckErrorCount;
            passed = false;
        }
        // The count covers all supports of the section, including this one when it is in the list,
        // so 2 is the first wrong number.
        if (CountSupports(where->Elements) >= 2) {
            FilePrintf(listing, "[Ошибка] Участок №%d(%d). Задано более одной опорной конструкции!\n", runNumber,
                       index);
            ++CheckErrorCount;
            passed = false;
        }
    } else if (const TNode* at = GetNode()) {
        if (CountSupports(at->Elements) >= 2) {
            FilePrintf(listing, "[Ошибка] Узел №%d. Задано более одной опорной конструкции!\n", at->GetNumber());
            ++CheckErrorCount;
            passed = false;
        }
    }
    return passed;
}

// Runs the shared place rules first and keeps their failure. The node rules are added on top, so
// one call can write several lines.
bool TOpor::CheckModel(std::FILE* listing)
{
    bool passed = TSupport::CheckModel(listing);
    if (const TNode* at = GetNode()) {
        if (HasFriction() || IsOneSided()) {
            FilePrintf(listing, "[Ошибка] Узел №%d. %s: в узле не может быть с трением или односторонней!\n",
                       at->GetNumber(), KindName(this));
            FilePrintf(listing, "         Перенесите опору в рядом расположенное сечение\n");
            ++CheckErrorCount;
            passed = false;
        }
        // Only a warning: it raises CheckWarningCount and leaves the returned value alone.
        if (IsSupportInLocalSystem(this)) {
            FilePrintf(listing,
                       "[Предупреждение] Узел №%d. %s: в узле не может быть в локальной СК. Опора будет учтена в "
                       "глобальной СК\n",
                       at->GetNumber(), KindName(this));
            ++CheckWarningCount;
        }
    }
    return passed;
}

void TOpor::AssignFromCommonOpor(const TCommonOpor*)
{
}

// At a section the record is found by the support's position among the supports of its run, not by
// its section index. With supports at sections 2, 5 and 9, the one at 5 has position 1. Null comes
// back for a null result, a section without a run, or a run that lists no support at this section.
TSupportResultRecord* TSupport::FindResultRecord(TResAsStac* result) const
{
    if (result == nullptr)
        return nullptr;
    if (const TSection* where = GetSection()) {
        const TSuperElement* run = where->GetRun();
        if (run == nullptr)
            return nullptr;
        const int own = where->GetIndex();
        int position = 0;
        // NextSupport moves the cursor to the section of the support it found; this start value
        // makes the walk begin at the first one.
        int cursor = RunValueNotGiven;
        // Supports come in section order; the records follow that order.
        while (run->NextSupport(&cursor) != nullptr) {
            if (cursor == own)
                return result->FindRunRecord(run->GetNumber(), position);
            ++position;
        }
        return nullptr;
    }
    if (const TNode* at = GetNode())
        return result->FindNodeRecord(at->GetNumber());
    ThrowText("Что-то пошло не так");
}

void TSupport::GetPlaceAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    const TSection* where = GetSection();
    const TSuperElement* run = where != nullptr ? where->GetRun() : nullptr;
    if (run == nullptr) {
        // The qualified call bypasses an override of GetAxes, so the answer is the plain global
        // axes even for a class that turns its own.
        TSupport::GetAxes(x, y, z);
        return;
    }
    run->GetSectionAxes(where->GetIndex(), x, y, z, 0.0f);
}

// A section yields at most one segment, its own before the one that owns it; a node can yield
// several. Returns the length of the list, 0 when nothing carries the place.
int TSupport::CollectPlaceSegments(std::vector<TSegment*>& list) const
{
    list.clear();
    if (const TSection* where = GetSection()) {
        if (TSegment* own = where->GetSegment())
            list.push_back(own);
        else if (TSegment* carrier = where->GetOwningSegment())
            list.push_back(carrier);
    } else if (const TNode* at = GetNode()) {
        at->CollectSegments(list);
    }
    return static_cast<int>(list.size());
}

void TSupport::GetPipeAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    // The global axes are set first so that both early returns below leave a complete frame.
    x = CVector3D(1.0f, 0.0f, 0.0f);
    y = CVector3D(0.0f, 1.0f, 0.0f);
    z = CVector3D(0.0f, 0.0f, 1.0f);
    std::vector<TSegment*> segments;
    if (CollectPlaceSegments(segments) == 0)
        return;
    // At a node where several segments meet, the first one collected alone decides the direction.
    const TSegment* first = segments.front();
    CVector3D along;
    if (const auto* elbow = dynamic_cast<const TElbow*>(first)) {
        along = elbow->GetMiddleSection()->Increment;
        const TSection* where = GetSection();
        const TSection* end = elbow->GetEndSection();
        if (where != nullptr && where->IsElbowMiddle() && end != nullptr)
            along = along + end->Increment;
        along = Normalize(along);
    } else {
        first->GetDirection(along);
    }
    // A direction within 0.001 of vertical, about 2.6 degrees, is treated as vertical: its cross
    // product with z would be close to zero and give no dependable y.
    if (along.Length() == 0.0f || std::fabs(std::fabs(along.z) - 1.0f) < 0.001f)
        return;
    // The slope drops out here. For along = (0.6, 0, 0.8) the product is (0, 0.6, 0), so y = (0,
    // 1, 0) and x = (1, 0, 0).
    y = Normalize(CrossProduct(z, along));
    x = CrossProduct(y, z);
}

bool TSupport::BeginResultCheck(int loadCase, TResAsStac* result, TResAsStac* marking, TResultCheck& check) const
{
    // Resetting the frame drops texts and pointers left from an earlier check.
    check = TResultCheck();
    check.Record = FindResultRecord(result);
    check.Mark = FindResultRecord(marking);
    // Cleared before the record test, so an old mark disappears even when this check ends with
    // false.
    if (check.Mark != nullptr)
        check.Mark->Mark = 0;
    // A null result also ends here, since FindResultRecord answers null for it; the lines below
    // may therefore use result freely.
    if (check.Record == nullptr)
        return false;
    check.LoadCase = loadCase;
    check.LoadName = result->GetLoadItemName(loadCase);
    char place[128] = "";
    FormatPlace(place, sizeof place);
    check.Place = place;
    check.Tag = result->AnalysisKindLabel;
    check.PairIndex = result->AnalysisKind == 3 ? 1 : 0;
    return true;
}

// The mark is set even without a listing, but the line counter grows only when a line was written.
// Each call overwrites the mark, so the last finding's word remains.
void TSupport::ReportResultFinding(const TResultCheck& check, TResAsStac* result, std::FILE* listing,
                                   const char* finding, std::uint32_t mark)
{
    if (listing != nullptr) {
        FilePrintf(listing, "[%s] %s. %s %s (LOAD%d)\n", check.Tag.c_str(), check.Place.c_str(), finding,
                   check.LoadName.c_str(), check.LoadCase);
        if (result != nullptr)
            ++result->CheckLineCount;
    }
    if (check.Mark != nullptr)
        check.Mark->Mark = mark;
}

const char* TSupport::FormatValueTriples(const float* first, int firstGroup, const float* second, int secondGroup)
{
    // The returned pointer refers to this string, so copy the text before calling again; two calls
    // within one print statement would not keep both texts.
    static std::string text;
    text.clear();
    auto appendTriple = [](const float* values, int group) {
        const CUnitGroup* units = GetPipelineUnitGroup(group);
        // Groups without units (not set up yet) show the stored values.
        if (units != nullptr && units->GetCount() == 0)
            units = nullptr;
        const double factor = units != nullptr ? units->GetCurrentFactor() : 1.0;
        // The format must consume exactly three doubles, as the snprintf below passes three.
        const std::string format = units != nullptr ? units->MakeListFormat(3) : "%3.2f, %3.2f, %3.2f";
        double shown[3];
        // A stored 2000 with factor 1000 is shown as 2. A zero factor would divide by zero, so the
        // stored value is shown then.
        for (int i = 0; i < 3; ++i)
            shown[i] = factor != 0.0 ? values[i] / factor : values[i];
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, format.c_str(), shown[0], shown[1], shown[2]);
        text += buffer;
    };
    appendTriple(first, firstGroup);
    if (second != nullptr) {
        text += "\r\n";
        appendTriple(second, secondGroup);
    }
    return text.c_str();
}

bool IsSupportInLocalSystem(const TElement* element, float* angle)
{
    // Set before any return, so the caller reads 0 whenever the answer is false.
    if (angle != nullptr)
        *angle = 0.0f;
    if (element == nullptr)
        return false;
    // A TNaprOpor counts as local without being asked for its angle, which therefore stays 0 here.
    if (dynamic_cast<const TNaprOpor*>(element) != nullptr)
        return true;
    const auto* support = dynamic_cast<const TSupport*>(element);
    if (support == nullptr)
        return false;
    float own = 0.0f;
    if (!support->GetLocalSystemAngle(own))
        return false;
    if (angle != nullptr)
        *angle = own;
    return true;
}

// At a node one segment with soil is enough. At a section the touching segments decide, again one
// being enough.
bool IsSupportInSoil(const TSupport* support)
{
    if (support == nullptr)
        return false;
    std::vector<TSegment*> segments;
    if (const TNode* at = support->GetNode()) {
        at->CollectSegments(segments);
        for (const TSegment* segment : segments)
            if (SegmentHasSoil(segment))
                return true;
        return false;
    }
    const TSection* where = support->GetSection();
    if (where == nullptr)
        return false;
    where->CollectTouchingSegments(segments);
    if (!segments.empty()) {
        for (const TSegment* segment : segments)
            if (SegmentHasSoil(segment))
                return true;
        return false;
    }
    // The owning segment is asked only when no segment touches the section; touching segments
    // without soil already answered false above.
    return SegmentHasSoil(where->GetOwningSegment());
}

int TSupport::VariantCountOfOwner() const
{
    const TPipeline* pipeline = GetPipeline();
    return pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
}
