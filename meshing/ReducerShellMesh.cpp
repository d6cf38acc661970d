// The reducer's shell models of eight-node shells: a quarter of the
// circumference per symmetry variant, or the whole circumference with its
// six unit load variants, the thickness carried by a shell section (nodes on
// the mid-surface) or by each node's two points, inner and outer.
#include <cmath>
#include <memory>
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "Colors.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "NodeType.h"
#include "OrvReducer.h"
#include "ReducerZones.h"
#include "SPFE.h"
#include "TextError.h"

namespace {
// Sweeps a ring of nodes along y from the large pipe's end through the cone to the small pipe's
// end, with a row of eight-node shells between each two rings. One routine serves all three forms:
// it grades the lengths, prepares materials and sections, lays the rings, numbers the model and
// only then adds loads on the first ring and supports on the last. The full forms get six load
// variants and a clamped end, the quarter the loads of one symmetry case. The caller owns the
// returned model; null means no mesh could be made or the numbering was stopped.
constexpr double Pi = 3.141592653589793;
constexpr const char* RangeError = "Нарушение дипазона";

enum class TShellForm { Quarter, Full, TwoSurface };
enum Dof { UX = 1, UY, UZ, ROTX, ROTY, ROTZ };

// One ring's node pointers, every index checked.
class TRing {
public:
    explicit TRing(int size) : nodes(static_cast<std::size_t>(size), nullptr) {}
    // The test is made on the signed index, since a negative one converted to size_t would become
    // a huge value. The returned reference lets the sweep store nodes through it.
    CGridNode*& operator[](int i)
    {
        if (i < 0 || i >= static_cast<int>(nodes.size()))
            ThrowText(RangeError);
        return nodes[static_cast<std::size_t>(i)];
    }

private:
    std::vector<CGridNode*> nodes;
};

void EndStress(CGridNode* node, int variant, double x, double y, double z, bool endFrame)
{
    CNodeInitialStress* record = node->GetOrAddStressLoad(variant);
    record->values[0] = x;
    record->values[1] = y;
    record->values[2] = z;
    record->codeIndex = 6;
    record->signFlag = endFrame ? 1 : 0;
}

// Takes the middle of the inner and outer points where the node has both, else its single point,
// so the bending loads suit nodes in either state.
double MeanX(const CGridNode* n) { return 0.5 * (double(n->coords.x) + (n->hasSecondPosition ? n->secondPosition.x : n->coords.x)); }
double MeanZ(const CGridNode* n) { return 0.5 * (double(n->coords.z) + (n->hasSecondPosition ? n->secondPosition.z : n->coords.z)); }

CGridModel* BuildReducerShell(TOrvReducer& r, TShellForm form, int variant)
{
    const bool quarter = form == TShellForm::Quarter;
    r.FullLoading = quarter ? 0 : 1;
    const double g = r.AutoMesh != 0 ? 1.2 : r.GrowthRatio;
    const double f = r.AutoMesh != 0 ? 0.2 : r.ElementSizeFactor;
    const int n = r.AutoMesh != 0 ? 16 : r.CircumferentialDivisions;
    if (n < 1)
        return nullptr;
    const TReducerZones zones = GradeReducer(r, g, f);
    if (zones.failed)
        return nullptr;
    {
        // Rings and mid-rows of a damaged file's counts would not fit.
        const auto rows = static_cast<std::int64_t>(zones.zone1.size() + zones.cone.size() + zones.zone3.size());
        // The number of shell rows gives rows + 1 corner rings and rows mid-rows. The count errs
        // high, as mid-rows have nodes at even positions only: n = 16 and 20 rows count as 33 * 41
        // = 1353 for the quarter, 129 * 41 = 5289 for the full ring.
        const std::int64_t ring = (quarter ? 2 : 8) * static_cast<std::int64_t>(n) + 1;
        if (n > MaxBuilderNodes || ring * (2 * rows + 1) > MaxBuilderNodes)
            return nullptr;
    }
    const bool sections = form != TShellForm::TwoSurface && r.ShellSection != 0;

    const double D1 = r.OuterDiameter1, s1 = r.WallThickness1, R1 = 0.5 * D1;
    const double D2 = r.OuterDiameter2, s2 = r.WallThickness2, R2 = 0.5 * D2;
    const double L = r.ReducerLength;
    const double alpha = std::atan((R1 - R2) / L);
    // Pipe and cone meet in the plane that halves their angle, so across a wall s the two
    // surfaces' corners lie s * t apart along y. R1 = 100, R2 = 75, L = 100 and s1 = 10 give t =
    // 0.123 and a shift of 1.23.
    const double t = std::tan(alpha / 2.0);
    // The slope of the inner cone, whose length differs from L by the shifts at the two joints;
    // with equal walls beta equals alpha.
    const double beta = std::atan(((R1 - s1) - (R2 - s2)) / (L + (s1 - s2) * t));
    const double gamma = 0.5 * (alpha + beta);
    const double A = Pi * s1 * (D1 - s1);
    const double W = Pi / 32.0 * D1 * D1 * D1 * (1.0 - std::pow((D1 - 2.0 * s1) / D1, 4));

    auto owned = std::make_unique<CGridModel>(static_cast<TGridDoc*>(r.Document));
    CGridModel& model = *owned;
    auto addCopy = [&](const CMaterialIso& source) {
        auto material = std::make_unique<CMaterialIso>();
        CMaterialIso* kept = material.get();
        model.AddMaterial(material.release());
        kept->Assign(source);
        return kept;
    };
    CMaterialIso* wall = addCopy(r.WallMaterial);
    if (form == TShellForm::TwoSurface && r.HasExtraLayer != 0) // no element refers to it
        addCopy(r.LayerMaterial)->properties[CMaterialIso::E] *= r.StiffeningFactor;
    // Stays null unless the ends are stiffened, so a stiffened wall may be asked of wallOf only
    // when this is set.
    CMaterialIso* stiff = nullptr;
    if (r.StiffenedEnds == 1) {
        stiff = addCopy(r.WallMaterial);
        stiff->properties[CMaterialIso::E] *= r.StiffeningFactor;
        stiff->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(stiff->colour), 25));
    }
    // The quarter model lists its sections and its elements name them; the
    // full model's materials own theirs. Each wall thickness (the large
    // pipe's, the small pipe's, each row of the cone's) has a material of
    // its own, as the solver tables pair a section with the material of its
    // number.
    struct TWall {
        CMaterialIso* material;
        CGridSection* section;
        double thickness;
        bool stiffened;
    };
    std::vector<TWall> walls;
    auto withSection = [&](CMaterialIso* material, double thickness, bool stiffened) {
        CGridSection* section = nullptr;
        if (quarter) {
            auto made = std::make_unique<CGridSection>(CGridSection::kShell);
            made->data[CGridSection::THICK] = static_cast<float>(thickness);
            section = made.get();
            model.AddSection(made.release());
        } else {
            material->AttachShellSection(static_cast<float>(thickness));
        }
        walls.push_back({material, section, thickness, stiffened});
        return walls.back();
    };
    if (sections) {
        withSection(wall, s1, false);
        if (stiff != nullptr)
            withSection(stiff, s1, true);
    }
    // The material and section of a row of the given wall, stiffened or not.
    auto wallOf = [&](bool stiffened, double thickness) -> TWall {
        CMaterialIso* base = stiffened ? stiff : wall;
        if (!sections)
            return {base, nullptr, thickness, stiffened};
        // Thicknesses within a millionth of s1 count as equal, so the rows of a pipe share one
        // entry, and the small pipe shares the large one's if s2 = s1. A row without a match gets
        // a new copy of the material.
        for (const TWall& w : walls)
            if (w.stiffened == stiffened && std::fabs(w.thickness - thickness) <= 1e-6 * s1)
                return w;
        CMaterialIso* copy = addCopy(*base);
        return withSection(copy, thickness, stiffened);
    };
    auto nodeType = std::make_unique<CNodeType>(&model);
    const std::int32_t digits[5] = {6, 2, 0, 0, 0};
    for (int d = 0; d < 5; ++d)
        nodeType->digits[d] = digits[d];
    CNodeType* type = nodeType.get();
    model.AddNodeType(nodeType.release());
    auto elementType = std::make_unique<CElementType>(8845, &model);
    elementType->SetOptions(3, 3, 0);
    elementType->KEYOPT = form != TShellForm::TwoSurface && !sections ? 1 : 0;
    CElementType* shellType = elementType.get();
    model.AddElementType(elementType.release());

    const int positions = quarter ? 2 * n + 1 : 8 * n;
    // The full ring has 8 n nodes and one more slot that repeats slot 0, so that the last shell
    // closes the circle. The angular step is the same in both cases: n = 16 gives 90 / 32 = 360 /
    // 128 = 2.8125 degrees.
    const int size = quarter ? 2 * n + 1 : 8 * n + 1;
    const double step = quarter ? Pi / 2.0 / (2 * n) : Pi / (4.0 * n);
    std::vector<CGridNode*> planeX, planeZ; // phi = pi/2 and phi = 0 of the quarter
    auto addNode = [&](const CVector3D& inner, const CVector3D& outer, int i) {
        auto node = std::make_unique<CGridNode>(&model);
        node->SetCoords(inner.x, inner.y, inner.z);
        node->SetAltCoords(outer.x, outer.y, outer.z);
        node->SetNodeType(type);
        CGridNode* kept = node.get();
        model.AddNode(node.release());
        if (quarter && i == 0)
            planeZ.push_back(kept);
        if (quarter && i == 2 * n)
            planeX.push_back(kept);
        return kept;
    };
    auto at = [&](int i, double radius, double y) {
        return CVector3D(static_cast<float>(radius * std::cos(i * step)), static_cast<float>(y),
                         static_cast<float>(radius * std::sin(i * step)));
    };
    TRing previous(size), current(size), mid(size), first(size);
    for (int i = 0; i < positions; ++i)
        previous[i] = addNode(at(i, R1 - s1, 0.0), at(i, R1, 0.0), i);
    if (!quarter)
        previous[8 * n] = previous[0];
    for (int i = 0; i < size; ++i)
        first[i] = previous[i];

    const int rows1 = static_cast<int>(zones.zone1.size()), rows2 = static_cast<int>(zones.cone.size());
    const int rows3 = static_cast<int>(zones.zone3.size());
    const int total = rows1 + rows2 + rows3;
    double y1 = 0.0, c = 0.0, y3 = 0.0;
    // The wall across the last ring: the pipes' own at their ends, the
    // distance of the two points (normal to the cone) inside the cone.
    double previousWall = s1;
    const double y0 = 2.0 * D1 + L;
    for (int k = 0; k < total; ++k) {
        // The new ring's inner and outer radius and axial position.
        double ri, yi, ro, yo, ringWall;
        if (k < rows1) {
            y1 += zones.zone1[static_cast<std::size_t>(k)];
            // The steps of zone1 are measured on the inner surface. The last ring leans, its outer
            // point s1 * t further on, because the cone's first row starts from this same ring.
            ri = R1 - s1, yi = y1, ro = R1, yo = k + 1 == rows1 ? y1 + s1 * t : y1;
            ringWall = s1;
        } else if (k < rows1 + rows2) {
            c += zones.cone[static_cast<std::size_t>(k - rows1)];
            ro = R1 - c * (R1 - R2) / L, yo = 2.0 * D1 + c;
            // The cone's last ring takes R2 and s2 directly, so rounding in the summed steps
            // cannot leave a jump in radius where the small pipe begins.
            if (k + 1 == rows1 + rows2) {
                ro = R2, ri = R2 - s2, yi = yo - s2 * t;
                ringWall = s2;
            } else {
                // Here d is the wall measured radially at one y, and cos(gamma) turns it into the
                // thickness e square to the mean slope; the inner point is set back from the outer
                // by e in that direction. With R1 = 100, R2 = 75, L = 100, both walls 10 and c =
                // 50: ro = 87.5, d = 10.31, e = 10.
                const double d = ro - ((R2 - s2) + (L - s2 * t - c) * std::tan(beta));
                const double e = std::cos(gamma) * d;
                ri = ro - std::cos(gamma) * e, yi = yo - std::sin(gamma) * e;
                ringWall = e;
            }
        } else {
            y3 += zones.zone3[static_cast<std::size_t>(k - rows1 - rows2)];
            ri = R2 - s2, ro = R2, yi = yo = y0 + y3;
            ringWall = s2;
        }
        // A section holds one thickness for the whole row, so a cone row takes the mean of the
        // walls at its two rings: 10 and 8 give 9.
        const double rowWall = k < rows1 ? s1 : (k < rows1 + rows2 ? 0.5 * (previousWall + ringWall) : s2);
        previousWall = ringWall;
        for (int i = 0; i < positions; ++i) {
            current[i] = addNode(at(i, ri, yi), at(i, ro, yo), i);
            if (i % 2 == 0) {
                const CGridNode* p = previous[i];
                const CGridNode* q = current[i];
                // Only even positions get a mid node; the odd slots of mid stay null, and the
                // shells below never read them.
                mid[i] = addNode((p->coords + q->coords) * 0.5f, (p->secondPosition + q->secondPosition) * 0.5f, i);
            }
        }
        if (!quarter) {
            current[8 * n] = current[0];
            mid[8 * n] = mid[0];
        }
        const bool endRow = k == 0 || k == total - 1;
        const bool nearEnd = k < 2 || k >= total - 2;
        const TWall row = wallOf(endRow && stiff != nullptr, rowWall);
        for (int j = 0; j + 2 < size; j += 2) {
            auto element = std::make_unique<CSPFE_8_4>();
            // Four corners in order round the shell, then the middles of its sides in the same
            // order: mid[j] lies between the first two corners, current[j + 1] between the next
            // two.
            const CGridNode* list[8] = {previous[j], current[j], current[j + 2], previous[j + 2],
                                        mid[j],      current[j + 1], mid[j + 2], previous[j + 1]};
            for (int m = 0; m < 8; ++m)
                element->nodeNumbers[static_cast<std::size_t>(m)] = list[m]->GetPosition();
            element->SetMaterial(row.material);
            if (quarter && sections)
                element->SetSection(row.section);
            element->flags = nearEnd ? 0 : 1;
            element->SetElementType(shellType);
            model.AddElement(element.release());
        }
        for (int i = 0; i < size; ++i)
            previous[i] = current[i];
    }
    // After the last pass previous is the ring at the small pipe's end, where the supports go.
    TRing& last = previous;

    // Numbering prepares each shell's points about its nodes, so the nodes
    // must stand on the mid-surface by then.
    if (sections)
        for (CGridNode* node : model.nodes)
            node->AverageCoords();
    if (!model.LinkAndNumber())
        return nullptr; // the user stopped the numbering

    const float T = r.ModelLoad.TempT;
    const int firstCount = quarter ? 2 * n + 1 : 8 * n;
    // The mean x at phi = 0 and the mean z at phi = pi/2 of the first ring.
    const double xRef = MeanX(first[0]);
    const double zRef = MeanZ(first[2 * n]);
    // Unit pressure on the shells, together with its thrust on a closed bore, spread over the
    // large pipe's wall area. R1 = 100 and s1 = 10 give an end stress of 8100 / 1900 = 4.26 in
    // size.
    auto pressure = [&](int v, double radius) {
        for (CBaseFE* e : model.elements)
            e->GetOrAddFacePressure(v, 1)->value = 1.0f;
        for (int i = 0; i < firstCount; ++i)
            EndStress(first[i], v, 0.0, -Pi * radius * radius / A, 0.0, false);
    };
    auto temperature = [&](int v) {
        for (CBaseFE* e : model.elements) {
            float* pair = e->GetOrAddTemperature(v);
            pair[0] = T;
            pair[1] = T - 1.0f;
        }
    };
    auto axial = [&](int v) {
        for (int i = 0; i < firstCount; ++i)
            EndStress(first[i], v, 0.0, -1.0 / A, 0.0, false);
    };
    // The stress is linear in z and reaches 1 / W in size at phi = pi/2, the unit moment's value;
    // where z is half of zRef it is half that.
    auto bendingZ = [&](int v) {
        for (int i = 0; i < firstCount; ++i)
            EndStress(first[i], v, 0.0, -MeanZ(first[i]) / (W * zRef), 0.0, false);
    };
    auto bendingX = [&](int v) {
        for (int i = 0; i < firstCount; ++i)
            EndStress(first[i], v, 0.0, MeanX(first[i]) / (W * xRef), 0.0, false);
    };
    // The polar modulus of a round section is twice W, so a unit torque gives 1 / (2 W), the same
    // at each node of the ring.
    auto torsion = [&](int v) {
        for (int i = 0; i < firstCount; ++i)
            EndStress(first[i], v, 1.0 / (2.0 * W), 0.0, 0.0, true);
    };

    if (!quarter) {
        // The cap's thrust over the bore, as in the quarter model.
        pressure(AppendLoadVariant(model, 2, 3, 0, 0), R1 - s1);
        temperature(AppendLoadVariant(model, 0, 0, 0, 2));
        axial(AppendLoadVariant(model, 0, 3, 0, 0));
        bendingZ(AppendLoadVariant(model, 0, 3, 0, 0));
        bendingX(AppendLoadVariant(model, 0, 3, 0, 0));
        torsion(AppendLoadVariant(model, 0, 3, 0, 0));
        // A full circumference has no cut planes to hold it, so the end ring alone must stop all
        // rigid motion. The repeated slot 8 n is left out.
        for (int i = 0; i < 8 * n; ++i)
            HoldNode(last[i], {UX, UY, UZ, ROTX, ROTY, ROTZ});
        model.outputMode.KDSP = -1;
        return owned.release();
    }

    // The cut planes; the heat-conduction model keeps them free, as a held
    // first value there would be a temperature of 0.
    if (variant >= 0 && variant <= 3) {
        // Pressure and axial force mirror in both planes; bending that varies with z changes sign
        // across z = 0, bending with x across x = 0, torsion across both. A symmetric plane holds
        // the displacement normal to it and the rotations about its own axes, an antisymmetric one
        // the other three freedoms.
        const bool xAnti = variant >= 2, zAnti = variant == 1 || variant == 3;
        for (CGridNode* node : planeX)
            xAnti ? HoldNode(node, {UY, UZ, ROTX}) : HoldNode(node, {UX, ROTY, ROTZ});
        for (CGridNode* node : planeZ)
            zAnti ? HoldNode(node, {UX, UY, ROTZ}) : HoldNode(node, {UZ, ROTX, ROTY});
    }
    const int ringCount = 2 * n + 1;
    // The end ring stops the rigid motions the planes leave free: travel along y in case 0,
    // sideways travel and tilt in cases 1 and 2, turning about y in case 3, where UY stays free on
    // this ring. For other variants the mesh is returned without loads or supports.
    switch (variant) {
    case 0:
        pressure(AppendLoadVariant(model, 2, 3, 0, 0), R1 - s1);
        temperature(AppendLoadVariant(model, 0, 0, 0, 2));
        axial(AppendLoadVariant(model, 0, 3, 0, 0));
        for (int i = 0; i < ringCount; ++i)
            HoldNode(last[i], {UY});
        break;
    case 1:
        bendingZ(AppendLoadVariant(model, 0, 3, 0, 0));
        for (int i = 0; i < ringCount; ++i)
            HoldNode(last[i], {UY, UZ});
        break;
    case 2:
        bendingX(AppendLoadVariant(model, 0, 3, 0, 0));
        for (int i = 0; i < ringCount; ++i)
            HoldNode(last[i], {UX, UY});
        break;
    case 3:
        torsion(AppendLoadVariant(model, 0, 3, 0, 0));
        for (int i = 0; i < ringCount; ++i)
            HoldNode(last[i], {UX, UZ});
        break;
    default:
        break;
    }
    if (variant >= 0 && variant <= 3)
        model.outputMode.KDSP = -1;
    return owned.release();
}
} // namespace

CGridModel* TOrvReducer::BuildQuarterShellModel(int variant) { return BuildReducerShell(*this, TShellForm::Quarter, variant); }
// A full model carries all its load variants at once, so the 0 passed as variant has no effect.
CGridModel* TOrvReducer::BuildFullShellModel() { return BuildReducerShell(*this, TShellForm::Full, 0); }
CGridModel* TOrvReducer::BuildFullTwoSurfaceShellModel(int) { return BuildReducerShell(*this, TShellForm::TwoSurface, 0); }
