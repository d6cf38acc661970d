// Typed element access on a section point. The first and the last section of
// a run carry a node, and what is placed there through these operations lives
// in the node's list.
#include "AddStress.h"
#include "Amort.h"
#include "Damper.h"
#include "Dyn.h"
#include "DynLib.h"
#include "ElementAccess.h"
#include "Flanc.h"
#include "Ground.h"
#include "Marker.h"
#include "Mass.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "Podvesk.h"
#include "Power.h"
#include "Prug.h"
#include "Rastag.h"
#include "RigidRing.h"
#include "Section.h"
#include "SlideOpor.h"
#include "Support.h"
#include "UpOpor.h"
#include "Vibr.h"
#include "VibrMeterage.h"

namespace {
template <class T, T* (TNode::*NodeGetOrCreate)()>
T* GetOrCreateOnSection(TSection& section)
{
    // At a run end the section's own list is not searched: the node's method finds or creates the
    // element there, and the element is attached to the node, not to the section.
    if (section.IsAtNode()) {
        TNode* node = section.GetOrCreateNode();
        // Without a node the answer is null, so callers must be ready for it.
        return node != nullptr ? (node->*NodeGetOrCreate)() : nullptr;
    }
    if (T* found = FindFirstOfClass<T>(section.Elements))
        return found;
    T* created = new T();
    section.Elements.Append(created);
    created->AttachToSection(&section);
    return created;
}

template <class T>
T* TakeFromSection(TSection& section)
{
    // The section's own list goes first; the node is asked only when that holds no match, so one
    // call takes at most one element.
    if (T* taken = TakeFirstOfClass<T>(section.Elements))
        return taken;
    // FindNode rather than GetOrCreateNode: taking something away should not bring a node into
    // being.
    TNode* node = section.FindNode();
    return node != nullptr ? TakeFirstOfClass<T>(node->Elements) : nullptr;
}
} // namespace

// The pointer to TNode's method is a template argument, so every name listed here must also be
// defined for TNode.
#define SECTION_GET_OR_CREATE(Name) \
    T##Name* TSection::GetOrCreate##Name() \
    { \
        return GetOrCreateOnSection<T##Name, &TNode::GetOrCreate##Name>(*this); \
    }
#define SECTION_TAKE(Name) \
    T##Name* TSection::Take##Name() { return TakeFromSection<T##Name>(*this); }
// Unlike the Take methods, this does not go on to the node: elements in its list remain.
#define SECTION_DELETE_ALL(Name) \
    void TSection::DeleteAll##Name(TUndoRecord* undo) { DeleteAllOfClass<T##Name>(Elements, undo); }

SECTION_GET_OR_CREATE(MertvOpor)
SECTION_GET_OR_CREATE(NepodvOpor)
SECTION_GET_OR_CREATE(SlideOpor)
SECTION_GET_OR_CREATE(NaprOpor)
SECTION_GET_OR_CREATE(LinksOpor)
SECTION_GET_OR_CREATE(Prug)
SECTION_GET_OR_CREATE(UpOpor)
SECTION_GET_OR_CREATE(Podvesk)
SECTION_GET_OR_CREATE(Amort)
SECTION_GET_OR_CREATE(Damper)
SECTION_GET_OR_CREATE(Power)
SECTION_GET_OR_CREATE(Mass)
SECTION_GET_OR_CREATE(Vibr)
SECTION_GET_OR_CREATE(Dyn)
SECTION_GET_OR_CREATE(DynLib)
SECTION_GET_OR_CREATE(AddStress)
SECTION_GET_OR_CREATE(Rastag)
SECTION_GET_OR_CREATE(Flanc)

SECTION_TAKE(Support)
SECTION_TAKE(Power)
SECTION_TAKE(Mass)
SECTION_TAKE(Vibr)
SECTION_TAKE(Dyn)
SECTION_TAKE(VibrMeterage)
SECTION_TAKE(DynLib)
SECTION_TAKE(AddStress)
SECTION_TAKE(Rastag)
SECTION_TAKE(Flanc)
SECTION_TAKE(Marker)
SECTION_TAKE(RigidRing)
SECTION_TAKE(Ground)

SECTION_DELETE_ALL(Power)
SECTION_DELETE_ALL(Mass)
SECTION_DELETE_ALL(DynLib)
SECTION_DELETE_ALL(Ground)
