#pragma once
// The whole welded solid tee with its weld seam, all round the run and the
// branch: run axis Z, branch axis Y, the branch leaving at +Y. Grids round
// the branch have 8n + 1 rows (row 8n holding the nodes of row 0, row 0 on
// +Z, row 2n on +X), grids round the run N + 1 rows (row 0 on the top line,
// rows growing towards +X); column 0 is always the wetted surface.
#include <cstdint>
#include <vector>

#include "BuilderFrame.h"
#include "NodeGrid.h"
#include "SolidMeshBuilder.h"
#include "Vector3D.h"

class CBaseFE;
class CGridModel;
class CMaterialIso;
class TOrvTroinik;
struct STAC_LOAD3;

// A float per row; an index outside throws "Нарушение дипазона".
class TWeldedTeeRowValues {
public:
    void Resize(int size) { values.assign(static_cast<std::size_t>(size), 0.0f); }
    float& operator[](int i);

private:
    std::vector<float> values;
};

// Developed coordinates on a run cylinder: z, and s the arc from the top
// line, positive towards +X.
struct TDevelopedPoint {
    float z = 0.0f, s = 0.0f;
};

struct TWeldedTeeFullBuilder {
    TWeldedTeeFullBuilder(TOrvTroinik& tee, const STAC_LOAD3* load);
    TWeldedTeeFullBuilder(const TWeldedTeeFullBuilder&) = delete;
    TWeldedTeeFullBuilder& operator=(const TWeldedTeeFullBuilder&) = delete;

    TOrvTroinik& tee;
    const STAC_LOAD3* load;
    TBuilderFrame frame;
    CSolidMeshBuilder mesher;
    CElementType* wedgeType = nullptr;

    int subKind = 0, kind = 0, n = 12, A = 1, B = 1, a = 2, b = 2, m = 2, N = 0, G = 0, K = 0;
    int weldMaterial = 3;
    float R = 0, T = 0, Ri = 0, r = 0, t = 0, ri = 0, Lr = 0, H = 0, q = 1.1f, c = 0.1f, runLeg = 0;
    float hIn = 0, hOut = 0, Lb = 0, psi = 0, pressure = 1.0f, innerTemperature = 0;
    float dphi = 0;

    CNodeGrid branchEndSection, weldTopSection, branchZoneEnd, weldBaseSurface, crotchSection, toeSection;
    CNodeGrid runPatchOuter, prevSection, curSection, midSection;
    CNodeGrid zoneRingPositive, zoneRingNegative, runEndPositive, runEndNegative;
    TWeldedTeeRowValues firstSizeInner, firstSizeOuter, ratioInner, ratioOuter;

    int Rows() const { return 8 * n + 1; }
    bool Heat() const { return kind == 2; }

    // Refuses what would leave the counts or the geometry undefined.
    void CheckInput() const;
    void Setup();
    void BuildBranchAndWeld();
    void BuildRunPatch();
    void BuildUndersideAndEnds();
    CGridModel* Build();

    // E(rho, phi, h): (rho sin phi, h, rho cos phi).
    static CVector3D BranchPoint(float rho, float phi, float h);
    // The point of radius rho at the run angle of developed arc s measured
    // on radius at, and axial position z.
    static CVector3D RunPoint(float rho, float s, float at, float z);
    // (z, s) of the point on radius rho, s within half a turn of the top.
    static TDevelopedPoint Develop(float rho, const CVector3D& point);
    // A column of k node steps from P0 to P1 into the row; odd rows (and
    // mid grids) take only the even columns; snapped puts the last node at
    // P1 itself. Column 0 is marked as the wetted surface.
    void Column(CNodeGrid& grid, int row, const CVector3D& P0, const CVector3D& P1, int k, bool snapped,
                bool evenOnly, bool prescribe, const CVector3D& lift = CVector3D());
    // Row last := row 0.
    static void CloseRows(CNodeGrid& grid);
    // The coordinates of a grid's node, "Индекс вне диапазона" where there
    // is none.
    static const CVector3D& At(const CNodeGrid& grid, int i, int j);
    // midSection of rows rows: every even row below last half-way between
    // prevSection and curSection on both faces of the run wall, closed.
    void MidSection(int rows, int last, bool snapped, bool prescribe);
    // A 20-node solid of the run wall on rows r .. r + 2 and columns j ..
    // j + 2: underside puts the cycle one corner later.
    CBaseFE* RunSolid(const CNodeGrid& cur, const CNodeGrid& prev, const CNodeGrid& mid, int row, int j,
                      bool underside);
    int WallMarks(int j) const;
    void OuterFilm(CBaseFE& element) const;
};

// A new model owned by the caller, or null for the drawn tee (sub-kind 2)
// and for the padded tee (sub-kind 1), whose pad is not meshed. Bad input
// and range faults throw the core's text error and nothing is kept.
CGridModel* BuildWeldedSolidTeeFullModel(TOrvTroinik& tee, const STAC_LOAD3* load);

// The heat model's film records and wetted temperatures, or the stress
// model's pressure, run end supports, temperature field and end loads:
// ten unit variants without a load case, one scaled variant with it. f, g
// and h are the stress code bases of the +z run end, the -z run end and
// the branch end.
void ApplyFullModelTeeLoads(TOrvTroinik& tee, CGridModel& model, float R, float T, float r, float t,
                            const CNodeGrid& branchEndSection, const CNodeGrid& runEndPositive,
                            const CNodeGrid& runEndNegative, int f, int g, int h, const STAC_LOAD3* load);
