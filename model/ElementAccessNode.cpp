// Typed element access on a node: the elements attached at a run end.
#include "AddStress.h"
#include "Amort.h"
#include "Cap.h"
#include "CommonOpor.h"
#include "Damper.h"
#include "Dyn.h"
#include "DynLib.h"
#include "ElementAccess.h"
#include "Flanc.h"
#include "Marker.h"
#include "Mass.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "Podvesk.h"
#include "Power.h"
#include "Prug.h"
#include "Rastag.h"
#include "SlideOpor.h"
#include "Support.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "UpOpor.h"
#include "Vessel.h"
#include "Vibr.h"
#include "VibrMeterage.h"

// The element must already be out of its list: after the delete, a cell still holding it would
// dangle.
void DisposeRemovedElement(TElement* element, TUndoRecord* undo)
{
    if (undo != nullptr)
        undo->AddObjectRemoved(element, UndoDefaultFlags);
    else
        delete element;
}

namespace {
template <class T>
T* GetOrCreateOnNode(TNode& node)
{
    // The class test also accepts derived classes, so an existing element of a class derived from
    // T is handed back and no new one is made.
    if (T* found = FindFirstOfClass<T>(node.Elements))
        return found;
    T* created = new T();
    node.Elements.Append(created);
    created->AttachToNode(&node);
    return created;
}
} // namespace

// The name is pasted into both type and method: NODE_GET_OR_CREATE(Cap) defines
// TNode::GetOrCreateCap, answering a TCap*.
#define NODE_GET_OR_CREATE(Name) \
    T##Name* TNode::GetOrCreate##Name() { return GetOrCreateOnNode<T##Name>(*this); }
// Answers null when the node has no element of the class. For a base class the first element of
// whatever derived class is taken.
#define NODE_TAKE(Name) \
    T##Name* TNode::Take##Name() { return TakeFirstOfClass<T##Name>(Elements); }
// With a null undo record the elements are destroyed, so pointers to them held elsewhere become
// invalid.
#define NODE_DELETE_ALL(Name) \
    void TNode::DeleteAll##Name(TUndoRecord* undo) { DeleteAllOfClass<T##Name>(Elements, undo); }

// A name listed here needs its method declared in TNode and its class header included, since both
// new and dynamic_cast need the complete type.
NODE_GET_OR_CREATE(MertvOpor)
NODE_GET_OR_CREATE(NepodvOpor)
NODE_GET_OR_CREATE(SlideOpor)
NODE_GET_OR_CREATE(NaprOpor)
NODE_GET_OR_CREATE(CommonOpor)
NODE_GET_OR_CREATE(LinksOpor)
NODE_GET_OR_CREATE(Prug)
NODE_GET_OR_CREATE(UpOpor)
NODE_GET_OR_CREATE(Podvesk)
NODE_GET_OR_CREATE(Amort)
NODE_GET_OR_CREATE(Damper)
NODE_GET_OR_CREATE(Power)
NODE_GET_OR_CREATE(Mass)
NODE_GET_OR_CREATE(Vibr)
NODE_GET_OR_CREATE(Dyn)
NODE_GET_OR_CREATE(VibrMeterage)
NODE_GET_OR_CREATE(DynLib)
NODE_GET_OR_CREATE(AddStress)
NODE_GET_OR_CREATE(Rastag)
NODE_GET_OR_CREATE(Flanc)
NODE_GET_OR_CREATE(Marker)
NODE_GET_OR_CREATE(Troinik)
NODE_GET_OR_CREATE(Vessel)
NODE_GET_OR_CREATE(Cap)

NODE_TAKE(Support)
NODE_TAKE(MertvOpor)
NODE_TAKE(Power)
NODE_TAKE(Mass)
NODE_TAKE(Vibr)
NODE_TAKE(Dyn)
NODE_TAKE(VibrMeterage)
NODE_TAKE(Marker)
NODE_TAKE(Troinik)
NODE_TAKE(Vessel)
NODE_TAKE(Cap)

NODE_DELETE_ALL(Troinik)
NODE_DELETE_ALL(Vessel)
