// The forged tee's holds and loads after numbering: the heat model's bore
// temperature and outer films, or the symmetry planes, the run end support
// and the load variants of a stress model.
#include <cmath>
#include <utility>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ForgedTeeModel.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "StacLoad.h"
#include "TeeEndLoads.h"

namespace {
constexpr double Pi = 3.141592653589793;
// One-based, as SetValue takes them, which leaves 0 free to mean "no second component" in Fix.
enum { UX = 1, UY = 2, UZ = 3 };

// Sets one or two components to zero and leaves the others as they are. The node must not be null.
void Fix(CGridNode* node, int a, int b = 0)
{
    CNodeDofValues* record = node->GetOrAddConstraints();
    record->SetValue(a, 0.0f);
    if (b != 0)
        record->SetValue(b, 0.0f);
}

// Every node of an end section: all rows, every column of an even row and
// every second one of an odd row.
template <class F>
void Walk(const CNodeGrid& grid, F f)
{
    for (int i = 0; i < grid.GetRows(); ++i)
        for (int j = 0; j < grid.GetCols(); j += 2 - (i % 2 == 0 ? 1 : 0))
            if (CGridNode* node = grid.At(i, j))
                f(*node);
}

// The stress value into slot 0, 1 or 2 of the variant's record, code 3.
void Stress(CGridNode& node, int variant, int slot, double value, int flag = 0)
{
    // Only the given slot changes, so two calls can build up one node's stress in two directions,
    // as the branch's axial force does at the run end. The flag is overwritten by each call, so
    // the last one counts.
    CNodeInitialStress* record = node.GetOrAddStressLoad(variant);
    record->values[slot] = value;
    record->codeIndex = 3;
    record->signFlag = flag;
}

} // namespace

// Has three ways out: the heat model gets only its temperatures and films, a given load gets only
// its pressure, and otherwise variantIndex picks a set of unit cases. The plane conditions are set
// before the last two part, so both have them.
void TForgedTeeBuilder::ApplyLoads()
{
    if (heat) {
        for (CGridNode* node : boreNodes)
            node->GetOrAddConstraints()->SetValue(1, tee.ModelLoad.TempT);
        const float cf1 = tee.WinklerValue1, cf2 = tee.WinklerValue2;
        // The number beside each list is the key under which the film record is added to its
        // elements; all three lists get the same two values.
        const std::pair<const CElementList*, int> faces[] = {{&outerFaces2, 2}, {&outerFaces3, 3}, {&outerFaces4, 4}};
        for (const auto& [list, key] : faces)
            for (int i = 0; i < list->count; ++i)
                if (CBaseFE* element = list->Get(i)) {
                    CWinklerFace* face = AddFaceRecord(*element, key);
                    face->values[0] = cf1;
                    face->values[1] = cf2;
                }
        return;
    }
    const int v = variantIndex;
    // Variants 2 and 3 are antisymmetric about the first plane, 1 and 3 about the last. A
    // symmetric plane holds its normal displacement, an antisymmetric one the two displacements
    // within it.
    for (CGridNode* node : firstPlaneNodes)
        v == 2 || v == 3 ? Fix(node, UY, UZ) : Fix(node, UX);
    for (CGridNode* node : lastPlaneNodes)
        v == 1 || v == 3 ? Fix(node, UX, UY) : Fix(node, UZ);

    // Equal to Pi * (R^2 - (R - T)^2): R = 100 and T = 10 give 10 * 190 * Pi = 5969. W is the
    // bending modulus of the same ring, about 270100 for D = 200.
    const float A = static_cast<float>(double(T) * (2.0 * R - T) * Pi);
    const float ratio = (R - T) / R;
    const float ratio2 = ratio * ratio;
    const float W = static_cast<float>(double(1.0f - ratio2 * ratio2) * double(D * D * D) * 0.09817477042468103);
    CGridNode* bottom = runEndSection.At(runEndSection.GetRows() - 1, 0);
    const auto pressBore = [&](int variant, float p) {
        for (int i = 0; i < boreFaces.count; ++i)
            if (CBaseFE* element = boreFaces.Get(i))
                element->GetOrAddFacePressure(variant, 1)->value = p;
    };
    // The pressure on the closed bore is spread over the metal area: for Ri = 90 and A = 5969 the
    // stress is 4.26 * p. It goes into slot 1 (y) at the branch end and slot 2 (z) at the run end,
    // each along its own pipe axis.
    const auto caps = [&](int variant, double p) {
        const double cap = p * Pi * double(Ri) * double(Ri) / double(A);
        Walk(branchEndSection, [&](CGridNode& node) { Stress(node, variant, 1, cap); });
        Walk(runEndSection, [&](CGridNode& node) { Stress(node, variant, 2, cap); });
    };
    if (load != nullptr) {
        const int variant = AppendLoadVariant(*model, 2, 3, 0, 0);
        pressBore(variant, load->Pressure);
        caps(variant, load->Pressure);
        Fix(bottom, UY);
        return;
    }
    // Unit moments per the outer radius: each variant then stands for a
    // moment of 1, as the fitting's combination takes it.
    switch (v) {
    case 0: {
        const int pressure = AppendLoadVariant(*model, 2, 3, 0, 0);
        pressBore(pressure, 1.0f);
        caps(pressure, 1.0);
        AddTeeTemperatures(tee, *model, AppendLoadVariant(*model, 0, 0, 0, 6));
        const int axialBranch = AppendLoadVariant(*model, 0, 3, 0, 0);
        // Half of the unit branch force on an arm of 4 * D, divided by W. For D = 200 the moment
        // is 400, and a node at y = R gets -400 / 270100 = -0.00148.
        const float lever = static_cast<float>(4.0 * D * -0.5 / double(W));
        Walk(branchEndSection, [&](CGridNode& node) { Stress(node, axialBranch, 1, 1.0 / A); });
        Walk(runEndSection, [&](CGridNode& node) {
            // The run end answers the branch force with half of it as shear in y, together with
            // the bending stress in z; both go into the same record.
            Stress(node, axialBranch, 1, -0.5 / double(A));
            Stress(node, axialBranch, 2, node.coords.y * lever / R);
        });
        const int axialRun = AppendLoadVariant(*model, 0, 3, 0, 0);
        Walk(runEndSection, [&](CGridNode& node) { Stress(node, axialRun, 2, 1.0 / A); });
        const int bendRun = AppendLoadVariant(*model, 0, 3, 0, 0);
        Walk(runEndSection, [&](CGridNode& node) { Stress(node, bendRun, 2, -(node.coords.y * (1.0f / W)) / R); });
        // With UX and UZ held on the planes, the shift along y is still free; one node is enough
        // to stop it.
        Fix(bottom, UY);
        break;
    }
    case 1: {
        const int bend = AppendLoadVariant(*model, 0, 3, 0, 0);
        Walk(branchEndSection, [&](CGridNode& node) { Stress(node, bend, 1, (node.coords.z * (1.0f / W)) / R); });
        // The planes of this variant hold x and y but not z, so the run end takes up the shift
        // along z. Variant 2 does the same for x.
        Walk(runEndSection, [&](CGridNode& node) { Fix(&node, UZ); });
        break;
    }
    case 2: {
        const int branch = AppendLoadVariant(*model, 0, 3, 0, 0);
        Walk(branchEndSection, [&](CGridNode& node) { Stress(node, branch, 1, (node.coords.x * (1.0f / W)) / R); });
        const int run = AppendLoadVariant(*model, 0, 3, 0, 0);
        Walk(runEndSection, [&](CGridNode& node) { Stress(node, run, 2, -(node.coords.x * (1.0f / W)) / R); });
        Walk(runEndSection, [&](CGridNode& node) { Fix(&node, UX); });
        break;
    }
    case 3: {
        // Twice the bending modulus is the polar modulus of a ring. A node at rho = R thus gets 1
        // / (2 * W) for a unit torque, falling linearly towards the axis.
        const float divisor = (W + W) * R;
        const int branch = AppendLoadVariant(*model, 0, 3, 0, 0);
        Walk(branchEndSection, [&](CGridNode& node) {
            // The radius is taken from the y axis for the branch and from the z axis for the run,
            // so the sections must be centred on these axes.
            const float rho = static_cast<float>(std::sqrt(double(node.coords.z) * node.coords.z + double(node.coords.x) * node.coords.x));
            Stress(node, branch, 0, -rho / divisor, 1);
        });
        const int run = AppendLoadVariant(*model, 0, 3, 0, 0);
        Walk(runEndSection, [&](CGridNode& node) {
            const float rho = static_cast<float>(std::sqrt(double(node.coords.y) * node.coords.y + double(node.coords.x) * node.coords.x));
            Stress(node, run, 0, -rho / divisor, 1);
        });
        // The planes leave a turn about y free, and holding x on one row of the run end stops it.
        // Columns are stepped as in Walk: 9 rows give row 4 with every column, 7 rows give row 3
        // with columns 0, 2, 4.
        const int middle = (runEndSection.GetRows() - 1) / 2;
        for (int j = 0; j < runEndSection.GetCols(); j += 2 - (middle % 2 == 0 ? 1 : 0))
            if (CGridNode* node = runEndSection.At(middle, j))
                Fix(node, UX);
        break;
    }
    default:
        break;
    }
}
