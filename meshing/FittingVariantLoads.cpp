// Variant loads and symmetry conditions of the elbow's and the joint's
// quarter models.
#include "FittingVariantLoads.h"
#include "BuilderFrame.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

#include "BaseFE.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeGrid.h"
#include "OrvElbow.h"
#include "OrvJoint.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr double PiBy32 = 0.09817477042468103;
constexpr double PiBy180 = 0.017453292519943295;
constexpr double PiBy2 = 1.5707963267948966;
constexpr const char* RangeError = "Нарушение дипазона";

// Zero-based, because Fix and SetWhole use these directly as indices into the record's values.
enum Dof { UX, UY, UZ, ROTX, ROTY, ROTZ };

// The quarter model's sizes from the fitting.
struct TQuarter {
    double R = 0.0;     // outer radius
    double Wall = 0.0;
    double Inner = 0.0; // inner radius
    double Area = 0.0;
    double Modulus = 0.0;
    float Sin = 0.0f;
    float Cos = 0.0f;
    // Only its distance from the end section's centre counts: Y0 - yc is the arm that turns the
    // axial force into a bending part.
    double Y0 = 0.0;    // the axial force's reference
    bool OwnPosition = false; // shells: the node position itself, not the mid-surface
    const STAC_LOAD1* Load = nullptr;
};

// Reduces either fitting to one set of section sizes plus the angle of the end section. An elbow
// with a bend of 90 gives phi = 45 degrees; a joint with an angle of 60 gives 90 - 30 = 60
// degrees. Load points into the fitting, so the result must not outlive it.
TQuarter QuarterOf(const TOrvElement& fitting)
{
    TQuarter q;
    double phi = 0.0;
    if (const auto* elbow = dynamic_cast<const TOrvElbow*>(&fitting)) {
        q.R = 0.5 * elbow->OuterDiameter;
        // Shape 1 has one wall thickness; the other shapes are calculated with the mean of their
        // two.
        q.Wall = elbow->ElbowShape == 1 ? elbow->WallThickness
                                        : 0.5 * (static_cast<double>(elbow->WallThickness) + elbow->WallThickness2);
        phi = 0.5 * elbow->BendAngle * PiBy180;
        q.Y0 = elbow->ComputedPoint.v[0];
        q.OwnPosition = elbow->ElbowShape == 1 && elbow->ShellSection != 0;
        q.Load = &elbow->CurrentLoad;
    } else if (const auto* joint = dynamic_cast<const TOrvJoint*>(&fitting)) {
        q.R = 0.5 * joint->Diameter1;
        q.Wall = joint->Thickness1;
        phi = PiBy2 - 0.5 * joint->JointAngle * PiBy180;
        q.Y0 = joint->ComputedPoint.v[0];
        q.OwnPosition = joint->ShellSection != 0;
        q.Load = &joint->CurrentLoad;
    } else {
        // Only the elbow and the joint are cut into quarter models.
        ThrowText(RangeError);
    }
    q.Sin = std::sin(static_cast<float>(phi));
    q.Cos = std::cos(static_cast<float>(phi));
    q.Inner = q.R - q.Wall;
    // With R = 100 and Wall = 10, Inner is 90, Area is Pi * (10000 - 8100) = 5969 and Modulus is
    // Pi / 32 * 200^3 * (1 - 0.9^4), about 270100. R must not be zero, as the ratio divides by it.
    q.Area = Pi * (q.R * q.R - q.Inner * q.Inner);
    const double ratio = q.Inner / q.R;
    q.Modulus = PiBy32 * std::pow(2.0 * q.R, 3) * (1.0 - std::pow(ratio, 4));
    return q;
}

// Without a second position, or when own is set, the node's coordinates count as they are;
// otherwise the point halfway between the two positions does.
CVector3D PositionOf(const CGridNode& node, bool own)
{
    if (own || !node.hasSecondPosition)
        return node.coords;
    return (node.coords + node.secondPosition) * 0.5f;
}

// One end node's values for the traction formulas.
struct TAt {
    // X is the global x, R the distance from the section's centre, and B the signed arm of
    // in-plane bending.
    double X, R, B;
};

// B projects the offset from the centre on (0, cos, sin), which is perpendicular to the arm's axis
// (0, -sin, cos). At 45 degrees an offset of dy = dz = 10 gives B = 14.14, while dy = 10, dz = -10
// lies along the axis and gives 0.
TAt At(const CVector3D& p, const TQuarter& q, double yc, double zc)
{
    const double dy = p.y - yc;
    const double dz = p.z - zc;
    return {p.x, std::sqrt(static_cast<double>(p.x) * p.x + dy * dy + dz * dz), dz * q.Sin + dy * q.Cos};
}

// Sets the named components (NaN: keep), the kind 4 and, when asked, the
// closing word 1 (the end-frame form).
void SetTraction(CGridNode& node, int variant, double x, double y, double z, bool endFrame)
{
    CNodeInitialStress* record = node.GetOrAddStressLoad(variant);
    const double values[3] = {x, y, z};
    // A skipped component keeps what the record already holds, whereas passing 0.0 would overwrite
    // it.
    for (int c = 0; c < 3; ++c)
        if (!std::isnan(values[c]))
            record->values[c] = values[c];
    record->codeIndex = 4;
    // Without endFrame the flag is left alone, not cleared.
    if (endFrame)
        record->signFlag = 1;
}

// NaN can't be mistaken for a traction, so zero stays usable as a real value. It has to be tested
// with isnan, since NaN compares unequal even to itself.
constexpr double Keep = std::numeric_limits<double>::quiet_NaN();

// Adds to the node's conditions: components not named keep their state, so a node lying on both
// symmetry planes collects the conditions of both. A null node is passed over.
void Fix(CGridNode* node, std::initializer_list<Dof> dofs)
{
    if (node == nullptr)
        return;
    CNodeDofValues* record = node->GetOrAddConstraints();
    for (const Dof dof : dofs)
        record->values[dof] = 0.0f;
}

// Unlike Fix, this replaces all that the record held. It must therefore run after Symmetry, or the
// plane's conditions would be added on top again.
void SetWhole(CGridNode* node, Dof fixed)
{
    if (node == nullptr)
        return;
    CNodeDofValues* record = node->GetOrAddConstraints();
    for (float& value : record->values)
        value = FLT_MAX;
    record->values[fixed] = 0.0f;
}

// Kind 0 is symmetric about both planes, kind 1 antisymmetric about plane1 only, kind 2 about
// both. Symmetry holds the displacement normal to the plane, antisymmetry the two displacements in
// it. Shell nodes also get the matching rotations: for x = 0 these are ROTY and ROTZ when
// symmetric, ROTX when antisymmetric.
void Symmetry(int kind, bool shell, const std::vector<CGridNode*>& plane1, const std::vector<CGridNode*>& plane2)
{
    for (CGridNode* node : plane1) {
        if (kind == 0)
            shell ? Fix(node, {UX, ROTY, ROTZ}) : Fix(node, {UX});
        else
            shell ? Fix(node, {UY, UZ, ROTX}) : Fix(node, {UY, UZ});
    }
    for (CGridNode* node : plane2) {
        if (kind == 2)
            shell ? Fix(node, {UX, UY, ROTZ}) : Fix(node, {UX, UY});
        else
            shell ? Fix(node, {UZ, ROTX, ROTY}) : Fix(node, {UZ, ROTX});
    }
}

// Has to come before the kind is used as an index into the three titles.
void CheckKind(int kind)
{
    if (kind < 0 || kind > 2)
        ThrowText(RangeError);
}

// The tractions of the antisymmetric kinds 1 and 2.
void Antisymmetric(int kind, const TQuarter& q, double rho, CGridNode& node, const TAt& at, int variant)
{
    // A unit moment is split by the end section's angle into a torsion part, divided by the polar
    // modulus 2 * w, and a bending part, divided by w. For phi = 30 degrees kind 1 has 0.5 of
    // torsion and 0.866 of bending, kind 2 has 0.866 and 0.5 with the torsion's sign turned. The y
    // component is kept.
    const double w = q.Modulus;
    if (kind == 1)
        SetTraction(node, variant, at.R * q.Sin / (2.0 * w * rho), Keep, -at.X / rho / w * q.Cos, true);
    else
        SetTraction(node, variant, -at.R * q.Cos / (2.0 * w * rho), Keep, -at.X / rho / w * q.Sin, true);
}
} // namespace

void ApplyShellVariantLoads(TOrvElement& fitting, CGridModel& model, int kind, const std::vector<CGridNode*>& plane1,
                            const std::vector<CGridNode*>& plane2, const std::vector<CGridNode*>& endRow)
{
    CheckKind(kind);
    const TQuarter q = QuarterOf(fitting);
    // For five nodes this is index 2. Only kind 0 needs a node there, because it alone holds the
    // section at that one point; other gaps inside the row are skipped.
    const std::size_t middle = endRow.size() / 2;
    if (endRow.empty() || endRow.front() == nullptr || endRow.back() == nullptr ||
        (kind == 0 && endRow[middle] == nullptr))
        ThrowText(RangeError);
    // "C-C" all Latin; "А-C" a Cyrillic А and a Latin C; "А-А" all Cyrillic.
    static const char* const titles[3] = {"C-C", "\xC0-C", "\xC0-\xC0"};
    model.SetTitle(titles[kind]);
    Symmetry(kind, true, plane1, plane2);

    // Shell stresses are scaled to the middle of the wall: a node with B = rho gets exactly 1 /
    // Modulus for a unit moment.
    const double rho = q.R - 0.5 * q.Wall;
    const CVector3D first = PositionOf(*endRow.front(), q.OwnPosition);
    const CVector3D last = PositionOf(*endRow.back(), q.OwnPosition);
    // The section's centre is the midpoint between the row's two end nodes, so these must lie
    // opposite each other on the ring.
    const double yc = 0.5 * (static_cast<double>(first.y) + last.y);
    const double zc = 0.5 * (static_cast<double>(first.z) + last.z);
    const auto each = [&](auto&& f) {
        for (CGridNode* node : endRow)
            if (node != nullptr)
                f(*node, At(PositionOf(*node, q.OwnPosition), q, yc, zc));
    };
    if (kind == 0) {
        const int pressure = AppendLoadVariant(model, 2, 3, 0, 0);
        // Bore area over metal area, the axial stress in the wall from a unit pressure on a closed
        // end. With R = 100 and Wall = 10 it is 8100 / 1900 = 4.26.
        const double share = Pi * q.Inner * q.Inner / q.Area;
        // The cap pushes along the arm's own axis (0, -sin, cos), whatever
        // the half angle.
        each([&](CGridNode& node, const TAt&) { SetTraction(node, pressure, 0.0, -q.Sin * share, q.Cos * share, false); });
        const int thermal = AppendLoadVariant(model, 0, 0, 0, 2);
        const float t = q.Load != nullptr ? q.Load->TempT : 0.0f;
        for (int slot = 0; slot < model.elements.GetCount(); ++slot)
            if (CBaseFE* element = model.elements.GetAt(slot)) {
                float* pair = element->GetOrAddTemperature(thermal);
                // The two values differ by one: a TempT of 150 gives 150 and 149.
                pair[0] = t;
                pair[1] = t - 1.0f;
            }
        const int axial = AppendLoadVariant(model, 0, 3, 0, 0);
        each([&](CGridNode& node, const TAt& at) {
            // A unit force along z gives 1 / Area in z, and its offset Y0 - yc from the centre
            // adds bending along the arm's axis. When Y0 equals yc only the uniform part is left.
            const double a = at.B / rho / q.Modulus * (q.Y0 - yc);
            SetTraction(node, axial, 0.0, -q.Sin * a, q.Cos * a + 1.0 / q.Area, false);
        });
        const int bending = AppendLoadVariant(model, 0, 3, 0, 0);
        each([&](CGridNode& node, const TAt& at) {
            const double a = at.B / rho / q.Modulus;
            SetTraction(node, bending, Keep, -q.Sin * a, q.Cos * a, false);
        });
    } else {
        const int variant = AppendLoadVariant(model, 0, 3, 0, 0);
        each([&](CGridNode& node, const TAt& at) { Antisymmetric(kind, q, rho, node, at, variant); });
    }

    if (fitting.P584 != 0)
        return;
    // The whole record, so an end node on a symmetry plane keeps only this.
    if (kind == 0)
        SetWhole(endRow[middle], UY);
    else
        for (CGridNode* node : endRow)
            SetWhole(node, kind == 1 ? UX : ROTY);
}

void ApplySolidVariantLoads(TOrvElement& fitting, CGridModel& model, int kind, const std::vector<CGridNode*>& plane1,
                            const std::vector<CGridNode*>& plane2, const std::vector<CBaseFE*>& pressureElements,
                            const CNodeGrid& endGrid, const float* pressure)
{
    CheckKind(kind);
    const TQuarter q = QuarterOf(fitting);
    const int rows = endGrid.GetRows();
    const int cols = endGrid.GetCols();
    // The first column's two end nodes are needed for the section's centre. Other places of the
    // grid may be empty, and the loops skip them.
    if (rows <= 0 || cols <= 0 || endGrid.At(0, 0) == nullptr || endGrid.At(rows - 1, 0) == nullptr)
        ThrowText(RangeError);
    const auto each = [&](auto&& f) {
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                if (CGridNode* node = endGrid.At(i, j))
                    f(*node);
    };
    const double endShare = Pi * q.Inner * q.Inner / q.Area;
    const auto pressEverything = [&](int variant, float value) {
        for (CBaseFE* element : pressureElements)
            if (element != nullptr)
                element->GetOrAddFacePressure(variant, 1)->value = value;
    };

    // This branch returns before Symmetry, so no plane conditions are set here. A zero pressure
    // still appends its variant but leaves it without loads and without the hold in y, which
    // otherwise sits on the middle row: row 4 of 9.
    if (pressure != nullptr) {
        const int variant = AppendLoadVariant(model, 2, 3, 0, 0);
        if (*pressure != 0.0f) {
            pressEverything(variant, *pressure);
            each([&](CGridNode& node) { SetTraction(node, variant, 0.0, 0.0, *pressure * endShare, true); });
            Fix(endGrid.At(rows / 2, 0), {UY});
        }
        return;
    }

    Symmetry(kind, false, plane1, plane2);
    // Solid nodes reach the outer surface, so the stress of 1 / Modulus belongs to the outer
    // radius here, not to the middle of the wall as for shells.
    const double rho = q.R;
    const CVector3D first = endGrid.At(0, 0)->coords;
    const CVector3D last = endGrid.At(rows - 1, 0)->coords;
    const double yc = 0.5 * (static_cast<double>(first.y) + last.y);
    const double zc = 0.5 * (static_cast<double>(first.z) + last.z);
    const auto at = [&](const CGridNode& node) { return At(node.coords, q, yc, zc); };
    if (kind == 0) {
        const int press = AppendLoadVariant(model, 2, 3, 0, 0);
        pressEverything(press, 1.0f);
        // In the end-frame form the axial stress is the z component alone, so the sine and cosine
        // split of the shell case is not needed.
        each([&](CGridNode& node) { SetTraction(node, press, Keep, Keep, endShare, true); });

        const int thermal = AppendLoadVariant(model, 0, 0, 0, 6);
        if (model.nodeTypes.GetCount() == 0)
            ThrowText(RangeError);
        const float tx = q.Load != nullptr ? q.Load->TempTX : 0.0f;
        // Either the heat run supplies the temperatures, with tx passed along, or every node gets
        // the same difference: TempT = 150 and TempTX = 20 give 130.
        if (fitting.CalcOptions.WithThermal != 0) {
            ApplyHeatRunTemperatures(model, thermal, tx);
        } else {
            const float delta = (q.Load != nullptr ? q.Load->TempT : 0.0f) - tx;
            if (delta == 0.0f) {
                // The variant itself stays in place, so those appended after it do not move up;
                // only its temperature kind is cleared and no node gets a record.
                model.GetLoadVariant(thermal)->loadKinds[3] = 0;
            } else {
                for (int slot = 0; slot < model.nodes.GetCount(); ++slot)
                    if (CGridNode* node = model.nodes.GetAt(slot))
                        node->GetOrAddTemperature(thermal)->value = delta;
            }
        }

        const int axial = AppendLoadVariant(model, 0, 3, 0, 0);
        each([&](CGridNode& node) {
            // The same axial force with offset as for shells, written in global components, hence
            // no end-frame flag.
            const double a = at(node).B / rho / q.Modulus * (q.Y0 - yc);
            SetTraction(node, axial, 0.0, -q.Sin * a, q.Cos * a + 1.0 / q.Area, false);
        });
        const int bending = AppendLoadVariant(model, 0, 3, 0, 0);
        each([&](CGridNode& node) { SetTraction(node, bending, Keep, Keep, at(node).B / rho / q.Modulus, true); });
    } else {
        const int variant = AppendLoadVariant(model, 0, 3, 0, 0);
        each([&](CGridNode& node) { Antisymmetric(kind, q, rho, node, at(node), variant); });
    }

    if (fitting.P584 != 0)
        return;
    // Fix adds to the plane conditions here instead of replacing them. Kind 0 holds y on the
    // middle row through the whole wall; kind 2 holds UZ, since solids stop the turn about y
    // through displacements.
    if (kind == 0) {
        for (int j = 0; j < cols; ++j)
            Fix(endGrid.At(rows / 2, j), {UY});
    } else {
        each([&](CGridNode& node) { Fix(&node, {kind == 1 ? UX : UZ}); });
    }
}
