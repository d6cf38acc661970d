#include "FEMaterial.h"

#include "GridSection.h"

CMaterial::~CMaterial()
{
    delete section;
}

void CMaterial::SetOwnSection(CGridSection* value)
{
    if (value == section)
        return;
    delete section;
    section = value;
}

void CMaterial::CopyMaterialFrom(const CMaterial& other)
{
    SetNumber(other.GetNumber());
    SetPosition(other.GetPosition());
    SetName(other.GetName());
    type = other.type;
    colour = other.colour;
    SetOwnSection(other.section != nullptr ? other.section->Clone() : nullptr);
}

CMaterialIso* CMaterialIso::Clone() const
{
    auto* copy = new CMaterialIso;
    copy->CopyMaterialFrom(*this);
    for (int i = 0; i < 10; ++i)
        copy->properties[i] = properties[i];
    return copy;
}
