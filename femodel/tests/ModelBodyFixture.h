/*
 * Fills a CGridModel with fixed numbers, slots and values that the body tests compare against. The
 * tables of materials, sections and types are filled before the nodes and elements that point into
 * them, and linking comes last, once the references are in place. Changing a number or an order
 * here changes what those tests expect.
 */
#pragma once
// A small model that holds every record kind of the model body: materials
// with an empty slot, sections in the section table, node and element
// types, a hexahedron, a beam and a shell, node records and load sets,
// a constraint equation, a matrix superelement, a polyharmonic load, load
// variants, external nodes, a component and the output mode.
#include <cstring>

#include "BeamFE.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "IPFE.h"
#include "SPFE.h"

inline char* CopyName(const char* text)
{
    // One extra byte holds the terminator. The caller receives an array from new[] and passes it
    // on to the record that keeps it.
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

inline void BuildModelWithEveryRecord(CGridModel& model)
{
    auto* steel = new CMaterialIso;
    steel->properties[CMaterialIso::E] = 2.0e11f;
    steel->properties[CMaterialIso::NU] = 0.3f;
    model.AddMaterial(steel);
    // Growing the table first sends the next two materials to slots 3 and 4.
    model.materials.SetCount(2); // slot 2 stays empty
    auto* ortho = new CMaterialOrtho;
    ortho->properties[CMaterialOrtho::E1] = 1.0e10f;
    model.AddMaterial(ortho);
    auto* pipe = new CMaterialIso;
    pipe->properties[CMaterialIso::E] = 1.9e11f;
    model.AddMaterial(pipe);
    // AddMaterial made each newcomer current, so the first one is set back by hand.
    model.currentMaterial = steel;

    auto* shell = new CGridSection(CGridSection::kShell);
    shell->data[CGridSection::THICK] = 0.012f;
    model.AddSection(shell);
    // Two empty slots push the tube to number 4, the number of the pipe material; the shell shares
    // number 1 with the steel. A document body stores a section with the isotropic material of the
    // same number.
    model.sections.SetCount(3);
    auto* tube = new CGridSection(CGridSection::kTube);
    tube->data[CGridSection::R] = 0.1f;
    tube->data[CGridSection::S] = 0.008f;
    model.AddSection(tube);
    model.currentSection = shell;

    model.AddNodeType(new CNodeType(nullptr));
    auto* hexType = new CElementType(8440, nullptr);
    auto* beamType = new CElementType(2220, nullptr);
    auto* shellType = new CElementType(4440, nullptr);
    for (CElementType* type : {hexType, beamType, shellType}) {
        type->UpdatePointCount();
        model.AddElementType(type);
    }
    model.currentElementType = hexType;

    const float corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                 {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int n = 1; n <= 12; ++n) {
        CGridNode* node = model.GetOrCreateNode(n);
        // Nodes 9 to 12 reuse the first four corners, raised by 2: node 9 lies at (0, 0, 2) and
        // node 10 at (1, 0, 2).
        const float* p = n <= 8 ? corners[n - 1] : corners[(n - 9) % 8];
        node->SetCoords(p[0], p[1], p[2] + (n > 8 ? 2.0f : 0.0f));
        node->SetNodeType(model.GetNodeType(1));
        // Identifiers run from 101 to 112, so they cannot be confused with positions.
        node->SetNumber(100 + n);
    }
    model.nodes.SetCount(13); // slot 13 stays empty

    CGridNode* first = model.GetNode(1);
    first->GetOrAddConstraints()->values[0] = 0.0f;
    first->GetOrAddForces()->values[2] = -1000.0f;
    auto* loads = new CNodeLoadSet(first, 1);
    loads->pressure = new CNodePressure(first);
    loads->pressure->value = 2.5;
    loads->pressure->word = 3;
    // The set built with 1 goes to zero-based slot 0, just as the element's set built with 2 goes
    // to slot 1.
    first->loadSets.SetAt(0, loads);

    auto* hex = new CIPFE_8_6;
    for (int i = 0; i < 8; ++i)
        hex->nodeNumbers[static_cast<std::size_t>(i)] = i + 1;
    hex->SetElementType(hexType);
    hex->SetMaterial(steel);
    model.AddElement(hex);
    auto* set = new CElementLoadSet(hex, 2);
    set->temperature = new float[2]{20.0f, 80.0f};
    hex->loadSets.SetAt(1, set);

    auto* beam = new CBeamFE;
    beam->nodeNumbers[0] = 9;
    beam->nodeNumbers[1] = 10;
    beam->SetElementType(beamType);
    beam->SetMaterial(pipe);
    model.AddElement(beam);

    // The plate takes nodes 9 to 12 and so shares 9 and 10 with the beam.
    auto* plate = new CSPFE_4_4;
    for (int i = 0; i < 4; ++i)
        plate->nodeNumbers[static_cast<std::size_t>(i)] = 9 + i;
    plate->SetElementType(shellType);
    plate->SetMaterial(steel);
    model.AddElement(plate);

    auto* equation = new CConstraintEq(&model);
    equation->number = 1;
    equation->constant = 0.5f;
    equation->AddTerm(model.GetNode(1), 1, 1.0f, 1e-5f);
    equation->AddTerm(model.GetNode(2), 1, -1.0f, 1e-5f);
    model.constraintEquations.Append(equation);

    // Only the first name is set; the second must come back as null.
    auto* ref = new CSuperElementRef;
    ref->SetFirstName("K");
    ref->AddNode(3);
    ref->AddNode(7);
    ref->dofCount = 2;
    ref->internalNodeCount = 1;
    ref->firstScale = 0.5;
    ref->firstMatrix.InitFullSymmetric(2);
    ref->firstMatrix.At(0, 0) = 4.0;
    // One triangle is enough for a symmetric matrix: the round trip reads this 1.0 at (1, 0).
    ref->firstMatrix.At(0, 1) = 1.0;
    ref->firstMatrix.At(1, 1) = 3.0;
    ref->secondMatrix.InitFullSymmetric(2);
    ref->secondMatrix.At(1, 1) = 7.0;
    model.superElementRefs.Append(ref);

    auto* harmonics = new CPolyharmonicLoad;
    harmonics->name = CopyName("H1");
    harmonics->AddHarmonic(1.0f, 2.0f, 3.0f);
    harmonics->AddHarmonic(4.0f, 5.0f, 6.0f);
    model.polyharmonicLoads.Append(harmonics);

    // The first variant keeps its defaults, so the gravity variant is number 2.
    model.loadVariants.Append(new CGridLoadVariant);
    auto* gravity = new CGridLoadVariant;
    gravity->weightKind = 2;
    gravity->loadKinds[0] = 2;
    gravity->acceleration = CVector3D(0.0f, 0.0f, -9.81f);
    model.loadVariants.Append(gravity);

    for (const int n : {3, 7}) {
        auto* external = new CExternalNode;
        external->nodeNumber = n;
        external->words[0] = n * 10;
        model.externalNodes.Append(external);
    }

    auto* component = new CGridComponent(&model);
    component->kind = CGridComponent::kNodes;
    component->SetName("TOP");
    // A negative number closes a range begun by the one before it: 9 to 11, three members after
    // linking.
    component->numbers = {9, -11};
    model.components.Append(component);

    model.outputMode.KDSP = 1;
    model.outputMode.nodeList = {1, 2};
    // A built model is linked before it is stored.
    model.LinkAndNumber();
}
