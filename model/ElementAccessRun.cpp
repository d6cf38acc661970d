// Typed element access on a run: the point elements in the lists of its
// sections and elbow middle sections, and the segments that start at them.
// Every operation reaches its section by index; none walks other runs.
#include "AddStress.h"
#include "Amort.h"
#include "Armature.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Damper.h"
#include "Dyn.h"
#include "DynLib.h"
#include "Elbow.h"
#include "ElementAccess.h"
#include "ElementIterators.h"
#include "Flanc.h"
#include "Ground.h"
#include "Marker.h"
#include "Mass.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "Podvesk.h"
#include "Power.h"
#include "Prug.h"
#include "Rastag.h"
#include "Reducer.h"
#include "Rigid.h"
#include "RigidRing.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "UpOpor.h"
#include "Vibr.h"
#include "VibrMeterage.h"

namespace {
const char RangeErrorText[] = "Нарушение дипазона";
const char NoListText[] = "Нулевой список";

// One step of a run iteration for class T; the position lives in the shared
// slot of the class.
template <class T>
T* NextOfClass(const TSuperElement& run, int* cursor, TElementIteratorSlot slot)
{
    // The slot remembers the element handed out last, while the caller's cursor remembers the
    // section. One slot per class serves all runs, so two iterations of the same class must not be
    // interleaved; different classes may be.
    TRunIteratorPosition& position = GetElementIteratorState()[slot];
    for (;;) {
        // The restart test comes first so that a cell left behind by an abandoned iteration is not
        // resumed.
        if (*cursor == RestartIteration || position.Cell == nullptr || position.Cell->Item == nullptr) {
            const TSection* section = run.NextSection(cursor);
            // Empty sections are passed over because they have no tail to start from.
            while (section != nullptr && section->Elements.IsEmpty())
                section = run.NextSection(cursor);
            if (section == nullptr) {
                // Clearing the slot keeps no cell pointer that a later change of the lists could
                // leave dangling.
                position = TRunIteratorPosition{};
                return nullptr;
            }
            position.List = &section->Elements;
            // The step below moves on before it reads, so it starts from the tail, whose Next
            // leads round to the front. With elements A, B, C the start is C and the reads are A,
            // B, C.
            position.Cell = section->Elements.GetTail();
        }
        do {
            if (position.List == nullptr)
                ThrowText(NoListText);
            position.Cell = position.Cell->Next;
            // Fetched before the cell may be cleared. The clearing must in turn precede the
            // return: with the tail still stored, the next call would step round to the front and
            // never leave this section.
            TElement* element = position.Cell->Item;
            // The section is used up once its tail is handed out.
            if (position.Cell == position.List->GetTail())
                position.Cell = nullptr;
            if (T* match = dynamic_cast<T*>(element))
                return match;
        } while (position.Cell != nullptr);
    }
}

template <class T>
T* FindAtSection(const TSuperElement& run, int index)
{
    // With 5 sections, indexes -4 to 4 are looked up, -4 being the middle section of an elbow that
    // starts at section 3. Outside that range the answer is null, not an error.
    const int count = run.GetSectionCount();
    const TSection* section = nullptr;
    if (index >= 0 && index < count)
        section = run.GetSection(index);
    else if (index < 0 && index > -count) // not -index: a file may give INT_MIN
        section = run.GetSection(index);
    return section != nullptr ? FindFirstOfClass<T>(section->Elements) : nullptr;
}

template <class T>
bool AddAtSection(TSuperElement& run, int index, T* element)
{
    const int count = run.GetSectionCount();
    // Only an index past the end throws; a negative one out of range falls through to the answer
    // false.
    if (index >= count)
        ThrowText(RangeErrorText);
    TSection* section = nullptr;
    if (index >= 0)
        section = run.GetSection(index);
    else if (index > -count)
        section = run.GetSection(index);
    // One element per class and section, a derived class counting as a match. On false the element
    // was not linked and remains the caller's.
    if (section == nullptr || FindFirstOfClass<T>(section->Elements) != nullptr)
        return false;
    section->Elements.Append(element);
    element->AttachToSection(section);
    return true;
}

template <class T, T* (TSection::*SectionTake)()>
T* TakeAtSection(TSuperElement& run, int index)
{
    const int count = run.GetSectionCount();
    // The complement maps -1 to 0 and -3 to 2. INT_MIN becomes INT_MAX, fails the bound and ends
    // in the range error.
    if (index < 0 && ~index < count) {
        TSection* middle = run.GetSection(index);
        // An index within range but without a middle section answers null rather than throwing.
        return middle != nullptr ? (middle->*SectionTake)() : nullptr;
    }
    if (index >= 0 && index < count)
        return (run.GetSection(index)->*SectionTake)();
    ThrowText(RangeErrorText);
}

template <class T, void (TSection::*SectionDeleteAll)(TUndoRecord*)>
void DeleteAllOnRun(TSuperElement& run, TUndoRecord* undo)
{
    // TSection's DeleteAll methods work on the section's own list, so elements held by the end
    // nodes stay.
    for (int i = 0; i < run.GetSectionCount(); ++i) {
        (run.GetSection(i)->*SectionDeleteAll)(undo);
        if (TSection* middle = run.GetSection(~i)) // the elbow's, when one starts here
            (middle->*SectionDeleteAll)(undo);
    }
}

template <class T>
T* GetSegmentOfClass(TSuperElement& run, int index, TUndoRecord* undo)
{
    // The range is tested before the section is dereferenced. A segment of a class derived from T
    // is kept and returned unchanged.
    if (index >= 0 && index < run.GetSectionCount())
        if (T* found = dynamic_cast<T*>(run.GetSection(index)->Segment))
            return found;
    const TSection* section = run.GetSection(index);
    // Noted before the new segment is set, as the section's link will then no longer lead to the
    // old one.
    TSegment* replaced = section != nullptr ? section->Segment : nullptr;
    T* created = new T();
    if (!run.SetSectionSegment(index, created)) {
        // Nothing would own the new segment.
        delete created;
        ThrowText(RangeErrorText);
    }
    // Disposed of only once the new segment is in place: a refused index must neither destroy the
    // old segment nor hand it to the undo record.
    if (replaced != nullptr)
        DisposeRemovedElement(replaced, undo);
    return created;
}
} // namespace

TElement* TSuperElement::NextElement(int* cursor) const
{
    // Every non-null element passes the class test for TElement, so this visits the sections'
    // lists whole.
    return NextOfClass<TElement>(*this, cursor, IterateElement);
}

// ~index, not -index: a file may give INT_MIN.
TBasePrug* TSuperElement::FindSpringAtSection(int index) const
{
    // With 5 sections, -6 throws (its complement is 5), while -5 passes and finds nothing. An
    // index of 5 or more also answers null.
    if (index < 0 && ~index >= GetSectionCount())
        ThrowText(RangeErrorText);
    return FindBasePrugAtSection(index);
}

// Each name needs its own Iterate slot; that is what lets an iteration of one class run inside
// that of another.
#define RUN_NEXT(Name) \
    T##Name* TSuperElement::Next##Name(int* cursor) const \
    { \
        return NextOfClass<T##Name>(*this, cursor, Iterate##Name); \
    }
#define RUN_FIND(Name) \
    T##Name* TSuperElement::Find##Name##AtSection(int index) const \
    { \
        return FindAtSection<T##Name>(*this, index); \
    }
#define RUN_ADD(Name) \
    bool TSuperElement::Add##Name##AtSection(int index, T##Name* element) \
    { \
        return AddAtSection<T##Name>(*this, index, element); \
    }
// The work is done by TSection's method of the same name, so a name listed for RUN_TAKE must be
// defined there too.
#define RUN_TAKE(Name) \
    T##Name* TSuperElement::Take##Name##AtSection(int index) \
    { \
        return TakeAtSection<T##Name, &TSection::Take##Name>(*this, index); \
    }
#define RUN_DELETE_ALL(Name) \
    void TSuperElement::DeleteAll##Name(TUndoRecord* undo) \
    { \
        DeleteAllOnRun<T##Name, &TSection::DeleteAll##Name>(*this, undo); \
    }
// Despite the name this can change the run: a segment of another class at the index is replaced by
// a new one.
#define RUN_GET_SEGMENT(Name) \
    T##Name* TSuperElement::Get##Name(int index, TUndoRecord* undo) \
    { \
        return GetSegmentOfClass<T##Name>(*this, index, undo); \
    }

RUN_NEXT(Support)
RUN_NEXT(Opor)
RUN_NEXT(MertvOpor)
RUN_NEXT(NepodvOpor)
RUN_NEXT(SlideOpor)
RUN_NEXT(NaprOpor)
RUN_NEXT(CommonOpor)
RUN_NEXT(LinksOpor)
RUN_NEXT(BasePrug)
RUN_NEXT(Prug)
RUN_NEXT(UpOpor)
RUN_NEXT(Podvesk)
RUN_NEXT(Amort)
RUN_NEXT(Damper)
RUN_NEXT(Power)
RUN_NEXT(Mass)
RUN_NEXT(Vibr)
RUN_NEXT(Dyn)
RUN_NEXT(VibrMeterage)
RUN_NEXT(DynLib)
RUN_NEXT(AddStress)
RUN_NEXT(Rastag)
RUN_NEXT(Flanc)
RUN_NEXT(Marker)
RUN_NEXT(RigidRing)
RUN_NEXT(Ground)
RUN_NEXT(Troinik)

RUN_FIND(Support)
RUN_FIND(MertvOpor)
RUN_FIND(NepodvOpor)
RUN_FIND(SlideOpor)
RUN_FIND(NaprOpor)
RUN_FIND(CommonOpor)
RUN_FIND(BasePrug)
RUN_FIND(Prug)
RUN_FIND(Podvesk)
RUN_FIND(Amort)
RUN_FIND(Power)
RUN_FIND(Mass)
RUN_FIND(Vibr)
RUN_FIND(Dyn)
RUN_FIND(VibrMeterage)
RUN_FIND(DynLib)
RUN_FIND(AddStress)
RUN_FIND(Rastag)
RUN_FIND(Flanc)
RUN_FIND(Marker)
RUN_FIND(RigidRing)
RUN_FIND(Ground)

RUN_ADD(MertvOpor)
RUN_ADD(NepodvOpor)
RUN_ADD(SlideOpor)
RUN_ADD(NaprOpor)
RUN_ADD(CommonOpor)
RUN_ADD(Prug)
RUN_ADD(Podvesk)
RUN_ADD(Amort)
RUN_ADD(Power)
RUN_ADD(Mass)
RUN_ADD(Vibr)
RUN_ADD(Dyn)
RUN_ADD(VibrMeterage)
RUN_ADD(DynLib)
RUN_ADD(AddStress)
RUN_ADD(Rastag)
RUN_ADD(Flanc)
RUN_ADD(Marker)

RUN_TAKE(Support)
RUN_TAKE(Mass)
RUN_TAKE(Vibr)
RUN_TAKE(Dyn)
RUN_TAKE(VibrMeterage)
RUN_TAKE(DynLib)
RUN_TAKE(AddStress)
RUN_TAKE(Rastag)
RUN_TAKE(Marker)
RUN_TAKE(Ground)

RUN_DELETE_ALL(DynLib)
RUN_DELETE_ALL(Ground)

RUN_GET_SEGMENT(Pipe)
RUN_GET_SEGMENT(Elbow)
RUN_GET_SEGMENT(Reducer)
RUN_GET_SEGMENT(Armature)
RUN_GET_SEGMENT(Compense)
RUN_GET_SEGMENT(Nkolc)
RUN_GET_SEGMENT(Rigid)
