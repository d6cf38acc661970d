#pragma once
// The pages of the element kinds, as far as the element sheet and the hosts
// need them now: each keeps a working copy of its class (segment pages also
// a soil copy, the pipe page a stiffening-ring copy), loads and applies it,
// and shows its caption with no rows yet. Their rows come with the pages
// (PipePage.h, ElbowPage.h, SpringPages.h, PodveskPage.h, TroinikPage.h, VesselPage.h, ArmaturePage.h, CompensePage.h, CapPage.h and
// the support pages have theirs; the rigid supports' are in
// RigidSupportPages.h).
#include <cstdint>
#include <memory>

#include "PrpPage.h"

class TElement;
class TGround;
class TRigidRing;
class TSection;

class TElementPage : public TPrpPage {
public:
    // The page owns the copy; soil and ring copies only where given.
    TElementPage(QWidget* owner, const char* caption, int helpContext, TElement* copy, bool withSoil = false,
                 bool withRing = false);
    ~TElementPage() override;

    // An element of exactly the copy's class, a soil or a ring into the
    // matching copy; anything else is ignored.
    void LoadFromElement(TElement* element) override;
    // The copy's given values into an element of the copy's class.
    void ApplyToElement(TElement* element) override;

    TElement* GetCopy() const { return Copy.get(); }
    TGround* GetSoilCopy() const { return Soil.get(); }
    TRigidRing* GetRingCopy() const { return Ring.get(); }
    // Segment pages: the section whose segment is the copy and whose
    // attached elements are the soil and ring copies, so that what goes
    // from a segment to its soil, or back, finds the copies.
    TSection* GetPrivateSection() const { return Section.get(); }

private:
    std::unique_ptr<TElement> Copy;
    std::unique_ptr<TGround> Soil;
    std::unique_ptr<TRigidRing> Ring;
    std::unique_ptr<TSection> Section;
};

// Segment pages: "Общие" and "Жёсткий элемент" are in RigidPages.h,
// "Некольцевое сечение" in NkolcPage.h, "Переход" in ReducerPage.h.

