#pragma once
// One node of an FE model: position (and a second position for shell and
// paired nodes), node type, the numbering the model gives it, and every
// nodal datum. A six-value datum appears on first use, and the node then
// enters the model's list of nodes carrying that datum.
#include <cstdint>
#include <cstdio>

#include "FloatRange.h"
#include "IndexedPtrArray.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "PolyharmonicLoad.h"
#include "RingList.h"
#include "StdObject.h"

class CBaseFE;
class CGridModel;
class CNodeType;

class CGridNode : public CStdObject {
public:
    explicit CGridNode(CGridModel* model = nullptr) : model(model) {}
    ~CGridNode() override;

    CGridNode* CreateNew() const override { return new CGridNode(nullptr); }
    // Numbers, type number, meshCode and positions; no records, no lists.
    CGridNode* Clone() const override;
    // True at the first incident element that is shown.
    bool IsShownIn(const TOpenGLView* view) const override;
    bool IsShown(const TOpenGLView* view = nullptr) const { return IsShownIn(view); }
    // Copies what Clone copies.
    void Assign(const CGridNode& other);

    void SetCoords(float x, float y, float z) { coords = CVector3D(x, y, z); }
    void SetAltCoords(float x, float y, float z);
    void AverageCoords();

    void SetNodeType(CNodeType* type);
    CNodeType* GetNodeType() const { return nodeType; }
    std::int32_t GetNodeTypeNumber() const;

    CNodeDofValues* GetOrAddConstraints();
    CNodeDofValues* GetOrAddForces();
    CNodeDofValues* GetOrAddStiffnesses();
    CNodeDofValues* GetOrAddMasses();
    CNodeDofValues* GetOrAddDampers();
    CNodeDofValues* GetOrAddSupports();
    CNodePolyharmonicLoad* GetOrAddPolyharmonicLoad();
    void RemoveConstraints();
    void RemoveForces();
    void RemoveStiffnesses();
    void RemoveMasses();
    void RemoveDampers();
    void RemoveSupports();
    void RemovePolyharmonicLoad();

    CNodeTemperature* FindTemperature(int variant) const;
    CNodePressure* FindPressure(int variant) const;
    CNodeInitialStress* FindStressLoad(int variant) const;
    CNodeTemperature* GetOrAddTemperature(int variant);
    CNodePressure* GetOrAddPressure(int variant);
    CNodeInitialStress* GetOrAddStressLoad(int variant);
    void RemoveStressLoad(int variant, std::int32_t codeIndex);
    void RemoveLoadVariant(int n);

    void WriteToStream(std::FILE* stream, int version) const;
    // False on any failure; the node keeps what was read so far.
    bool ReadFromStream(std::FILE* stream, int version);
    void WriteLoadLines(std::FILE* stream) const;

    bool IsInRange(const CFloatRange* x, const CFloatRange* y, const CFloatRange* z) const;
    bool HasShellElement() const;
    CVector3D GetResultPosition(int kind) const;

    // An element stands once in its node's list however often it links.
    void AddIncidentElement(CBaseFE* element);
    void RemoveIncidentElement(const CBaseFE* element) { incidentElements.Remove(element); }

    CGridModel* model;
    CNodeType* nodeType = nullptr;
    CNodeDofValues* constraints = nullptr;
    CNodeDofValues* stiffnesses = nullptr;
    CNodeDofValues* masses = nullptr;
    CNodeDofValues* dampers = nullptr;
    CNodeDofValues* supports = nullptr;
    CNodeDofValues* forces = nullptr;
    CNodePolyharmonicLoad* polyharmonicLoad = nullptr;
    CIndexedPtrArray<CNodeLoadSet> loadSets; // slot v-1: variant v
    std::int32_t serial = 0;
    std::int32_t nodeTypeNumber = 0;
    std::int32_t meshCode = 0;
    bool hasSecondPosition = false;
    CVector3D coords;
    CVector3D secondPosition;
    std::int32_t dofCount = 0;
    std::int32_t firstDof = 0;
    CRingList<CBaseFE> incidentElements;
    CRingList<CGridNode> neighbours;

private:
    // Which record and which model list a six-value datum uses.
    enum class Datum { Constraints, Forces, Stiffnesses, Masses, Dampers, Supports };
    CNodeDofValues*& Record(Datum datum);
    CRingList<CGridNode>* ModelList(Datum datum) const;
    CNodeDofValues* GetOrAdd(Datum datum);
    void Remove(Datum datum);
    CNodeLoadSet* FindLoadSet(int variant) const { return loadSets.GetAt(variant - 1); }
    CNodeLoadSet* GetOrAddLoadSet(int variant);
    bool ReadTaggedRecords(std::FILE* stream, int version);
};
