#pragma once
// Where the values of the property table lie in the element classes. Each
// block is a standard-layout part of its class (a base, a member, or one
// record of a per-variant array); a row names its block and the offset of
// the value inside it. A locator answers null for an element of another
// class and for a variant the element holds no record of.
#include <cstddef>
#include <type_traits>

#include "QuantityInfo.h"
#include "VariantArray.h"

#include "AddStress.h"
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
#include "Segment.h"
#include "SlideOpor.h"
#include "Support.h"
#include "SupportLink.h"
#include "Troinik.h"
#include "UpOpor.h"
#include "Vessel.h"

namespace PropertyBlocks {

// Rows whose value the owner class serves itself get no address.
inline void* LocateNothing(TElement*, int)
{
    return nullptr;
}
inline constexpr TValueBlock NoValue{&LocateNothing, 0};

// A member that the owner class inherits from Holder (a base that serves
// several classes), found only in an element of the owner class.
template <class Owner, class Holder, class Field, Field Holder::*Member>
void* LocateInheritedValue(TElement* element, int)
{
    static_assert(std::is_standard_layout_v<Field>);
    Owner* owner = dynamic_cast<Owner*>(element);
    return owner != nullptr ? static_cast<void*>(&(owner->*Member)) : nullptr;
}
template <class Owner, class Holder, class Field, Field Holder::*Member>
inline constexpr TValueBlock InheritedValue{&LocateInheritedValue<Owner, Holder, Field, Member>,
                                            static_cast<std::int32_t>(sizeof(Field))};

// One record of a per-variant array that the owner holds as a member (its
// own, or one of Holder).
template <class Owner, class Holder, class Record, CDynArray<Record> Holder::*Array>
void* LocateArrayRecord(TElement* element, int variant)
{
    Owner* owner = dynamic_cast<Owner*>(element);
    if (owner == nullptr)
        return nullptr;
    CDynArray<Record>& records = owner->*Array;
    return LocateVariantBlock<Record>(records.GetData(), records.GetCount(), variant);
}
template <class Owner, class Record, CDynArray<Record> Owner::*Array>
inline constexpr TValueBlock ArrayRecord{&LocateArrayRecord<Owner, Owner, Record, Array>,
                                         static_cast<std::int32_t>(sizeof(Record))};
template <class Owner, class Holder, class Record, CDynArray<Record> Holder::*Array>
inline constexpr TValueBlock InheritedArrayRecord{&LocateArrayRecord<Owner, Holder, Record, Array>,
                                                  static_cast<std::int32_t>(sizeof(Record))};

// The segment's operating-data record of a variant.
inline void* LocateSegmentLoad(TElement* element, int variant)
{
    auto* segment = dynamic_cast<TSegment*>(element);
    if (segment == nullptr)
        return nullptr;
    return LocateVariantBlock<TSegmentLoadValues>(segment->Loads.GetData(), segment->Loads.GetCount(), variant);
}
inline constexpr TValueBlock SegmentLoad{&LocateSegmentLoad, static_cast<std::int32_t>(sizeof(TSegmentLoadValues))};

// The expansion joint's stiffness record of a variant.
inline void* LocateCompenseStiffness(TElement* element, int variant)
{
    auto* joint = dynamic_cast<TCompense*>(element);
    if (joint == nullptr)
        return nullptr;
    return LocateVariantBlock<TCompenseStiffness>(joint->Stiffness.data(), joint->GetStiffnessCount(), variant);
}
inline constexpr TValueBlock CompenseStiffness{&LocateCompenseStiffness,
                                               static_cast<std::int32_t>(sizeof(TCompenseStiffness))};

// The links of the link support and of the damper: one value of link K
// (TSupportLink mixes public and private members, so each value is a block
// of its own), and link K's stiffness and damping of a variant.
inline TSupportLink& LinkOf(TLinksOpor& owner, int k)
{
    return owner.Links[k];
}
inline TSupportLink& LinkOf(TDamper& owner, int k)
{
    return owner.Link(k);
}

template <class Owner, int K, class Field, Field TSupportLink::*Member>
void* LocateLinkValue(TElement* element, int)
{
    Owner* owner = dynamic_cast<Owner*>(element);
    return owner != nullptr ? static_cast<void*>(&(LinkOf(*owner, K).*Member)) : nullptr;
}
template <class Owner, int K, class Field, Field TSupportLink::*Member>
inline constexpr TValueBlock LinkValue{&LocateLinkValue<Owner, K, Field, Member>,
                                       static_cast<std::int32_t>(sizeof(Field))};

template <class Owner, int K>
void* LocateLinkPair(TElement* element, int variant)
{
    Owner* owner = dynamic_cast<Owner*>(element);
    if (owner == nullptr)
        return nullptr;
    TLinkPairArray& pairs = LinkOf(*owner, K).Pairs();
    return LocateVariantBlock<TLinkPair>(pairs.GetData(), pairs.GetCount(), variant);
}
template <class Owner, int K>
inline constexpr TValueBlock LinkPair{&LocateLinkPair<Owner, K>, static_cast<std::int32_t>(sizeof(TLinkPair))};

} // namespace PropertyBlocks
