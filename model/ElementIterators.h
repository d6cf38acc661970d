#pragma once
// Where the element iterators keep their place between calls.
//
// The run iterators (TSuperElement::NextSupport and the like) remember the
// list of the section they are in and the cell they reached; their callers
// hold only the signed section index. That memory is one slot per element
// class, all of them in one state object reached through
// GetElementIteratorState, so that making it per thread later changes that
// function alone. One iteration per class at a time, on one thread.
//
// The node iterators (TPipeline::NextSupportOnNodes and the like) keep their
// place in the caller's TNodeCursor instead.
#include <cstdint>

#include "ElementList.h"

class TElement;
class TNode;

// The cursor value that starts a run iteration again.
inline constexpr int RestartIteration = 0x7FFFFFFF;

// One slot per class that has a run iterator.
enum TElementIteratorSlot : int {
    IterateElement,
    IterateSupport,
    IterateOpor,
    IterateMertvOpor,
    IterateNepodvOpor,
    IterateSlideOpor,
    IterateNaprOpor,
    IterateCommonOpor,
    IterateLinksOpor,
    IterateBasePrug,
    IteratePrug,
    IterateUpOpor,
    IteratePodvesk,
    IterateAmort,
    IterateDamper,
    IteratePower,
    IterateMass,
    IterateVibr,
    IterateDyn,
    IterateVibrMeterage,
    IterateDynLib,
    IterateAddStress,
    IterateRastag,
    IterateFlanc,
    IterateMarker,
    IterateRigidRing,
    IterateGround,
    IterateTroinik,
    ElementIteratorSlotCount
};

// The section list being walked and the cell last handed out; no cell when
// the section is used up or no iteration is under way.
struct TRunIteratorPosition {
    const TElementList<TElement>* List = nullptr;
    const CCellList<TElement*>::Cell* Cell = nullptr;
};

struct TElementIteratorState {
    TRunIteratorPosition Positions[ElementIteratorSlotCount];

    TRunIteratorPosition& operator[](TElementIteratorSlot slot) { return Positions[slot]; }
    // Forgets every iteration under way.
    void Reset();
};

// The one state of the run iterators.
TElementIteratorState& GetElementIteratorState();

// Place of a node iteration: the cell of the node last visited and the node
// list. Made from a list it stands at the tail, so that the first step reaches
// the head; after the last node its cell is empty.
struct TNodeCursor {
    const CCellList<TNode*>::Cell* Cell = nullptr;
    const TElementList<TNode>* List = nullptr;

    TNodeCursor() = default;
    explicit TNodeCursor(const TElementList<TNode>& list) : Cell(list.GetTail()), List(&list) {}
};
