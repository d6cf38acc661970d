#pragma once
// Every solid member with a small model whose nodes stand where the member's
// natural coordinates put them (an identity mapping, possibly stretched).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ElementType.h"
#include "GridModel.h"
#include "IPFE.h"

struct SolidMember {
    std::string name;
    std::function<CIPFE*()> make;
    std::int32_t typeCode;
};

inline const std::vector<SolidMember>& AllSolids()
{
    static const std::vector<SolidMember> members = {
        {"4_4", [] { return new CIPFE_4_4; }, 4000},     {"5_5", [] { return new CIPFE_5_5; }, 5440},
        {"6_5", [] { return new CIPFE_6_5; }, 6330},     {"8_6", [] { return new CIPFE_8_6; }, 8440},
        {"10_4", [] { return new CIPFE_10_4; }, 10000},  {"10_6", [] { return new CIPFE_10_6; }, 10540},
        {"12_5", [] { return new CIPFE_12_5; }, 12630},  {"12_6", [] { return new CIPFE_12_6; }, 12640},
        {"13_5", [] { return new CIPFE_13_5; }, 13440},  {"14_6", [] { return new CIPFE_14_6; }, 14640},
        {"15_5", [] { return new CIPFE_15_5; }, 15630},  {"16_6", [] { return new CIPFE_16_6; }, 16840},
        {"20_6", [] { return new CIPFE_20_6; }, 20840},
    };
    return members;
}

// One element in a model of its own; node k stands at scale * natural(k),
// a pyramid's mid-side nodes halfway along its edges to the apex.
struct SolidModel {
    SolidModel(const SolidMember& member, CVector3D scale = CVector3D(1.0f, 1.0f, 1.0f), std::int32_t in1 = 222,
               std::int32_t in2 = 2)
    {
        model.AddElementType(type = new CElementType(member.typeCode, nullptr));
        type->IN1 = in1;
        type->IN2 = in2;
        element = member.make();
        for (int i = 0; i < element->GetNodeCount(); ++i) {
            CVector3D p = element->GetNodeNatural(i);
            if (element->GetTopology()->geometry == TSolidGeometry::Pyramid)
                p = CVector3D(p.x * (1.0f - p.z) / 2.0f, p.y * (1.0f - p.z) / 2.0f, p.z);
            p.ScaleBy(scale);
            CGridNode* node = model.GetOrCreateNode(0);
            node->SetCoords(p.x, p.y, p.z);
            element->nodeNumbers[static_cast<std::size_t>(i)] = node->GetPosition();
        }
        model.AddElement(element);
        element->SetElementType(type);
        element->Prepare();
    }
    CGridModel model;
    CElementType* type;
    CIPFE* element;
};
