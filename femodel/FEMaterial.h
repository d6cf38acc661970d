#pragma once
// FE material: the fields every kind shares. The number is the position word
// of the base, set by the model when the material is added.
#include <cstdint>

#include "StdObject.h"

class CGridSection;

class CMaterial : public CStdObject {
public:
    CMaterial() = default;
    ~CMaterial() override;

    CMaterial* CreateNew() const override = 0;
    CMaterial* Clone() const override = 0;

    CGridSection* GetOwnSection() const { return section; }
    // The material owns the section it is given.
    void SetOwnSection(CGridSection* value);

    std::int32_t type = 1;
    std::int32_t colour = 0xFFFF00;

protected:
    void CopyMaterialFrom(const CMaterial& other);

    CGridSection* section = nullptr;
};

// Isotropic material: E, G, NU, ALPHA, RHO, CM, CK, CAPACITY, CONDUCTION, ANGLE.
class CMaterialIso : public CMaterial {
public:
    CMaterialIso* CreateNew() const override { return new CMaterialIso; }
    CMaterialIso* Clone() const override;

    float properties[10] = {};
};
