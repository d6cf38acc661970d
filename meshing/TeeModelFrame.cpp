// The tee builders' frame and the check of the tee's values.
#include "TeeModelFrame.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "BaseFE.h"
#include "Colors.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "NodeType.h"
#include "NumberFields.h"
#include "NumberGroup.h"
#include "OrvTroinik.h"
#include "TextError.h"

// Appends the materials, sections, types, shells and links of a tee model, and supplies the mesh
// counts and input checks its builders need. Each Add function creates an object, hands it to the
// model and returns a plain pointer that the model owns, so callers must not delete it. The
// material and type bundles are made first, because AddTeeShell takes their pointers; nodes must
// be in the model before shells or links, which refer to them by position. The numeric helpers
// fall back to one term or equal steps where a logarithm or ratio has no usable value.
CMaterialIso* AddTeeMaterial(CGridModel& model, const CMaterialIso& source, bool stiffened, float factor,
                             bool linearDiagram)
{
    auto material = std::make_unique<CMaterialIso>();
    CMaterialIso* kept = material.get();
    model.AddMaterial(material.release());
    kept->Assign(source);
    if (stiffened) {
        // A factor of zero or less counts as not given and becomes 10. Only the copy's modulus
        // changes; the tee's own material stays as it was.
        kept->properties[CMaterialIso::E] *= factor > 0.0f ? factor : 10.0f;
        kept->colour = static_cast<std::int32_t>(DarkenColor(static_cast<std::uint32_t>(kept->colour), 50));
        if (linearDiagram)
            kept->diagramKind = kDiagramLinear;
    }
    return kept;
}

CGridSection* AddTeeShellSection(CGridModel& model, float thickness)
{
    auto section = std::make_unique<CGridSection>(CGridSection::kShell);
    section->data[CGridSection::THICK] = thickness;
    CGridSection* kept = section.get();
    model.AddSection(section.release());
    return kept;
}

CNodeType* AddTeeNodeType(CGridModel& model, int dofs)
{
    auto nodeType = std::make_unique<CNodeType>(&model);
    nodeType->digits[0] = dofs;
    // Six DOFs give the digits 6, 2, 0, 0, 0 and one DOF gives 1, 0, 0, 0, 0.
    nodeType->digits[1] = dofs == 1 ? 0 : 2;
    for (int d = 2; d < 5; ++d)
        nodeType->digits[d] = 0;
    CNodeType* kept = nodeType.get();
    model.AddNodeType(nodeType.release());
    return kept;
}

void AddTeeShell(CGridModel& model, CBaseFE* shell, CGridNode* const* nodes, int count, CMaterialIso* material,
                 CGridSection* section, int marks, CElementType* type)
{
    // Takes ownership at once, so the shell is freed if a missing node raises the error below.
    std::unique_ptr<CBaseFE> element(shell);
    for (int m = 0; m < count; ++m) {
        if (nodes[m] == nullptr)
            ThrowText("Нарушение дипазона");
        element->nodeNumbers[static_cast<std::size_t>(m)] = nodes[m]->GetPosition();
    }
    element->SetMaterial(material);
    element->SetSection(section);
    element->SetFlags(marks);
    model.AddElement(element.release());
    // The element belongs to the model by now; the raw pointer is used because the smart pointer
    // has been emptied.
    shell->SetElementType(type);
}

CElementType* AddTeeShellType(CGridModel& model, int code, bool sections)
{
    auto type = std::make_unique<CElementType>(code, &model);
    type->SetOptions(3, 3, 0);
    type->KEYOPT = sections ? 0 : 1;
    CElementType* kept = type.get();
    model.AddElementType(type.release());
    return kept;
}

TTeeShellMaterials AddTeeShellMaterials(CGridModel& model, const TOrvTroinik& tee, int subKind, bool sections,
                                        float t1, float t2, float tp)
{
    // Without sections nothing is appended, and each section pointer of the result stays null.
    const auto section = [&](float thickness) { return sections ? AddTeeShellSection(model, thickness) : nullptr; };
    TTeeShellMaterials m;
    m.run = AddTeeMaterial(model, tee.WallMaterial, false, 0.0f, true);
    m.runSec = section(t1);
    if (subKind != 2) {
        m.branch = AddTeeMaterial(model, tee.BranchMaterial, false, 0.0f, true);
        m.branchSec = section(t2);
    } else {
        // A drawn tee shares one material and section between run and branch, so a change through
        // either pointer shows in both.
        m.branch = m.run, m.branchSec = m.runSec;
    }
    if (subKind == 1) {
        m.pad = AddTeeMaterial(model, tee.PadMaterial, false, 0.0f, true);
        m.padSec = section(tp);
    }
    // Stiffened ends get separate copies for run and branch even in a drawn tee, where both start
    // from the wall material. Otherwise the stiff pointers repeat the plain ones and are never
    // null.
    if (tee.StiffenedEnds == 1) {
        m.stiffRun = AddTeeMaterial(model, tee.WallMaterial, true, tee.StiffeningFactor, true);
        m.stiffRunSec = section(t1);
        m.stiffBranch = AddTeeMaterial(model, subKind == 2 ? tee.WallMaterial : tee.BranchMaterial, true,
                                       tee.StiffeningFactor, true);
        m.stiffBranchSec = section(t2);
    } else {
        m.stiffRun = m.run, m.stiffRunSec = m.runSec;
        m.stiffBranch = m.branch, m.stiffBranchSec = m.branchSec;
    }
    return m;
}

TTeeShellTypes AddTeeShellTypes(CGridModel& model, bool sections, bool equalDrawn)
{
    TTeeShellTypes types;
    types.node = AddTeeNodeType(model, 6);
    types.quad = AddTeeShellType(model, 8845, sections);
    // The triangle type stays null for other tees, so callers must not use it there.
    if (equalDrawn)
        types.tri = AddTeeShellType(model, 6635, sections);
    return types;
}

void AddTeeShellLinks(CGridModel& model, bool sections, const std::vector<CGridNode*>& masters,
                      const std::vector<CGridNode*>& slaves)
{
    if (sections)
        for (CGridNode* node : model.nodes)
            if (node != nullptr)
                node->AverageCoords();
    // Pairs go by index and stop at the shorter list. Each pair gets its own group: masters 10, 11
    // with slaves 40, 41 give the links 10-40 and 11-41.
    for (std::size_t i = 0; i < masters.size() && i < slaves.size(); ++i) {
        const int master = masters[i]->GetPosition(), slave = slaves[i]->GetPosition();
        model.AddRigidLink(master, slave);
        model.renumberingMode = 1;
        auto group = std::make_unique<CRenumberGroup>(master);
        group->AddNumber(slave);
        model.renumberGroups.Append(group.release());
    }
}

float TeeGradingRatio(int m, float& a, float s)
{
    const float q = SolveGeometricRatio(m, a, s);
    if (q > 0.0f && std::isfinite(q))
        return q;
    // Overwrites the caller's first step, so it must be read after the call: m = 4 and s = 10
    // leave a = 2.5 with the ratio 1.
    a = s / static_cast<float>(m);
    return 1.0f;
}

int TeeTermCount(float v)
{
    if (!std::isfinite(v) || v < 0.0f)
        return 1;
    // Truncates and adds one, so 3.0 and 3.2 both give 4. TeeGradedTerms relies on the added one.
    return std::max(1, static_cast<int>(v) + 1);
}

int TeeGradedTerms(float d, float e, float q)
{
    // Solves e * (q^k - 1) / (q - 1) = d for k; the division by q yields k - 1, and TeeTermCount
    // adds the one back. With e = 1, q = 2, d = 7 the logarithms give 2, hence 3 terms: 1 + 2 + 4.
    // A ratio q = 1 ends in 0 / 0 and so in one term.
    return TeeTermCount(std::log(((q - 1.0f) * d + e) / q / e) / std::log(q));
}

float DevelopedSpan(float z0, float s0, float z1, float s1)
{
    return static_cast<float>(std::sqrt(double(z1 - z0) * (z1 - z0) + double(s1 - s0) * (s1 - s0)));
}

int TeeShellDivisions(const TOrvTroinik& tee)
{
    if (tee.AutoMesh == 0)
        return tee.CircumferentialDivisions;
    const float R1 = tee.RunOuterDiameter * 0.5f, R2 = tee.BranchOuterDiameter * 0.5f;
    // A thin branch on a run less than twice its size gets the finer mesh: wall 2 on R2 = 50 is
    // 0.04, so R1 = 80 gives 16 and R1 = 100 gives 12. Both counts are even, as CheckShellTeeInput
    // demands.
    return tee.BranchWallThickness / R2 < 0.05f && R1 / R2 < 2.0f ? 16 : 12;
}

float TeeRunEndFoundation(const TOrvTroinik& tee, float halfRun)
{
    if (tee.endSupportStiffness > 0.0f)
        return tee.endSupportStiffness;
    const float E = tee.WallMaterial.properties[CMaterialIso::E];
    // The negated comparisons also refuse NaN, and a zero half run never reaches the division.
    if (!(E > 0.0f) || !(halfRun > 0.0f))
        ThrowText("Тройник: не задана жёсткость основания на конце магистрали");
    return E / halfRun;
}

void CheckShellTeeInput(const TOrvTroinik& tee, const TTeeShellExtent& extent)
{
    const auto refuse = [](const char* text) { ThrowText(text); };
    // Tests are written as a negated "greater than" so that NaN is refused too. The wall must stay
    // below the outer radius, which keeps the bore radius positive.
    if (!(tee.RunOuterDiameter > 0.0f) || !(tee.RunWallThickness > 0.0f) ||
        !(tee.RunWallThickness < 0.5f * tee.RunOuterDiameter))
        refuse("Тройник: неверные диаметр или толщина стенки магистрали");
    if (!(tee.BranchOuterDiameter > 0.0f) || !(tee.BranchWallThickness > 0.0f) ||
        !(tee.BranchWallThickness < 0.5f * tee.BranchOuterDiameter))
        refuse("Тройник: неверные диаметр или толщина стенки ответвления");
    if (tee.BranchOuterDiameter > tee.RunOuterDiameter)
        refuse("Тройник: диаметр ответвления больше диаметра магистрали");
    if (extent.n < 2 || extent.n % 2 != 0)
        refuse("Тройник: число разбиений четверти окружности должно быть четным и положительным");
    // Growth, size factor and neck divisions are checked only for a manual mesh, since the
    // automatic one uses its own values.
    if (tee.AutoMesh == 0 && (!(tee.GrowthRatio > 0.0f) || !(tee.ElementSizeFactor > 0.0f)))
        refuse("Тройник: неверные параметры сгущения сетки");
    if (tee.AutoMesh == 0 && tee.TeeType == 2 && tee.NeckDivisions < 1)
        refuse("Тройник: число разбиений горловины должно быть положительным");
    if (tee.TeeType == 1 && (!(tee.PadWidth > 0.0f) || !(tee.PadThickness > 0.0f)))
        refuse("Тройник: ширина и толщина накладки должны быть положительными");
    if (tee.TeeType == 2 && !(tee.NeckRadius > 0.0f))
        refuse("Тройник: радиус горловины должен быть положительным");
    if (!(extent.halfRun > extent.zoneLength))
        refuse("Тройник: длина магистрали не выходит за зону сгущения");
    if (!(extent.branchEnd > extent.zoneEnd))
        refuse("Тройник: длина ответвления не выходит за зону сгущения");
    if (tee.BranchOptionFlag != 0 && tee.TeeType != 2) {
        // The projecting end ring lies below the whole junction line and its
        // outer surface inside the run's bore.
        const double R1 = 0.5 * tee.RunOuterDiameter, Ri = R1 - tee.RunWallThickness;
        const double R2 = 0.5 * tee.BranchOuterDiameter, ri = R2 - tee.BranchWallThickness;
        const double hp = Ri - tee.BranchOptionLength;
        // The first root may be NaN when the bore is narrower than the branch, but the R2 < Ri
        // test refuses that case before the value is used. For R1 = 100, Ri = 90, R2 = 50, ri = 45
        // the roots are 77.9 and 86.6, so hp must lie below 77.9 and, by the last test, above
        // -74.8.
        const double lowest = std::min(std::sqrt(Ri * Ri - ri * ri), std::sqrt(R1 * R1 - R2 * R2));
        if (!(R2 < Ri))
            refuse("Тройник: выступающему ответвлению нет места внутри магистрали");
        if (!(hp < lowest))
            refuse("Тройник: выступающая часть ответвления не выходит за линию врезки");
        if (!(hp > -std::sqrt(Ri * Ri - R2 * R2)))
            refuse("Тройник: выступающая часть ответвления выходит за стенку магистрали");
    }
}
