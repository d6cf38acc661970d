// The gradings of the elbow builders and the key sections of a mitre bend.
#include <cmath>

#include "BendWall.h"
#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "FEMaterial.h"
#include "FittingVariantLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeRowArray.h"
#include "NumberFields.h"
#include "OrvElbow.h"
#include "OrvElement.h"

// Spaces an elbow's layers along its half arc and tangent pipe, places the key sections of a mitre
// bend, and lays and finishes the solids on such stations. The arc grading yields Ls and Q, the
// kind of start length and ratio the tangent grading takes; that one's Nt and Nz in turn steer the
// marks, stiffened ends and end records of the wall layers. A layer needs its materials, wall and
// node rows filled before its solids are laid. Numbering comes after the last element, and the
// variant loads after the numbering.
TArcGrading GradeHalfArc(float R, float a, float L1, float q)
{
    TArcGrading g;
    g.L1 = L1;
    const float S = R * a / 2.0f;
    RequireBuilderInput(L1 <= S, "L1", L1);
    // Solves L1 (1 + q + q^2 + ...) = S for the layer count less one, rounded down. With L1 = 1, q
    // = 2 and S = 8, log(4.5) / log(2) is 2.17, so N = 2 and c = 3; Q is then solved afresh for
    // three layers to fill S, about 2.19.
    const int N = static_cast<int>(std::trunc(std::log(((L1 - (1.0f - q) * S) / q) / L1) / std::log(q)));
    g.c = N + 1;
    RequireBuilderInput(g.c >= 1, "c", g.c);
    // One layer a half of the half arc: it spans the half, so the arc still
    // ends at the bend end.
    if (g.c == 1)
        g.L1 = S;
    g.Q = SolveGeometricRatio(g.c, g.L1, S);
    RequireBuilderInput(g.Q > 0.0f, "Q", g.Q);
    // Walks the 2c layers as angles: growing by Q to the middle, one equal step across it, then
    // shrinking. With c = 3, Q = 2 and L1 = 1 the lengths are 1, 2, 4, 4, 2, 1 and the walk ends
    // on 0.5, so Ls is L1 / Q.
    float probe = g.L1 / R;
    for (int k = 0; k < 2 * g.c; ++k)
        probe = k < g.c - 1 ? probe * g.Q : (k == g.c - 1 ? probe : probe / g.Q);
    g.Ls = probe * R;
    return g;
}

// A ratio of 1 or less returns the defaults, whose Nt = -1 means no tangent layers.
TTangentGrading GradeTangentPipe(float Ls, float Q, float four, float ro, float s)
{
    TTangentGrading g;
    if (Q <= 1.0f)
        return g;
    // Nt is the index of the last layer, not the count. Ls = 1, Q = 2 and four = 10 give log(5.5)
    // / log(2) = 2.46, so layers 0 to 2, and qt is solved for Nt + 1 = 3 of them.
    g.Nt = static_cast<int>(std::trunc(std::log(((Ls - (1.0f - Q) * four) / Q) / Ls) / std::log(Q)));
    if (g.Nt < 0)
        return g;
    g.qt = SolveGeometricRatio(g.Nt + 1, Ls, four);
    RequireBuilderInput(g.qt > 0.0f, "q_t", g.qt);
    // The same sum, stopped at the zone length 2.5 sqrt(ro s). With ro = 100 and s = 4 the zone is
    // 50; Ls = 10 and qt = 2 give Nz = 1, since 10 + 20 fits and 10 + 20 + 40 does not. Equal
    // layers would divide by log(1) = 0, so there the whole pipe counts.
    if (g.qt != 1.0f)
        g.Nz = static_cast<int>(
            std::trunc(std::log(((1.0f - g.qt) * (-2.5f * std::sqrt(ro * s)) + Ls) / g.qt / Ls) / std::log(g.qt)));
    else
        g.Nz = g.Nt;
    return g;
}

std::vector<TMitreSection> MitreKeySections(int N, float R, float ro, float a, float crotchMiddle, float crotchEnd,
                                            float* LmOut, float* LeOut)
{
    RequireBuilderInput(N >= 2 && N <= 5, "N", N);
    // Half the deflection at each of the N - 1 joints.
    const float b = N == 2 ? a : N == 3 ? 0.5f * a : N == 4 ? a / 3.0f : 0.25f * a;
    const float tb = std::tan(b);
    const bool crotch = crotchMiddle != 0.0f && crotchEnd != 0.0f;
    // A crotch length is measured on the inside of the bend; each mitred cut adds ro tan b to
    // reach the centre line. A middle segment has two such cuts, the end segment one.
    const float Lm = crotch ? crotchMiddle + 2.0f * ro * tb : 2.0f * R * tb;
    const float Le = crotch ? crotchEnd + ro * tb : R * tb;
    if (LmOut != nullptr)
        *LmOut = Lm;
    if (LeOut != nullptr)
        *LeOut = Le;
    const float sa = std::sin(a), ca = std::cos(a), ta = std::tan(a);
    const float cb = std::cos(b), sb = std::sin(b);
    // The last joint lies on the end tangent line y = R / cos a - z tan a.
    const float line = R / ca;
    std::vector<TMitreSection> sections;
    // Steps Le from the last joint along the end tangent (-sin a, cos a) to a square cut, hence
    // the stretch of 1.
    const auto end = [&](float y, float z) { sections.push_back({y - Le * sa, z + Le * ca, a, 1.0f}); };
    // With even N the mid-plane is itself a joint and its section is stretched; with odd N it cuts
    // the middle segment squarely, leaving Lm / 2 to the first joint. Joint angles are odd or even
    // multiples of b accordingly: for N = 5 and a = 40 degrees, b is 10 and the joints stand at 10
    // and 30.
    switch (N) {
    case 2:
        sections.push_back({line, 0.0f, 0.0f, 1.0f / ca});
        end(line, 0.0f);
        break;
    case 3: {
        const float z1 = Lm / 2.0f, y1 = line - z1 * ta;
        sections.push_back({y1, 0.0f, 0.0f, 1.0f});
        sections.push_back({y1, z1, b, 1.0f / cb});
        end(y1, z1);
        break;
    }
    case 4: {
        const float z1 = Lm * cb, y1 = line - z1 * ta;
        sections.push_back({y1 + Lm * sb, 0.0f, 0.0f, 1.0f / cb});
        sections.push_back({y1, z1, 2.0f * a / 3.0f, 1.0f / cb});
        end(y1, z1);
        break;
    }
    default: {
        const float b2 = 0.5f * a;
        const float z1 = Lm / 2.0f, z2 = z1 + Lm * std::cos(b2);
        // Heights are found backwards: the last joint is fixed by the tangent line, and the one
        // before it lies higher by the segment's rise.
        const float y2 = line - z2 * ta, y1 = y2 + Lm * std::sin(b2);
        sections.push_back({y1, 0.0f, 0.0f, 1.0f});
        sections.push_back({y1, z1, b, 1.0f / cb});
        sections.push_back({y2, z2, 0.75f * a, 1.0f / cb});
        end(y2, z2);
        break;
    }
    }
    return sections;
}

void AddBendWallLayer(const TBendLayer& layer, bool bend, int k, const std::function<void(CBaseFE&)>& added)
{
    const TBendWall& wall = layer.wall;
    const int w = wall.w, M = wall.M;
    // Index of the element at the middle of the main wall, the inner layer left out. With w = 2,
    // m2 = 2 and M = 10 it is 3; the main wall is elements 1 to 4, so with evenM set elements 2
    // and 3 get the marks 4 and 8 on either side of the middle.
    const int E_mid = ((M + wall.m2) / 2) / w;
    for (int r = 0; r < layer.rows - 1; r += 2)
        for (int p = 0; p < M; p += w) {
            std::unique_ptr<CBaseFE> element = MakeWallSolid(*layer.frame, *layer.A, *layer.B, *layer.C, r, p);
            const bool inner = p < wall.m2;
            CMaterialIso* material = inner ? layer.mat2 : layer.mat1;
            if (!bend && k >= layer.Nt - 2 && layer.structural && layer.mat3 != nullptr)
                material = inner ? layer.mat4 : layer.mat3;
            element->SetMaterial(material);
            std::int32_t flags = bend || k <= layer.Nz ? 1 : 0;
            const int ew = p / w;
            if (!layer.evenM && ew == E_mid)
                flags |= 2;
            if (layer.evenM && ew == E_mid - 1)
                flags |= 4;
            if (layer.evenM && ew == E_mid)
                flags |= 8;
            element->flags = flags;
            CBaseFE* made = AddBuilderElement(*layer.frame, std::move(element));
            if (layer.frame->thermal) {
                if (p + w >= M) {
                    CWinklerFace* face = AddFaceRecord(*made, 2);
                    face->values[0] = layer.faceParam1;
                    face->values[1] = layer.faceParam2;
                }
            } else {
                if (layer.variant != -1 && p == 0 && layer.innerFaces != nullptr)
                    layer.innerFaces->push_back(made);
                if (!bend && k == layer.Nt) {
                    CWinklerFace* face = AddFaceRecord(*made, 4);
                    face->values[0] = layer.endValue;
                    if (layer.localEnd)
                        face->flag = 1;
                    else
                        face->values[2] = -1e-6f;
                }
            }
            if (added)
                added(*made);
        }
}

// N's nodes all enter the model before M's, so the order of these loops fixes the node order. M's
// odd slots are not written.
void ShiftedShellRing(TBuilderFrame& frame, const CNodeLine& P, const CVector3D& offset, int count, CNodeLine& N,
                      CNodeLine& M)
{
    for (int i = 0; i < count; ++i) {
        const CGridNode* from = P.At(i);
        CGridNode* node = AddBuilderNode(frame, from->coords + offset);
        const CVector3D outer = from->secondPosition + offset;
        node->SetAltCoords(outer.x, outer.y, outer.z);
        N.At(i) = node;
    }
    N.At(count) = N.At(0);
    for (int i = 0; i < count; i += 2) {
        const CGridNode* a = P.At(i);
        const CGridNode* b = N.At(i);
        CGridNode* node = AddBuilderNode(frame, (a->coords + b->coords) * 0.5f);
        const CVector3D outer = (a->secondPosition + b->secondPosition) * 0.5f;
        node->SetAltCoords(outer.x, outer.y, outer.z);
        M.At(i) = node;
    }
    M.At(count) = M.At(0);
}

CNodeGrid BendEndGrid(const CNodeRowArray& A, int rows, const TBendWall& wall, bool twenty)
{
    CNodeGrid G(rows, wall.M + 1);
    for (int i = 0; i < rows; ++i) {
        // Odd rows of a quadratic model have nodes only at every w-th position. With M = 4 and w =
        // 2, positions 0, 2 and 4 land in slots 0, 1 and 2, so a slot is not a wall position
        // there.
        const int inc = twenty && i % 2 == 1 ? wall.w : 1;
        for (int j = 0, slot = 0; j <= wall.M; j += inc, ++slot)
            G.At(i, slot) = A.At(i, j);
    }
    return G;
}

CGridModel* FinishQuarterSolidBend(TOrvElement& bend, TBuilderFrame& frame, int variant, const STAC_LOAD* record,
                                   const std::vector<CGridNode*>& symmetry, const std::vector<CGridNode*>& midPlane,
                                   const std::vector<CBaseFE*>& innerFaces, const CNodeGrid& G)
{
    if (bend.HookFlag != 0)
        frame.model->EmptyHook(0);
    if (!frame.model->LinkAndNumber())
        return nullptr; // the user stopped the numbering
    if (!frame.thermal && variant >= 0 && variant <= 2) {
        float factors[6];
        const float ones[6] = {1, 1, 1, 1, 1, 1};
        bend.GetUnitFactors(record, ones, factors);
        ApplySolidVariantLoads(bend, *frame.model, variant, symmetry, midPlane, innerFaces, G,
                               record != nullptr ? &factors[0] : nullptr);
    }
    frame.model->outputMode.KDSP = -1;
    // Ownership passes to the caller here; after the early null return the frame still holds the
    // model.
    return frame.model.release();
}

TBendWall QuarterBendWall(bool twenty, int m, int zoneLayers, float h)
{
    TBendWall wall;
    wall.w = twenty ? 2 : 1;
    wall.m1 = m * wall.w;
    wall.m2 = zoneLayers * wall.w;
    wall.M = wall.m1 + wall.m2;
    wall.h = h;
    return wall;
}

void AddBendLayerMaterials(TBuilderFrame& frame, const TOrvElbow& elbow, TBendLayer& layer)
{
    layer.mat1 = AddBuilderMaterial(frame, elbow.Material1);
    layer.mat2 = AddBuilderMaterial(frame, elbow.Material2);
    // Null copies tell AddBendWallLayer to keep the plain materials in the last layers.
    layer.mat3 = layer.mat4 = nullptr;
    if (elbow.StiffenedEnds == 1) {
        layer.mat3 = AddStiffenedMaterial(frame, elbow.Material1, elbow.StiffeningFactor, false);
        layer.mat4 = AddStiffenedMaterial(frame, elbow.Material2, elbow.StiffeningFactor, false);
    }
}
