// The loads, Winkler faces, components, constraint equations and rigid ties
// that the command language attaches to ranges of nodes and elements, and
// the temperatures of a fitting's heat-conduction step.
#include <cstdio>
#include <cstring>
#include <vector>

#include "ElementAttachList.h"
#include "FileBlocks.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "SolverFolder.h"
#include "RecordIO.h"
#include "SolverWorkFiles.h"
#include "TextError.h"

namespace {
// The objects of a loading range: first 0 the selected ones, else the
// numbers first..last (last 0: first alone); a number past the table throws
// when it is reached.
template <class T, class Act>
void ForRange(const CIndexedPtrArray<T>& table, int first, int last, Act act)
{
    if (first == 0) {
        for (T* object : table)
            if (object != nullptr && object->IsVisible())
                act(*object);
        return;
    }
    const int top = last == 0 ? first : last;
    for (int n = first; n <= top; ++n) {
        if (n < 1 || n > table.GetCount())
            ThrowText("Нарушение дипазона");
        if (T* object = table.GetAt(n - 1))
            act(*object);
    }
}

constexpr float kTermTolerance = 1e-5f;
constexpr int kThermalRecordSize = 28;
} // namespace

void CGridModel::AddWinklerFaces(int key, const float coefficients[3], int first, int last)
{
    ForRange(elements, first, last, [&](CBaseFE& element) {
        if (element.winklerList == nullptr)
            element.winklerList = new CElementAttachList(&element);
        CWinklerFace* face = element.winklerList->GetOrAddWinklerFace(key);
        for (int i = 0; i < 3; ++i)
            face->values[i] = coefficients[i];
    });
}

void CGridModel::DeleteWinklerFaces(int key, int first, int last)
{
    ForRange(elements, first, last, [&](CBaseFE& element) {
        if (element.winklerList == nullptr)
            return;
        element.winklerList->RemoveWinklerFace(key);
        if (element.winklerList->GetCount() == 0) {
            delete element.winklerList;
            element.winklerList = nullptr;
        }
    });
}

void CGridModel::SetElementPressures(int variant, int face, float value, int first, int last)
{
    CGridLoadVariant* record = GetLoadVariant(variant);
    if (record == nullptr)
        return;
    record->loadKinds[0] = 2;
    ForRange(elements, first, last,
             [&](CBaseFE& element) { element.GetOrAddFacePressure(variant, face)->value = value; });
}

void CGridModel::DeleteElementPressures(int variant, int face, int first, int last)
{
    if (GetLoadVariant(variant) == nullptr)
        return;
    ForRange(elements, first, last, [&](CBaseFE& element) { element.RemoveFacePressure(variant, face); });
}

void CGridModel::SetNodeTemperatures(int variant, double value, int first, int last)
{
    CGridLoadVariant* record = GetLoadVariant(variant);
    if (record == nullptr)
        return;
    record->loadKinds[3] = 3;
    ForRange(nodes, first, last, [&](CGridNode& node) { node.GetOrAddTemperature(variant)->value = value; });
}

void CGridModel::DeleteNodeStresses(int variant, int key, int first, int last)
{
    if (GetLoadVariant(variant) == nullptr)
        return;
    ForRange(nodes, first, last, [&](CGridNode& node) { node.RemoveStressLoad(variant, key); });
}

CGridComponent* CGridModel::CreateComponent(int kind)
{
    if (kind != CGridComponent::kNodes && kind != CGridComponent::kElements)
        return nullptr;
    auto* component = new CGridComponent(this);
    component->kind = kind;
    if (kind == CGridComponent::kNodes) {
        for (CGridNode* node : nodes)
            if (node != nullptr && node->IsVisible())
                component->members.Append(node);
    } else {
        for (CBaseFE* element : elements)
            if (element != nullptr && element->IsVisible())
                component->members.Append(element);
    }
    return component;
}

CConstraintEq* CGridModel::AddConstraintEquation(float constant)
{
    auto* equation = new CConstraintEq(this);
    equation->number = constraintEquations.GetCount() + 1;
    equation->constant = constant;
    constraintEquations.Append(equation);
    return equation;
}

void CGridModel::DeleteConstraintEquations()
{
    constraintEquations.DeleteItems();
}

bool CGridModel::AddRigidLink(int master, int slave)
{
    auto node = [this](int number) {
        if (number < 1 || number > nodes.GetCount())
            ThrowText("Нарушение дипазона");
        return nodes.GetAt(number - 1);
    };
    CGridNode* m = node(master);
    if (m == nullptr)
        return false;
    CGridNode* s = node(slave);
    if (s == nullptr)
        return false;
    const float dx = s->coords.x - m->coords.x;
    const float dy = s->coords.y - m->coords.y;
    const float dz = s->coords.z - m->coords.z;
    struct Term {
        int dof;
        float coefficient;
    };
    // The master's lever-arm terms of each slave DOF.
    const std::vector<std::vector<Term>> arms = {
        {{5, -dz}, {6, dy}}, {{4, dz}, {6, -dx}}, {{4, -dy}, {5, dx}}, {}, {}, {}};
    for (int dof = 1; dof <= 6; ++dof) {
        CConstraintEq* equation = AddConstraintEquation(0.0f);
        equation->AddTerm(s, dof, 1.0f, kTermTolerance);
        equation->AddTerm(m, dof, -1.0f, kTermTolerance);
        for (const Term& term : arms[static_cast<std::size_t>(dof - 1)])
            equation->AddTerm(m, term.dof, term.coefficient, kTermTolerance);
    }
    return true;
}

bool CGridModel::ReadThermalDisplacements(float reference)
{
    if (document == nullptr)
        return false;
    std::FILE* file = OpenThermalDisplacements(document->PathStem);
    if (file == nullptr)
        return false;
    int present = 0;
    for (const CGridNode* node : nodes)
        present += node != nullptr ? 1 : 0;
    // The size is checked first, so that a short file changes no node.
    bool good = CountFitsInFile(file, present, kThermalRecordSize);
    std::vector<float> temperatures;
    if (good) {
        try {
            temperatures.reserve(static_cast<std::size_t>(present));
            unsigned char record[kThermalRecordSize];
            for (int i = 0; i < present; ++i) {
                ReadFileBlock(file, record, sizeof record);
                float t = 0.0f;
                std::memcpy(&t, record + 4, 4);
                temperatures.push_back(t);
            }
        } catch (const CTextError&) {
            good = false;
        }
    }
    std::fclose(file);
    if (!good)
        return false;
    std::size_t k = 0;
    for (CGridNode* node : nodes)
        if (node != nullptr)
            node->GetOrAddTemperature(2)->value = temperatures[k++] - reference;
    return true;
}
