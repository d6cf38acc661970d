// The straight pipe's solid model: a quarter of the pipe, four outer radii
// long, in 32 layers of solids through the wall; symmetry on both cut planes
// and the near end, internal pressure with the closed end's tension on the
// far end, or for the heat-conduction problem the inner surface at the
// load's temperature and the outer faces' records.
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "OrvPipe.h"
#include "SolidRingMesh.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr int LayerCount = 32; // trunc(8 * 4 Ro / Ro)
} // namespace

// The mesh grows layer by layer along z: each pass makes a far face and a mid-plane, spans them
// with elements, then takes the far face as the next near face. Input that cannot be meshed gives
// null before a model exists. A stopped numbering gives null too, and the finished mesh is then
// destroyed with its owner.
CGridModel* TOrvPipe::BuildSolidModel(const STAC_LOAD1* load)
{
    FullLoading = 1;
    CalcOptions.DirectLoadFlag = 1;

    TSolidRing ring;
    ring.q = ModelForm == 2 ? 2 : 1;
    ring.Nc = AutoMesh != 0 ? 16 : CircumferentialDivisions;
    ring.K = WallLayers;
    ring.L = HasExtraLayer != 0 ? ExtraLayers : 0;
    const double Ro = 0.5 * OuterDiameter;
    const double s = WallThickness;
    const double Ri = Ro - s;
    // The division is guarded here because the thickness is not checked until the test below.
    ring.zone = s > 0.0 ? ExtraLayerThickness / s : 0.0;
    ring.heat = CalcOptions.kind == AnalysisThermal;
    // The near face, then per layer a mid-plane and a far face.
    if (!ring.Valid() || !ring.Fits(2 * LayerCount + 1) || !(s > 0.0) || !(Ri > 0.0))
        return nullptr;

    TSolidRingModel built;
    built.model = std::make_unique<CGridModel>(static_cast<TGridDoc*>(Document));
    CGridModel& model = *built.model;
    auto material = std::make_unique<CMaterialIso>();
    CMaterialIso* wall = material.get();
    model.AddMaterial(material.release());
    wall->Assign(WallMaterial);
    AddSolidTypes(built, ring, *this);

    const int rows = ring.Rows(), cols = ring.Columns(), V = ring.V(), q = ring.q;
    // One layer is an eighth of the outer radius: Ro = 80 gives dz = 10 and a length of 320.
    const double dz = 4.0 * Ro / LayerCount;
    // Rows lie half an element apart, so 16 divisions give 90 / 32 = 2.8125 degrees a row.
    const double step = Pi / 2.0 / (2 * ring.Nc);
    const float T = ModelLoad.TempT;
    const bool pressed = !ring.heat && load != nullptr && !(load->Pressure == 0.0f);
    const float P = load != nullptr ? load->Pressure : 0.0f;

    auto place = [&](int i, double r, double z) {
        return CVector3D(static_cast<float>(r * std::cos(i * step)), static_cast<float>(r * std::sin(i * step)),
                         static_cast<float>(z));
    };
    // Row 0 lies on y = 0 and the last row on x = 0, so each is held against leaving its own
    // plane; a near-end node on either row collects both conditions. In the heat problem only
    // column 0, the inner surface, is given a value.
    auto condition = [&](CGridNode* node, int i, int j, bool nearEnd) {
        if (ring.heat) {
            if (j == 0)
                node->GetOrAddConstraints()->SetValue(1, T);
            return;
        }
        if (nearEnd)
            node->GetOrAddConstraints()->SetValue(3, 0.0f);
        if (i == 0)
            node->GetOrAddConstraints()->SetValue(2, 0.0f);
        if (i == rows - 1)
            node->GetOrAddConstraints()->SetValue(1, 0.0f);
    };
    CNodeGrid nearFace(rows, cols), farFace(rows, cols), mid(rows, cols);
    auto fillFace = [&](CNodeGrid& face, double z, bool nearEnd) {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (ring.OnFace(i, j)) {
                    CGridNode* node = AddRingNode(built, place(i, Ri + s * ring.Fraction(j), z));
                    face.At(i, j) = node;
                    condition(node, i, j, nearEnd);
                }
    };
    fillFace(nearFace, 0.0, true);
    const double innerArea = Pi * Ri * Ri;
    // Both areas are for the full circle, and their ratio is the same for the quarter. With Ri =
    // 90 and Ro = 100 the far end carries 8100 / 1900, about 4.26 times P, the minus sign making
    // it a pull.
    const double ringArea = Pi * (Ro * Ro - Ri * Ri);
    for (int k = 1; k <= LayerCount; ++k) {
        fillFace(farFace, k * dz, false);
        // Mid-plane nodes halve the axial edges, which exist only at element corners: hence every
        // second row, and every second column when q is 2.
        for (int i = 0; i < rows; i += 2) {
            const CVector3D inner = (nearFace.At(i, 0)->coords + farFace.At(i, 0)->coords) * 0.5f;
            const CVector3D outer = (nearFace.At(i, V)->coords + farFace.At(i, V)->coords) * 0.5f;
            for (int j = 0; j < cols; j += q) {
                CGridNode* node = AddRingNode(built, inner + (outer - inner) * static_cast<float>(ring.Fraction(j)));
                mid.At(i, j) = node;
                condition(node, i, j, false);
            }
        }
        for (int r = 0; r < rows - 1; r += 2)
            for (int c = 0; c < V; c += q) {
                std::unique_ptr<CBaseFE> e(MakeRingElement(ring, nearFace, mid, farFace, r, c));
                e->SetMaterial(wall);
                e->flags = 1;
                CBaseFE* element = e.get();
                model.AddElement(e.release());
                element->SetElementType(built.elementType);
                // Pressures and attachments are set after this call, so face numbers 1, 5 and 2
                // below are those of the inverted element.
                element->Invert();
                if (pressed) {
                    if (c == 0)
                        element->GetOrAddFacePressure(1, 1)->value = P;
                    if (k == LayerCount)
                        element->GetOrAddFacePressure(1, 5)->value =
                            static_cast<float>(-P * innerArea / ringArea);
                }
                // Only the outermost column passes: with V = 8 and q = 2, c runs 0, 2, 4, 6 and
                // the test holds at 6.
                if (ring.heat && c == V - q) {
                    if (element->winklerList == nullptr)
                        element->winklerList = new CElementAttachList(element);
                    CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(2);
                    face->values[0] = WinklerValue1;
                    face->values[1] = WinklerValue2;
                }
            }
        // The next layer starts from these same nodes, so adjoining layers are joined without any
        // merging of doubles.
        nearFace.Assign(farFace);
    }
    if (!model.LinkAndNumber())
        return nullptr; // the user stopped the numbering
    if (load != nullptr) {
        auto variant = std::make_unique<CGridLoadVariant>();
        variant->loadKinds[0] = 2;
        model.loadVariants.Append(variant.release());
    }
    return built.model.release();
}
