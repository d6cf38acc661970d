#pragma once
// What the elbow builders share: the filling of a row through the wall,
// the grading of the half arc from both of its ends towards its middle, the
// grading of the tangent pipe, and the key sections of a mitre bend.
#include <functional>
#include <vector>

#include "GridNode.h"
#include "NodeGrid.h"
#include "NodeRowArray.h"
#include "Vector3D.h"

class CBaseFE;
class CGridModel;
class TOrvElbow;
class TOrvElement;
struct STAC_LOAD;
class CMaterialIso;
struct TBuilderFrame;

struct TBendWall {
    int w = 2;  // positions between element corners through the wall
    int m1 = 0; // positions of the main wall
    int m2 = 0; // positions of the inner layer
    int M = 0;  // the outer surface's position
    float h = 0.0f;
};

// The nodes of one row from the inner point to the outer one, every inc-th
// position, the inner layer h thick of a wall T.
template <class Add>
void FillThroughWall(CNodeLine& row, const TBendWall& wall, const CVector3D& Pi_, const CVector3D& Po, float T, int inc,
                     Add&& add)
{
    CVector3D step, stepInner;
    if (wall.m2 == 0) {
        step = (Po - Pi_) / static_cast<float>(wall.M);
        stepInner = step;
    } else {
        const CVector3D Ph = Pi_ + (Po - Pi_) * (wall.h / T);
        stepInner = (Ph - Pi_) / static_cast<float>(wall.m2);
        step = (Po - Ph) / static_cast<float>(wall.m1);
    }
    CVector3D point = Pi_;
    for (int j = 0; j <= wall.M; j += inc) {
        row.At(j) = add(point, j);
        point += (j < wall.m2 ? stepInner : step) * static_cast<float>(inc);
    }
}

// The half arc R a / 2 long in c layers each way from both ends, the first
// L1 long growing by Q; Ls the length after the arc's last layer, where the
// tangent pipe starts. Refuses a first layer longer than the half arc.
struct TArcGrading {
    int c = 1;
    float L1 = 0.0f;
    float Q = 1.0f;
    float Ls = 0.0f;
};
TArcGrading GradeHalfArc(float R, float a, float L1, float q);

// The tangent pipe 4 ro long from a first layer Ls growing by about Q: its
// last layer Nt (none when negative), the exact ratio qt and the last layer
// Nz of the result zone, within 2.5 sqrt(ro s) of its start.
struct TTangentGrading {
    int Nt = -1;
    float qt = 1.0f;
    int Nz = -1;
};
TTangentGrading GradeTangentPipe(float Ls, float Q, float four, float ro, float s);

// The wall of the quarter solid bends: m main layers and, when zoneLayers
// is not zero, that many inner ones h thick; every layer two positions
// thick in a quadratic model.
TBendWall QuarterBendWall(bool twenty, int m, int zoneLayers, float h);

// A key section of a mitre bend: its centre (0, y, z), the angle theta of
// its plane (through the x axis and (0, cos theta, sin theta)) and the
// stretch k of the section in the bend plane.
struct TMitreSection {
    float y = 0.0f;
    float z = 0.0f;
    float theta = 0.0f;
    float k = 1.0f;
};
// The key sections of half a mitre bend of N segments (2 to 5) of the bend
// radius R, outer radius ro and half angle a, from the mid-plane section to
// the bend end; the crotch lengths count only when both are given. Lm and
// Le, the middle and the end segment's lengths, when asked.
std::vector<TMitreSection> MitreKeySections(int N, float R, float ro, float a, float crotchMiddle, float crotchEnd,
                                            float* Lm = nullptr, float* Le = nullptr);

// What a layer of wall solids on the rows of A, B and C takes from its
// builder: the wall, the wall and inner-layer materials (and their
// stiffened copies for the tangent pipe's last three layers), the tangent
// layers Nt and Nz, the heat model's face values and the end record's.
struct TBendLayer {
    TBuilderFrame* frame = nullptr;
    const CNodeRowArray *A = nullptr, *B = nullptr, *C = nullptr;
    int rows = 0;
    TBendWall wall;
    bool evenM = false, structural = false;
    CMaterialIso *mat1 = nullptr, *mat2 = nullptr, *mat3 = nullptr, *mat4 = nullptr;
    int Nt = 0, Nz = 0;
    float faceParam1 = 0.0f, faceParam2 = 0.0f, endValue = 0.0f;
    bool localEnd = false;
    int variant = 0;
    std::vector<CBaseFE*>* innerFaces = nullptr;
};
// The wall's and the inner layer's materials into the frame and the layer,
// and with stiffened ends their stiffened copies.
void AddBendLayerMaterials(TBuilderFrame& frame, const TOrvElbow& elbow, TBendLayer& layer);
// Lays the layer's solids, of the arc (bend) or of the tangent pipe's layer
// k: materials, result marks, the heat model's outer faces, the inner faces
// for the pressure and the end record on the last layer; `added` sees each.
void AddBendWallLayer(const TBendLayer& layer, bool bend, int k, const std::function<void(CBaseFE&)>& added = {});

// The mid-station between the stations A and B into C: its even rows only,
// every element corner's position through the wall s thick; rowAdd(i) makes
// the nodes of row i.
template <class RowAdd>
void FillMidStation(CNodeRowArray& C, const CNodeRowArray& A, const CNodeRowArray& B, int rows, const TBendWall& wall,
                    float s, RowAdd&& rowAdd)
{
    for (int i = 0; i < rows; i += 2)
        FillThroughWall(C.Row(i), wall, (A.At(i, 0)->coords + B.At(i, 0)->coords) * 0.5f,
                        (A.At(i, wall.M)->coords + B.At(i, wall.M)->coords) * 0.5f, s, wall.w, rowAdd(i));
}

// The tangent pipe from the station in A along d: layers 0 to Nt, the first
// L long and each next qt times longer; lay(k) lays layer k's solids on A,
// B and C. A ends holding the last station.
template <class RowAdd, class Lay>
void AddTangentStations(CNodeRowArray& A, CNodeRowArray& B, CNodeRowArray& C, int rows, const TBendWall& wall,
                        bool twenty, const CVector3D& d, float L, float qt, int Nt, float s, RowAdd&& rowAdd, Lay&& lay)
{
    for (int k = 0; k <= Nt; ++k) {
        for (int i = 0; i < rows; ++i) {
            // A quadratic model's odd rows hold element corners only.
            const int inc = twenty && i % 2 == 1 ? wall.w : 1;
            FillThroughWall(B.Row(i), wall, A.At(i, 0)->coords + d * L, A.At(i, wall.M)->coords + d * L, s, inc,
                            rowAdd(i));
        }
        FillMidStation(C, A, B, rows, wall, s, rowAdd);
        lay(k);
        A.TakeAll(B);
        L *= qt;
    }
}

// The end grid of a quarter bend: the existing nodes of the last station's
// rows, packed along each row.
CNodeGrid BendEndGrid(const CNodeRowArray& A, int rows, const TBendWall& wall, bool twenty);
// Numbers the quarter bend's model and, for the structural variants 0 to 2,
// puts the variant's loads on its symmetry planes, its inner faces and its
// end grid G; the model, or null when the user stopped the numbering.
CGridModel* FinishQuarterSolidBend(TOrvElement& bend, TBuilderFrame& frame, int variant, const STAC_LOAD* record,
                                   const std::vector<CGridNode*>& symmetry, const std::vector<CGridNode*>& midPlane,
                                   const std::vector<CBaseFE*>& innerFaces, const CNodeGrid& G);

// The next ring of a straight shell pipe: N is P moved by `offset` (both
// positions), M the midpoints between them at the even slots; both closed
// on their `count` slots.
void ShiftedShellRing(TBuilderFrame& frame, const CNodeLine& P, const CVector3D& offset, int count, CNodeLine& N,
                      CNodeLine& M);
