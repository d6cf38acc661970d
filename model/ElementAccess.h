#pragma once
// The steps shared by the typed element access of nodes, sections, runs and
// the pipeline: an element list searched, cut or thinned out by a class test
// (an element of a derived class matches).
#include <cstdint>
#include <vector>

#include "Element.h"
#include "ElementList.h"

class TUndoRecord;

template <class T>
T* FindFirstOfClass(const TElementList<TElement>& list)
{
    for (TElement* element : list)
        if (T* match = dynamic_cast<T*>(element))
            return match;
    return nullptr;
}

// Unlinks the first element of the class; the caller owns it and its
// attachment is left as it was.
template <class T>
T* TakeFirstOfClass(TElementList<TElement>& list)
{
    T* match = FindFirstOfClass<T>(list);
    if (match != nullptr)
        list.Remove(match);
    return match;
}

// A removed element goes to the undo record, which then owns it, or is
// destroyed when there is none.
void DisposeRemovedElement(TElement* element, TUndoRecord* undo);

// Every element of the class leaves the list (the others keep their order)
// before any of them is disposed of.
template <class T>
void DeleteAllOfClass(TElementList<TElement>& list, TUndoRecord* undo)
{
    std::vector<TElement*> removed;
    for (TElement* element : list)
        if (dynamic_cast<T*>(element) != nullptr)
            removed.push_back(element);
    for (TElement* element : removed)
        list.Remove(element);
    for (TElement* element : removed)
        DisposeRemovedElement(element, undo);
}
