/*
 * Builds sets of default element objects from one constant table and looks them up by kind code.
 * Row i of the table describes template i of a set, so construction, variant operations, selection
 * and lookup can all work by the same index. At static set-up the filter set is built first, then
 * the pattern set, and only then are two lookup functions handed to the quantity catalogue. The
 * templates stay owned by their set; callers get bare pointers.
 */
#include "ElementTemplates.h"

#include "Pipeline.h"
#include "QuantityCatalogue.h"
#include "DocumentGlobals.h"

// The element classes.
#include "AddStress.h"
#include "Amort.h"
#include "Armature.h"
#include "Cap.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Damper.h"
#include "Dyn.h"
#include "DynLib.h"
#include "Elbow.h"
#include "Flanc.h"
#include "Ground.h"
#include "Marker.h"
#include "Mass.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Nkolc.h"
#include "Part.h"
#include "Pipe.h"
#include "Podvesk.h"
#include "Power.h"
#include "Prug.h"
#include "Rastag.h"
#include "Reducer.h"
#include "Rigid.h"
#include "RigidRing.h"
#include "Segment.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "Troinik.h"
#include "UpOpor.h"
#include "Vessel.h"
#include "Vibr.h"
#include "VibrMeterage.h"

namespace {
// What SetSelection does with a template.
enum TSelectionRule : unsigned char {
    // Marked means that SetSelectedFlag(true) is called at each SetSelection, whatever its
    // argument.
    AlwaysMarked,
    AlwaysUnmarked,
    // Touched only when the caller asks for it; otherwise the flags keep their present state.
    UnmarkedWithNodeKinds, // node, support and load kinds
};

// HasVariants says whether the variant operations reach the template. Setting it wrongly would
// leave that template's variant count out of step with the others.
struct TTemplateRow {
    int Kind;
    TElement* (*Make)();
    bool HasVariants;
    TSelectionRule Selection;
};

// Gives every class a creating function of the same signature, so that its address can stand in a
// constant table. The caller takes ownership of the object.
template <class T>
TElement* Make()
{
    return new T();
}

// One row per element class, in the order of every walk over the set.
constexpr TTemplateRow Rows[TElementTemplates::Count] = {
    {0, &Make<TSegment>, true, AlwaysMarked},
    {101, &Make<TPipe>, true, AlwaysUnmarked},
    {223, &Make<TRigidRing>, false, AlwaysMarked},
    {108, &Make<TGround>, false, AlwaysMarked},
    {102, &Make<TElbow>, true, AlwaysUnmarked},
    {106, &Make<TReducer>, true, AlwaysUnmarked},
    {103, &Make<TCompense>, true, AlwaysUnmarked},
    {105, &Make<TNkolc>, true, AlwaysUnmarked},
    {104, &Make<TArmature>, true, AlwaysUnmarked},
    {107, &Make<TRigid>, true, AlwaysUnmarked},
    {1, &Make<TSuperElement>, false, AlwaysUnmarked},
    {16, &Make<TPart>, false, AlwaysUnmarked},
    {4, &Make<TTroinik>, false, UnmarkedWithNodeKinds},
    {5, &Make<TVessel>, true, UnmarkedWithNodeKinds},
    {6, &Make<TCap>, false, UnmarkedWithNodeKinds},
    {202, &Make<TMertvOpor>, true, UnmarkedWithNodeKinds},
    {203, &Make<TNepodvOpor>, true, UnmarkedWithNodeKinds},
    {204, &Make<TSlideOpor>, true, UnmarkedWithNodeKinds},
    {205, &Make<TNaprOpor>, true, UnmarkedWithNodeKinds},
    {208, &Make<TPodvesk>, true, UnmarkedWithNodeKinds},
    {207, &Make<TPrug>, true, UnmarkedWithNodeKinds},
    {220, &Make<TUpOpor>, true, UnmarkedWithNodeKinds},
    {206, &Make<TCommonOpor>, true, UnmarkedWithNodeKinds},
    {209, &Make<TAmort>, false, UnmarkedWithNodeKinds},
    {225, &Make<TDamper>, true, UnmarkedWithNodeKinds},
    {221, &Make<TLinksOpor>, true, UnmarkedWithNodeKinds},
    {216, &Make<TDynLib>, false, UnmarkedWithNodeKinds},
    {217, &Make<TVibr>, false, UnmarkedWithNodeKinds},
    {224, &Make<TVibrMeterage>, false, UnmarkedWithNodeKinds},
    {218, &Make<TDyn>, false, UnmarkedWithNodeKinds},
    {210, &Make<TPower>, true, UnmarkedWithNodeKinds},
    {201, &Make<TMarker>, false, AlwaysUnmarked},
    {211, &Make<TAddStress>, false, AlwaysUnmarked},
    {213, &Make<TRastag>, false, AlwaysUnmarked},
    {215, &Make<TMass>, false, AlwaysUnmarked},
    {212, &Make<TFlanc>, false, AlwaysUnmarked},
};

// The kinds whose templates the pipeline view consults when it tests a
// picked element; for the others any element qualifies.
bool IsPatternKind(int kind)
{
    // The ranges leave out some codes that do have templates: 206 passes, for example, while 210,
    // 216 and 108 do not.
    return (kind >= 101 && kind <= 107) || (kind >= 201 && kind <= 209) || kind == 211 || kind == 212 ||
           kind == 213 || kind == 215 || kind == 220 || kind == 221 || kind == 225;
}

// The position found also indexes Templates; -1 means that no row has the kind.
int FindRow(int kind)
{
    for (int i = 0; i < TElementTemplates::Count; ++i)
        if (Rows[i].Kind == kind)
            return i;
    return -1;
}
} // namespace

TElementTemplates::TElementTemplates()
{
    for (int i = 0; i < Count; ++i) {
        Templates[i].reset(Rows[i].Make());
        // A template stands for no place in a model, whatever pipeline is
        // current while the set is built.
        Templates[i]->SetPipeline(nullptr);
    }
    // The variant is set up before ClearAll, so that clearing meets templates that already hold
    // it.
    SetVariantCount(1);
    ClearAll();
    SetSelection(true);
}

TElementTemplates::~TElementTemplates()
{
    // reset leaves each pointer null, so the array's own destruction finds nothing more to delete.
    for (int i = Count - 1; i >= 0; --i)
        Templates[i].reset();
}

void TElementTemplates::SetVariantCount(int count)
{
    for (int i = 0; i < Count; ++i)
        if (Rows[i].HasVariants)
            Templates[i]->SetVariantCount(count);
}

int TElementTemplates::GetVariantCount() const
{
    // The cast relies on the TSegment row standing first in Rows. Its load count can speak for the
    // whole set because the variant operations treat all flagged rows alike.
    return static_cast<const TSegment*>(Templates[0].get())->Loads.GetCount();
}

int TElementTemplates::AppendVariant()
{
    for (int i = 0; i < Count; ++i)
        if (Rows[i].HasVariants) {
            // The new entry is cleared at the index this template reports, not at one assumed for
            // the whole set.
            const int index = Templates[i]->AppendVariant(nullptr);
            Templates[i]->ClearVariant(index);
        }
    const auto* segment = static_cast<const TSegment*>(Templates[0].get());
    // Count less one is the new last index: going from one variant to two answers 1.
    return segment->Loads.GetCount() - 1;
}

void TElementTemplates::InsertVariant(int index)
{
    for (int i = 0; i < Count; ++i)
        if (Rows[i].HasVariants) {
            // Clearing must follow the insertion, because before it the index still belongs to the
            // variant that is about to move up.
            Templates[i]->InsertVariant(index, nullptr);
            Templates[i]->ClearVariant(index);
        }
}

void TElementTemplates::DeleteVariant(int index)
{
    // Every flagged template loses the same index, which keeps their variants lined up.
    for (int i = 0; i < Count; ++i)
        if (Rows[i].HasVariants)
            Templates[i]->DeleteVariant(index, nullptr);
}

void TElementTemplates::SpreadVariant(int index)
{
    // The count comes from the current pipeline, not from the templates, so the set must already
    // have as many variants as the pipeline. Without a pipeline the count is 0 and nothing is
    // copied.
    const int variants = CurrentPipeline != nullptr ? CurrentPipeline->LoadVariants.GetCount() : 0;
    for (int i = 0; i < Count; ++i)
        for (int j = 0; j < variants; ++j)
            if (j != index)
                Templates[i]->CopyVariant(j, index);
}

void TElementTemplates::ClearAll()
{
    for (const auto& element : Templates)
        element->SetUndefined();
}

void TElementTemplates::SetSelection(bool includingNodeAndSupportKinds)
{
    for (int i = 0; i < Count; ++i) {
        switch (Rows[i].Selection) {
        case AlwaysMarked:
            Templates[i]->SetSelectedFlag(true);
            break;
        case AlwaysUnmarked:
            Templates[i]->SetSelectedFlag(false);
            break;
        case UnmarkedWithNodeKinds:
            if (includingNodeAndSupportKinds)
                Templates[i]->SetSelectedFlag(false);
            break;
        }
    }
}

bool TElementTemplates::IsKindSelected(const TElement* element) const
{
    // A null element ends up as a null template and so answers false.
    const TElement* found = element != nullptr ? GetTemplate(element->GetKindCode()) : nullptr;
    return found != nullptr && found->IsSelected();
}

TElement* TElementTemplates::GetTemplate(int kind) const
{
    const int row = FindRow(kind);
    return row >= 0 ? Templates[row].get() : nullptr;
}

bool TElementTemplates::IsTemplateUndefined(const TElement* element) const
{
    // True here means that the template sets no condition, so a null element and a kind that is
    // not consulted both count as undefined.
    if (element == nullptr || !IsPatternKind(element->GetKindCode()))
        return true;
    const TElement* found = GetTemplate(element->GetKindCode());
    return found == nullptr || found->IsUndefined();
}

TElement* TElementTemplates::GetAt(int position) const
{
    return position >= 0 && position < Count ? Templates[position].get() : nullptr;
}

// Both sets come to life during static set-up, before any document exists;
// the catalogue reaches them through lookups by kind code once they stand.
TElementTemplates SelectionTemplates;
TElementTemplates CopyTemplates;

namespace {
TElement* FilterTemplateOfKind(int kind)
{
    return SelectionTemplates.GetTemplate(kind);
}

TElement* PatternTemplateOfKind(int kind)
{
    return CopyTemplates.GetTemplate(kind);
}

// Objects of one source file are initialised in the order of their definitions, so this must stay
// below both sets; placed above them, it would hand out lookups into sets not yet built. The
// constant itself only gives the call a place to run.
const bool CatalogueInstalled = [] {
    SetQuantityTemplateSets(&FilterTemplateOfKind, &PatternTemplateOfKind);
    return true;
}();
} // namespace
