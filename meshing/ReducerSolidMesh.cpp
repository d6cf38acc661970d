// The reducer's solid model: a quarter of the large pipe, the cone and the
// small pipe, graded along the axis so that the layers are finest at the two
// junctions; per symmetry variant its cut-plane conditions, the small end
// held and the unit loads on the large end, or the model load's pressure,
// or for the heat-conduction problem the inner surface's temperature.
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "Colors.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "FittingEndLoads.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvReducer.h"
#include "ReducerZones.h"
#include "SolidRingMesh.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

enum Dof { UX = 1, UY = 2, UZ = 3 };

void Fix(const std::vector<CGridNode*>& nodes, std::initializer_list<int> dofs)
{
    for (CGridNode* node : nodes)
        for (const int d : dofs)
            node->GetOrAddConstraints()->SetValue(d, 0.0f);
}

std::vector<CGridNode*> NodesOf(const CNodeGrid& grid)
{
    std::vector<CGridNode*> nodes;
    for (int i = 0; i < grid.GetRows(); ++i)
        for (int j = 0; j < grid.GetCols(); ++j)
            if (CGridNode* node = grid.At(i, j))
                nodes.push_back(node);
    return nodes;
}

// Writes the stress along Y, the pipe axis, at the face's nodes for one load variant; a second
// call for that variant overwrites the first.
void AxialStress(const CNodeGrid& face, int variant, double value)
{
    for (CGridNode* node : NodesOf(face)) {
        CNodeInitialStress* record = node->GetOrAddStressLoad(variant);
        record->values[0] = 0.0;
        record->values[1] = value;
        record->values[2] = 0.0;
        record->codeIndex = 6;
    }
}
} // namespace

// Hands the caller ownership of the model, or returns null when the settings give no mesh, the
// grid does not fit or the numbering is stopped. Rings are laid from the large end at y = 0; the
// supports and end loads follow only after the numbering.
CGridModel* TOrvReducer::BuildSolidModel(int variant, const STAC_LOAD* load)
{
    TSolidRing ring;
    // q is the column step of one element across the wall: 2 leaves a column between its faces for
    // mid-side nodes, 1 leaves none.
    ring.q = ModelForm == 2 ? 2 : 1;
    const double g = AutoMesh != 0 ? 1.2 : GrowthRatio;
    const double f = AutoMesh != 0 ? 0.2 : ElementSizeFactor;
    ring.Nc = AutoMesh != 0 ? 16 : CircumferentialDivisions;
    ring.K = WallLayers;
    ring.L = HasExtraLayer != 0 ? ExtraLayers : 0;
    const double R1 = 0.5 * OuterDiameter1, s1 = WallThickness1, Ri1 = R1 - s1;
    const double R2 = 0.5 * OuterDiameter2, s2 = WallThickness2, Ri2 = R2 - s2;
    const double L = ReducerLength;
    ring.zone = s1 > 0.0 ? ExtraLayerThickness / s1 : 0.0;
    ring.heat = CalcOptions.kind == AnalysisThermal;
    if (!ring.Valid())
        return nullptr;

    // alpha is the slope of the cone's outer surface, beta of the inner. The inner corners sit s *
    // t below the outer ones, so the inner run is L + (s1 - s2) * t: with R1 = 100, R2 = 50, L =
    // 100, s1 = 10 and s2 = 5, t is about 0.236, the run 101.18 and beta 23.98 degrees against
    // alpha's 26.57.
    const double alpha = std::atan((R1 - R2) / L);
    const double t = std::tan(alpha / 2.0);
    const double beta = std::atan((Ri1 - Ri2) / (L + (s1 - s2) * t));
    const double gamma = 0.5 * (alpha + beta);
    const double A1 = Pi * s1 * (OuterDiameter1 - s1);

    const TReducerZones zones = GradeReducer(*this, g, f);
    if (zones.failed || zones.zone1.empty() || zones.cone.empty() || zones.zone3.empty())
        return nullptr;
    // Each row adds a mid layer and a far face to the first face, hence 2 * rows + 1 layers,
    // checked before any node is made.
    if (!ring.Fits(2 * static_cast<std::int64_t>(zones.zone1.size() + zones.cone.size() + zones.zone3.size()) + 1))
        return nullptr;
    const std::vector<double>& zone1 = zones.zone1;
    const std::vector<double>& cone = zones.cone;
    const std::vector<double>& zone3 = zones.zone3;
    const double B = 4.0 * R1 - s1 * t;

    TSolidRingModel built;
    built.model = std::make_unique<CGridModel>(static_cast<TGridDoc*>(Document));
    CGridModel& model = *built.model;
    // The model owns these copies, so the stiffened modulus below does not reach the reducer's own
    // WallMaterial.
    auto addCopy = [&](const CMaterialIso& source) {
        auto material = std::make_unique<CMaterialIso>();
        CMaterialIso* kept = material.get();
        model.AddMaterial(material.release());
        kept->Assign(source);
        return kept;
    };
    CMaterialIso* wall = addCopy(WallMaterial);
    CMaterialIso* layer = HasExtraLayer != 0 ? addCopy(LayerMaterial) : wall;
    CMaterialIso* stiff = nullptr;
    if (StiffenedEnds == 1) {
        stiff = addCopy(WallMaterial);
        stiff->properties[CMaterialIso::E] *= StiffeningFactor;
        stiff->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(stiff->colour), 25));
    }
    AddSolidTypes(built, ring, *this);

    const int rows = ring.Rows(), cols = ring.Columns(), V = ring.V(), q = ring.q;
    const double step = Pi / 2.0 / (2 * ring.Nc);
    const float T = ModelLoad.TempT, TX = ModelLoad.TempTX;
    const bool modelLoad = load != nullptr && !(load->Pressure == 0.0f);
    const double p = load != nullptr ? load->Pressure : 1.0;
    const bool pressed = !ring.heat && (variant == 0 || modelLoad);

    std::vector<CGridNode*> row0, rowTop;
    // Called for each node as it is made. The heat problem sets the temperature on the inner
    // surface, j == 0, and returns early; otherwise the nodes of the two cut planes, z = 0 for row
    // 0 and x = 0 for the last row, are gathered for Fix.
    auto condition = [&](CGridNode* node, int i, int j) {
        if (ring.heat) {
            if (j == 0)
                node->GetOrAddConstraints()->SetValue(1, T);
            return;
        }
        if (i == 0)
            row0.push_back(node);
        if (i == rows - 1)
            rowTop.push_back(node);
    };
    auto at = [&](int i, double r, double y) {
        return CVector3D(static_cast<float>(r * std::cos(i * step)), static_cast<float>(y),
                         static_cast<float>(r * std::sin(i * step)));
    };
    CNodeGrid nearFace(rows, cols), farFace(rows, cols), mid(rows, cols), largeEnd, smallEnd;
    // A face whose inner point of row i is at (ri, yi) and outer at (ro, yo).
    auto fillFace = [&](CNodeGrid& face, double ri, double yi, double ro, double yo) {
        for (int i = 0; i < rows; ++i) {
            const CVector3D I = at(i, ri, yi), O = at(i, ro, yo);
            for (int j = 0; j < cols; ++j)
                if (ring.OnFace(i, j)) {
                    CGridNode* node = AddRingNode(built, I + (O - I) * static_cast<float>(ring.Fraction(j)));
                    face.At(i, j) = node;
                    condition(node, i, j);
                }
        }
    };
    fillFace(nearFace, Ri1, 0.0, R1, 0.0);
    // Keeps the large end's node pointers for the end loads, since nearFace is replaced after the
    // first ring.
    largeEnd.Assign(nearFace);

    const int total = static_cast<int>(zone1.size() + cone.size() + zone3.size());
    const int zone3First = static_cast<int>(zone1.size() + cone.size());
    // Each sum runs from its own zone's start: y1 from 0, yc from the first junction at 4 * R1, y3
    // from the second at y0.
    double y1 = 0.0, yc = 0.0, y3 = 0.0;
    const double y0 = 4.0 * R1 + L;
    for (int k = 0; k < total; ++k) {
        if (k < static_cast<int>(zone1.size())) {
            y1 += zone1[static_cast<std::size_t>(k)];
            // The zone's steps sum to the inner height B, so the last face is set from the corner
            // points instead: inner at B, outer at 4 * R1. That tilts it into the junction's mitre
            // plane, and the first cone ring starts from it.
            const bool last = k + 1 == static_cast<int>(zone1.size());
            fillFace(farFace, Ri1, last ? B : y1, R1, last ? 4.0 * R1 : y1);
        } else if (k < zone3First) {
            const int c = k - static_cast<int>(zone1.size());
            yc += cone[static_cast<std::size_t>(c)];
            if (c + 1 == static_cast<int>(cone.size())) {
                fillFace(farFace, Ri2, y0 - s2 * t, R2, y0);
            } else {
                const double y = 4.0 * R1 + yc;
                const double ro = R1 - (R1 - R2) * yc / L;
                // w is the wall's width measured level at height y. Going inwards by w *
                // cos(gamma) along the normal to the mean slope gives the inner point: with the
                // sizes above and yc = 50, ro is 75, w about 8.29, and the inner point lies at
                // radius 68.22, 3.20 below the outer one.
                const double w = ro - (Ri2 + (L - s2 * t - yc) * std::tan(beta));
                const double cg = std::cos(gamma), sg = std::sin(gamma);
                fillFace(farFace, ro - w * cg * cg, y - w * sg * cg, ro, y);
            }
        } else {
            y3 += zone3[static_cast<std::size_t>(k - zone3First)];
            fillFace(farFace, Ri2, y0 + y3, R2, y0 + y3);
        }
        // Only even rows and every q-th column have a node halfway between the faces, where
        // element edges run along the axis. Both faces must be filled first, as the halfway points
        // come from their coordinates.
        for (int i = 0; i < rows; i += 2) {
            const CVector3D inner = (nearFace.At(i, 0)->coords + farFace.At(i, 0)->coords) * 0.5f;
            const CVector3D outer = (nearFace.At(i, V)->coords + farFace.At(i, V)->coords) * 0.5f;
            for (int j = 0; j < cols; j += q) {
                CGridNode* node = AddRingNode(built, inner + (outer - inner) * static_cast<float>(ring.Fraction(j)));
                mid.At(i, j) = node;
                condition(node, i, j);
            }
        }
        // The two outermost rings at either end take flags 0 and, if it was made, the stiff
        // material, which wins over layer and wall.
        const bool endRing = k < 2 || k >= total - 2;
        for (int r = 0; r < rows - 1; r += 2)
            for (int c = 0; c < V; c += q) {
                std::unique_ptr<CBaseFE> e(MakeRingElement(ring, nearFace, mid, farFace, r, c));
                e->SetMaterial(endRing && stiff != nullptr ? stiff : (c < ring.Lz() ? layer : wall));
                e->flags = endRing ? 0 : 1;
                e->SetElementType(built.elementType);
                CBaseFE* element = e.get();
                model.AddElement(e.release());
                if (pressed && c == 0)
                    element->GetOrAddFacePressure(1, 1)->value = static_cast<float>(p);
                if (ring.heat && c == V - q) {
                    if (element->winklerList == nullptr)
                        element->winklerList = new CElementAttachList(element);
                    CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(2);
                    face->values[0] = WinklerValue1;
                    face->values[1] = WinklerValue2;
                }
            }
        // The next ring starts from the same node pointers, so neighbouring rings share nodes
        // instead of duplicating them.
        nearFace.Assign(farFace);
    }
    smallEnd.Assign(farFace);
    if (!model.LinkAndNumber())
        return nullptr; // the user stopped the numbering

    // The heat problem is complete here: its temperatures and Winkler faces were set in the loop,
    // and row0 and rowTop are empty.
    if (ring.heat)
        return built.model.release();
    // On x = 0 fixing UX means symmetry and fixing UY and UZ antisymmetry; on z = 0 it is UZ
    // against UX and UY. Variants 1 and 2 mix the two for bending, 3 is antisymmetric on both for
    // torsion, and the rest are symmetric on both.
    switch (variant) {
    case 1:
        Fix(rowTop, {UX});
        Fix(row0, {UX, UY});
        break;
    case 2:
        Fix(rowTop, {UY, UZ});
        Fix(row0, {UZ});
        break;
    case 3:
        Fix(rowTop, {UY, UZ});
        Fix(row0, {UX, UY});
        break;
    default:
        Fix(rowTop, {UX});
        Fix(row0, {UZ});
        break;
    }
    if (variant == -1)
        return built.model.release();
    // The end thrust is the pressure on the bore spread over the metal ring: with R1 = 100 and s1
    // = 10 the stress is 8100 / 1900 = 4.26 times p.
    const double capArea = Pi * Ri1 * Ri1;
    const std::vector<CGridNode*> held = NodesOf(smallEnd);
    if (modelLoad) {
        AppendLoadVariant(model, 2, 3, 0, 0);
        AxialStress(largeEnd, 1, -p * capArea / A1);
        Fix(held, {UY});
        return built.model.release();
    }
    switch (variant) {
    case 0: {
        // AxialStress is given the numbers 1 and 3, so the three variants must be appended in this
        // order: pressure with its thrust, temperature, unit axial force.
        AppendLoadVariant(model, 2, 3, 0, 0);
        AxialStress(largeEnd, 1, -p * capArea / A1);
        const int thermal = AppendLoadVariant(model, 0, 0, 0, 6);
        AppendLoadVariant(model, 0, 3, 0, 0);
        AxialStress(largeEnd, 3, -1.0 / A1);
        Fix(held, {UY});
        if (CalcOptions.WithThermal != 0) {
            ApplyHeatRunTemperatures(model, thermal, TX);
        } else if (T - TX == 0.0f) {
            // With no temperature difference the load kind is cleared but the variant stays, so
            // the unit axial force keeps number 3.
            model.GetLoadVariant(thermal)->loadKinds[3] = 0;
        } else {
            for (int slot = 0; slot < model.nodes.GetCount(); ++slot)
                if (CGridNode* node = model.nodes.GetAt(slot))
                    node->GetOrAddTemperature(thermal)->value = T - TX;
        }
        break;
    }
    case 1:
        AppendLoadVariant(model, 0, 3, 0, 0);
        ApplyEndBendingMoment(*this, 1, rows - 1, largeEnd, 1.0f, 6);
        Fix(held, {UY, UZ});
        break;
    case 2:
        AppendLoadVariant(model, 0, 3, 0, 0);
        ApplyEndBendingMoment(*this, 1, 0, largeEnd, 1.0f, 6);
        Fix(held, {UX, UY});
        break;
    case 3:
        AppendLoadVariant(model, 0, 3, 0, 0);
        ApplyEndTorque(*this, 1, largeEnd, 1.0f, 6);
        // Torsion holds the end within its own plane; axial movement is already stopped by UY on
        // both cut planes.
        Fix(held, {UX, UZ});
        break;
    default:
        return built.model.release();
    }
    model.outputMode.KDSP = -1;
    return built.model.release();
}
