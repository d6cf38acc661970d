/*
 * Holds the working copies behind an element page and moves values between them and real elements.
 * Loading picks the copy whose runtime class equals the element's; applying writes back from the
 * main copy alone. For a segment page with soil, a private section links the copies together and
 * is emptied again before they are destroyed.
 */
#include "KindPages.h"

#include <typeinfo>

#include "Amort.h"
#include "Armature.h"
#include "Cap.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Damper.h"
#include "Elbow.h"
#include "Flanc.h"
#include "Ground.h"
#include "LinksOpor.h"
#include "Mass.h"
#include "MertvOpor.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "Power.h"
#include "Reducer.h"
#include "Rigid.h"
#include "RigidRing.h"
#include "Section.h"
#include "Segment.h"
#include "SlideOpor.h"
#include "Troinik.h"
#include "Vessel.h"

namespace {
// The other takes the source's given values and its not-given marks.
void CopyElement(TElement& target, const TElement& source)
{
    // Clears the old values first, since AssignGiven passes on given values and would leave stale
    // ones behind.
    target.SetUndefined();
    target.AssignGiven(&source);
    // The qualified call runs TSegment's own AssignGiven even where the segment's class overrides
    // it.
    if (auto* segment = dynamic_cast<TSegment*>(&target))
        segment->TSegment::AssignGiven(&source);
}
} // namespace

TElementPage::TElementPage(QWidget* owner, const char* caption, int helpContext, TElement* copy, bool withSoil,
                           bool withRing)
    : TPrpPage(owner, caption, helpContext), Copy(copy)
{
    if (withSoil)
        Soil = std::make_unique<TGround>();
    if (withRing)
        Ring = std::make_unique<TRigidRing>();
    auto* segment = dynamic_cast<TSegment*>(copy);
    if (segment == nullptr || !withSoil)
        return;
    Section = std::make_unique<TSection>();
    Section->Segment = segment;
    Section->Elements.Append(Soil.get());
    if (Ring)
        Section->Elements.Append(Ring.get());
    Section->RelinkElements();
}

TElementPage::~TElementPage()
{
    // The copies belong to the page, not to its section.
    if (Section) {
        // Section is declared last and so destroyed first, while the copies still live; it must
        // hold none of them by then.
        Section->Segment = nullptr;
        Section->Elements.Remove(Soil.get());
        if (Ring)
            Section->Elements.Remove(Ring.get());
    }
}

void TElementPage::LoadFromElement(TElement* element)
{
    if (element == nullptr)
        return;
    const std::type_info& kind = typeid(*element);
    if (Copy && kind == typeid(*Copy))
        CopyElement(*Copy, *element);
    else if (Soil && kind == typeid(TGround))
        CopyElement(*Soil, *element);
    else if (Ring && kind == typeid(TRigidRing))
        CopyElement(*Ring, *element);
}

void TElementPage::ApplyToElement(TElement* element)
{
    if (element == nullptr || !Copy || typeid(*element) != typeid(*Copy))
        return;
    // Unlike loading, nothing is cleared first, so the element keeps its own value where the copy
    // has none.
    element->AssignGiven(Copy.get());
    if (auto* segment = dynamic_cast<TSegment*>(element))
        segment->TSegment::AssignGiven(Copy.get());
}

