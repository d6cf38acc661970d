#pragma once
// The tee's solid quarter model with weld seams, between the symmetry
// planes x = 0 and z = 0: the branch end, the weld seam from the tee's seam
// records, the branch zones, the run patch's outline and the pad's grids.
// Rows k = 0 .. 2N go round the branch (row 0 in x = 0, row 2N in z = 0),
// columns 0 .. K through the wall from the bore out.
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "GridModel.h"
#include "NodeGrid.h"
#include "SolidMeshBuilder.h"
#include "Vector3D.h"

class CElementType;
class CGridNode;
class CMaterialIso;
class CNodeType;
class TOrvTroinik;
struct STAC_LOAD3;

extern const char* const WeldTeeRangeError;

// Positions through the wall, row by row: coordinates only, never nodes of
// the model. Reading a place that was not set is a range fault.
class TWeldPointGrid {
public:
    void SetSize(int rows, int cols);
    void Set(int row, int col, const CVector3D& point);
    const CVector3D& At(int row, int col) const;
    int GetRows() const { return rows; }
    int GetCols() const { return cols; }

private:
    std::size_t Index(int row, int col) const;
    int rows = 0, cols = 0;
    std::vector<CVector3D> points;
    std::vector<char> taken;
};

class TTeeWeldBuilder {
public:
    // Refuses, before the tee or anything else is touched, what the mesh
    // cannot be built from; then the model, its materials and types.
    TTeeWeldBuilder(TOrvTroinik& tee, int VariantIndex, const STAC_LOAD3* LoadRecord);
    TTeeWeldBuilder(const TTeeWeldBuilder&) = delete;
    TTeeWeldBuilder& operator=(const TTeeWeldBuilder&) = delete;
    ~TTeeWeldBuilder();

    // The branch end's nodes and the intersection's positions.
    void BuildBranchEnd();
    // Both toe lines of every row and the weld's layers between them.
    void BuildWeld();
    // The graded zone from the branch toe to Hm and the even one to the end.
    void BuildBranchZones();
    // The edge of the run patch round the branch.
    void BuildOutline();
    // A padded tee's pad lines at the intersection and at the pad's edge.
    void BuildPadGrids();
    // The run wall under the pad and the pad, graded from the weld toe out
    // to the pad's edge.
    void BuildPadZone();
    // The run wall from the weld (or the pad's edge) out to the outline.
    void BuildNearZone();
    // From the outline's axial edge round to the bottom line of the run.
    void BuildLowerZone();
    // From the half ring at Hz to the ring at the run end.
    void BuildEndZone();
    // Thermal records, end loads, symmetry, pressure, numbering; the model
    // handed over.
    std::unique_ptr<CGridModel> Finish();

    // The solids of one layer between the Prev, Mid and Next grids.
    enum class TFamily { UnderPad, Pad, Near, Lower, End };
    // Row blocks from firstRow while their last row stays within lastRow;
    // the end zone's layer (1 .. layers) sets its flags and materials.
    void AddLayerSolids(TFamily family, const CNodeGrid& Prev, const CNodeGrid& Mid, const CNodeGrid& Next,
                        int firstRow, int lastRow, int layer = 0, int layers = 0);

    CGridModel& Model() { return *model; }
    std::unique_ptr<CGridModel> TakeModel() { return std::move(model); }

    int N() const { return n; }
    int K() const { return K_; }
    int Kc() const { return Kc_; }
    int Kp() const { return Kp_; }
    int RowStep(int row) const { return quadratic && row % 2 != 0 ? 2 : 1; }
    float He() const { return He_; }
    float Hm() const { return Hm_; }
    float Hz() const { return Hz_; }
    float Theta() const { return Theta_; }
    bool ThinWalls() const { return thinWalls; }
    float InnerTemperature() const { return innerTemperature; }
    float LoadCasePressure() const { return loadCasePressure; }
    int VariantIndex() const { return variantIndex; }
    // The branch zones' figures: the near zone's length, its first sizes
    // and layer count, the sizes it ended with, the far zone's count.
    float Lz() const { return Lz_; }
    float FirstSizeOuter() const { return firstOuter; }
    float FirstSizeInner() const { return firstInner; }
    int Nnear() const { return nNear; }
    float NearLastInner() const { return nearLastInner; }
    int Nfar() const { return nFar; }
    // The run zones' layer counts and the run end's half length.
    int PadLayers() const { return padLayers; }
    int NearLayers() const { return nearLayers; }
    int LowerLayers() const { return lowerLayers; }
    int EndLayers() const { return endLayers; }
    float Zr() const { return Zr_; }
    int MidColumn() const { return (K_ + Kc_) / 2; }
    float SizeInner = 0.0f, SizeOuter = 0.0f;

    CMaterialIso *RunMaterial = nullptr, *BranchMaterial = nullptr, *PadMaterial = nullptr;
    CMaterialIso *CladMaterial = nullptr, *WeldMaterial = nullptr;
    CMaterialIso *RunStiffMaterial = nullptr, *CladStiffMaterial = nullptr;
    CNodeType* SolidNodeType = nullptr;
    CElementType* SolidType = nullptr;
    CElementType* WedgeType = nullptr;

    CNodeGrid BranchEndGrid, BranchToeGrid, BranchFillStartGrid, RunToeGrid, RunZoneStartGrid;
    CNodeGrid BranchZoneEndGrid, OutlineGrid;
    CNodeGrid PadStartGrid, PadEdgeGrid, PrevPadLayer, NextPadLayer, MidPadLayer;
    CNodeGrid PrevLayer, MidLayer, NextLayer, OutlineAxialSide, BottomLineGrid, PatchRing, RunEndGrid;
    std::vector<float> StepInner, StepOuter, RatioInner, RatioOuter;
    TWeldPointGrid IntersectionTemplate;
    CMeshList<CGridNode> LongitudinalPlaneNodes, TransversePlaneNodes;
    CSolidMeshBuilder Mesher;

private:
    // Through the wall from P0 to P1 in K columns, the cladding's Kc of
    // them up to Pc; Planes puts every node of the line into the plane
    // lists, thermal variant or not.
    enum class TEnds { Wall, Planes };
    // Hz and Theta of the run patch by the walls and the sub-kind.
    void PatchSize();
    CVector3D WallPoint(const CVector3D& P0, const CVector3D& Pc, const CVector3D& P1, int j) const;
    void WallLine(std::initializer_list<CNodeGrid*> grids, int row, const CVector3D& P0, const CVector3D& Pc,
                  const CVector3D& P1);
    // A pad line from its bottom node (column 0, given) to Q in Kp columns.
    void PadLine(CNodeGrid& grid, int row, const CVector3D& from, const CVector3D& Q);
    CGridNode* NewNode(const CVector3D& at);
    void Boundary(CGridNode* node, int row, int column, TEnds ends);
    // Where the run zones' lines put their nodes: the bottom line into the
    // plane x = 0, the lower band's row N into z = 0, the end zone's first
    // and last rows into x = 0.
    enum class TRunRows { Patch, Bottom, Lower, End };
    // Through the run wall from P0 to P1, every `step` column (0: the row's
    // own step).
    void RunLine(CNodeGrid& grid, int row, const CVector3D& P0, const CVector3D& P1, int step, TRunRows rows,
                 int lastRow);
    static void CopyRow(CNodeGrid& to, int toRow, const CNodeGrid& from, int fromRow);
    // A pad line of one layer from A on the run to B on the pad's surface;
    // column 0 is `bonded` when the pad is tied to the run, else a node of
    // its own at A.
    void PadLayerLine(CNodeGrid& grid, int row, const CVector3D& A, const CVector3D& B, int step, CGridNode* bonded);
    // A per-row array's entry, checked like a grid's.
    static float& Cell(std::vector<float>& values, int row);
    CVector3D BranchPoint(float rho, float phi, float h) const;
    // The run point a developed point reaches after moving by `by` away from
    // the top of the run at z = 0.
    static CVector3D MoveOnRun(float R, const CVector3D& from, float by, float rho);
    static CVector3D RunPoint(float rho, float theta, float z);

    TOrvTroinik& tee;
    std::unique_ptr<CGridModel> model;
    int variantIndex = -1;
    const STAC_LOAD3* loadRecord = nullptr;
    bool heat = false, quadratic = true, cladding = false, thinWalls = false;
    int subKind = 0, n = 0, K_ = 0, Kw = 0, Kc_ = 0, Kp_ = 0;
    float Rr = 0, tr = 0, Rri = 0, Rb = 0, tb = 0, Rbi = 0, psi = 0, dphi = 0;
    float He_ = 0, Hm_ = 0, Hz_ = 0, Theta_ = 0;
    float innerTemperature = 0.0f, loadCasePressure = 1.0f;
    float Lz_ = 0, firstOuter = 0, firstInner = 0, nearLastInner = 0;
    int nNear = 0, nFar = 0;
    int padLayers = 0, nearLayers = 0, lowerLayers = 0, endLayers = 0;
    float Zr_ = 0;
    CVector3D ex, ey, ez;
};

// The complete quarter model, numbered; the caller owns it.
// Throws the core's exception on a refused tee (nothing made) and on a
// range fault (the partly built model is freed).
CGridModel* BuildTeeSolidWeldModel(TOrvTroinik& tee, int VariantIndex, const STAC_LOAD3* LoadRecord);
