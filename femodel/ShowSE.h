#pragma once
// The result show of one superelement model: one CShowFE per entry of the
// model's element array (same index, null where the model has none), the
// nodal results by node serial, and the face and outline lists the view
// draws.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "FaceKey.h"
#include "ShowFE.h"
#include "StdObject.h"
#include "Vector3D.h"

class CGridModel;
class CShow;

class CShowSE : public CStdObject {
public:
    using TNodalRecord = std::array<float, 6>;

    CShowSE(CGridModel* model = nullptr, CShow* owner = nullptr);
    ~CShowSE() override;

    CShowSE* CreateNew() const override { return new CShowSE; }
    CShowSE* Clone() const override;
    bool IsVisible() const override { return shown != 0; }
    void SetVisible(bool value) override { shown = value ? 1 : 0; }

    void SetModel(CGridModel* value);
    CGridModel* GetModel() const { return model; }
    CShow* GetOwner() const { return owner; }
    void Clear();
    void Assign(const CShowSE& other);
    int GetElementCount() const { return static_cast<int>(elements.size()); }
    // Null for an empty slot or an index outside the array.
    CShowFE* GetElement(int index) const;

    // --- shown states (Show.cpp) ---
    void SetShownByNumber(bool state, int first, int last);
    void SetShownFromBits(const std::vector<bool>& bits);
    // box: x from, x to, y from, y to, z from, z to.
    void SetShownInBox(bool state, const float box[6]);
    void SetShownByMaterial(bool state, int first, int last);
    void InvertShown();
    void SyncShownFromElements();
    void BindElements();
    void SetShownByFlags(std::int32_t value, bool state);
    void SetShownByNodes(bool state, int first, int last);
    void SetElementFlagsInBox(bool state, const float box[6]);
    void SetNodeFlagsInBox(bool state, const float box[6]);
    CShowFE* FindByNumber(std::int32_t number) const;
    void SetAllElementsMode(std::int32_t value);
    void NotifyChanged();
    // The serial of node number n (1-based); "Нарушение дипазона" outside
    // the node array or for an empty slot.
    int NodeIndex(int nodeNumber) const;
    // Rebuilds the face and outline lists from the shown elements.
    void UpdateAll();
    float MaxElementSize() const;
    const std::vector<CFaceKey*>& GetFaces() const { return faces; }
    const std::vector<CFaceKey*>& GetOutline() const { return outline; }

    // --- result files and deformed shape (ShowResults.cpp, ShowDeform.cpp) ---
    // Block a + b; a short file throws "Ошибка при чтении файла!".
    bool ReadNodalBlock(std::FILE* stream, int a, int b);
    bool ReadNodalBlock2(std::FILE* stream, int a, int b);
    bool ReadNodalBlock2At(std::FILE* stream, int a) { return ReadNodalBlock2(stream, a, 0); }
    // "%s_therm_displ.001" of the model's document, block 0.
    bool ReadThermalDisplacements();
    // False on a short block, the values read so far kept.
    bool AddElementResults(std::FILE* stream, int a, int b, float factor);
    bool ReadElementResults(std::FILE* stream, int a, int b);
    bool ReadElementResults2(std::FILE*, int) { return true; }
    void ScaleNodalValues(float f1, float f2, float f3, float f4, float f5, float f6);
    void LoadNodeTemperatures(int variant);
    // Byte sizes of one nodal and one element block.
    std::int64_t NodalBlockSize() const;
    std::int64_t ElementBlockSize() const;
    void ClearNodeValues();
    void ComputeDisplacementValues(int kind);
    void ComputeNodeValuesFromNodal(int variant);
    void ResetDeformedShape();
    void ComputeDeformedShape();
    float ComputeLoadScale(int variant) const;

    // --- element result evaluation (ShowEvaluation.cpp) ---
    void ClearPointValues();
    void ResetEnvelope();
    void ComputePointResults(int kind, std::int32_t mask);
    void ComputePointScalarsWith(float x, std::int32_t mask);
    void ComputeLayerScalars(int kind, float& min, float& max);
    void PointValueRange(float& min, float& max) const;
    void TransformToLocalAxes(bool engineering);
    void TransformToPointAxes(bool engineering);
    void TransformToElementAxesAll(bool engineering);
    void TransformToThirdAxes(bool engineering);
    void ExtrapolateShellSurfaces();
    void MapPointsToNodes(int mode);
    void ComputeNodeScalars(int kind);
    void AverageNodeValues(int type);
    void CombineResults(const CShowSE& other, float a, float b, float c, float e, bool average, bool keepShear);
    void ScaleSurfaceValues(float x);
    void AverageShellPairs();
    void DropTransverseShears();
    void ScalePointCoordinates(float a, float b, float c);

    CGridModel* model = nullptr; // not owned
    CShow* owner = nullptr;
    std::uint8_t shown = 1;
    std::vector<CShowFE*> elements; // owned
    CVector3D origin;
    CVector3D scale{1.0f, 1.0f, 1.0f};
    int nodeCount = 0;
    std::vector<TNodalRecord> nodalValues;
    std::vector<TNodalRecord> nodalValues2;
    std::vector<std::int32_t> nodeCodes;

private:
    bool ReadNodalInto(std::FILE* stream, std::int64_t block, std::vector<TNodalRecord>& values);
    void ClearLists();

    std::vector<std::unique_ptr<CFaceKey>> faceStore; // owns the records of both lists
    std::vector<CFaceKey*> faces;
    std::vector<CFaceKey*> outline;
};
