// The solid model of a whole butt-welded joint of two straight pipes, made
// by the solid mesh generator: per pipe the wall section at the weld (with
// its machined end), the ring, a run graded to the ring's element size,
// halvings through the wall and round the ring, a run graded to the pipe's
// length and a one-layer end; then the weld between the two weld faces.
// The model carries the actual case in one variant.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "BaseFE.h"
#include "BuilderFrame.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "NodeGrid.h"
#include "NodeLoadSet.h"
#include "NumberFields.h"
#include "OrvJoint.h"
#include "SolidMeshBuilder.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;
constexpr std::int32_t kOuterElement = 0x1000, kInnerElement = 0x2000;
constexpr std::int32_t kInnerNode = 0x8000;
constexpr std::int32_t kEndElement1 = 1 << 18, kEndElement2 = 1 << 19;
constexpr std::int32_t kEndNode1 = 1 << 20, kEndNode2 = 1 << 21;

struct TWeldPipe {
    float R = 0.0f, s = 0.0f, D = 0.0f;
    float tilt = 0.0f;
    bool first = true;
    std::int32_t material = 1, endMaterial = 1;
    bool machined = false;
    float La = 0.0f, Lb = 0.0f, sa = 0.0f;
    CNodeGrid weldFace, far;
};

// The model's tables grown once by what the counting pass found, the
// creating pass pointed at the new slots.
void Reserve(CSolidMeshBuilder& b, CGridModel& model)
{
    b.nextNode = model.nodes.GetCount();
    b.nextElement = model.elements.GetCount();
    model.GrowNodeArray(b.nextNode + b.nodeCount);
    model.GrowElementArray(b.nextElement + b.elementCount);
}

// Runs an operation counting, grows the tables, runs it creating; every
// reserved slot must then be filled.
template <class Op>
void TwoPass(CSolidMeshBuilder& b, CGridModel& model, Op&& op)
{
    b.nodeCount = b.elementCount = 0;
    op(static_cast<CGridModel*>(nullptr));
    Reserve(b, model);
    op(&model);
    if (b.nextNode != model.nodes.GetCount() || b.nextElement != model.elements.GetCount())
        ThrowText("Нарушение дипазона");
}

void BuildWeldPipe(CSolidMeshBuilder& b, CGridModel& model, TWeldPipe& pipe, float g, float c, int nW, int nT, int n,
                   float q, float length)
{
    const float R = pipe.R, s = pipe.s;
    float es = c / static_cast<float>(nW);
    double z = 0.0;
    if (pipe.machined) {
        const float ix[] = {R - pipe.sa, R - pipe.sa, R - s}, iz[] = {g / 2, pipe.La, pipe.La + pipe.Lb};
        const float ox[] = {R, R, R}, oz[] = {c / 2, pipe.La, pipe.La + pipe.Lb};
        b.BuildWallSection(ix, iz, ox, oz, 3, es, 1.0f, nT);
        z = oz[2];
    } else {
        const float reach = 2.0f * std::max(g, c);
        const float ix[] = {R - s, R - s}, iz[] = {g / 2, reach}, ox[] = {R, R}, oz[] = {c / 2, reach};
        b.BuildWallSection(ix, iz, ox, oz, 2, es, 1.0f, nT);
        z = reach;
    }
    const bool direction = pipe.first, inverted = !pipe.first;
    TwoPass(b, model, [&](CGridModel* m) {
        b.RevolveRing(m, 4 * n, pipe.material, pipe.weldFace, pipe.far, pipe.tilt, direction);
    });
    const auto extrude = [&](int layers, float ratio, std::int32_t material, std::int32_t nodeBits,
                             std::int32_t elementBits) {
        TwoPass(b, model, [&](CGridModel* m) {
            float scratch = es;
            b.ExtrudeHexLayers(m, pipe.far, layers, m == nullptr ? scratch : es, ratio, material, pipe.tilt,
                               inverted, nodeBits, elementBits);
        });
    };
    const auto transition = [&](bool rowBits, bool reverse, int kind, int turns) {
        TwoPass(b, model, [&](CGridModel* m) {
            b.BuildTransitionLayer(m, pipe.far, 2 * es, pipe.material, pipe.tilt, rowBits, reverse, kind, turns);
        });
        z += 2.0 * es;
    };

    // Graded up to the ring's element length on the outer surface.
    const double cl = pipe.D * 0.25 * Pi / n;
    const int N1 = static_cast<int>(std::trunc(std::log(cl / es) / std::log(static_cast<double>(q)))) + 1;
    RequireBuilderInput(N1 >= 1, "N1", N1);
    // The reach is counted as if the run ended on a layer of cl, not by the
    // run's own sum: the remaining run and so the pipe's length follow it.
    z += (cl * q - es) / (q - 1.0);
    extrude(N1, q, pipe.material, 0, 0);

    // Halve the elements through the wall while their count allows, then
    // the ones round the ring.
    pipe.far.Transpose();
    for (int v = nT; v % 4 == 0; v /= 2)
        transition(true, direction, direction ? 2 : 1, direction ? 1 : 3);
    pipe.far.Transpose();
    transition(false, !direction, 0, 0);

    // Graded to the pipe's length; a run of one term keeps the element
    // size.
    const float L2 = static_cast<float>(length - z);
    RequireBuilderInput(L2 > 0.0f, "L2", L2);
    const int N2 = static_cast<int>(
                       std::trunc(std::log(((q - 1.0) * L2 + es) / q / es) / std::log(static_cast<double>(q)))) +
                   1;
    const float q2 = SolveGeometricRatio(N2, es, L2);
    RequireBuilderInput(q2 > 0.0f, "q2", q2);
    extrude(N2, q2, pipe.material, 0, 0);
    // The end layer carries the end's marks.
    extrude(1, 1.0f, pipe.endMaterial, pipe.first ? kEndNode1 : kEndNode2, pipe.first ? kEndElement1 : kEndElement2);
}

void AddEndStress(CGridNode& node, const CVector3D& v)
{
    CNodeInitialStress* record = node.GetOrAddStressLoad(1);
    record->values[0] += v.x;
    record->values[1] += v.y;
    record->values[2] += v.z;
    record->codeIndex = 6;
}
} // namespace

CGridModel* TOrvJoint::BuildFullWeldedModel(const STAC_LOAD1* load)
{
    const int kind = CalcOptions.kind;
    float factors[6] = {1, 1, 1, 1, 1, 1};
    {
        const float ones[6] = {1, 1, 1, 1, 1, 1};
        GetUnitFactors(load, ones, factors);
    }
    const int nW = AutoMesh != 0 ? 8 : MeshExtraCount;
    const int n = AutoMesh != 0 ? 8 : MeshRingCount;
    int nT = AutoMesh != 0 ? 8 : LayerCount;
    const float q = AutoMesh != 0 ? 1.4f : MeshGrowthRatio;
    const float g = SeamSizeA, c = SeamSizeB, hr = SeamSizeC, hc = SeamSizeD;
    const float D1 = Diameter1, s1 = Thickness1, D2 = Diameter2, s2 = Thickness2;
    RequireBuilderInput(D1 > 0.0f, "D1", D1);
    RequireBuilderInput(D2 > 0.0f, "D2", D2);
    RequireBuilderInput(s1 > 0.0f && s1 < 0.5f * D1, "s1", s1);
    RequireBuilderInput(s2 > 0.0f && s2 < 0.5f * D2, "s2", s2);
    RequireBuilderInput(JointAngle > 0.0f && JointAngle <= 180.0f, "angle", JointAngle);
    RequireBuilderInput(g > 0.0f, "g", g);
    RequireBuilderInput(c > 0.0f, "c", c);
    RequireBuilderInput(nW >= 1, "nW", nW);
    RequireBuilderInput(n >= 1, "n", n);
    RequireBuilderInput(nT >= 1, "nT", nT);
    RequireBuilderInput(q > 1.0f, "q", q);
    for (const auto& [on, La, Lb, sa, s] : {std::tuple{Side1On, Side1A, Side1B, Side1Thickness, s1},
                                             std::tuple{Side2On, Side2A, Side2B, Side2Thickness, s2}})
        if (on != 0) {
            RequireBuilderInput(La > 0.5f * std::max(g, c), "La", La);
            RequireBuilderInput(Lb > 0.0f, "Lb", Lb);
            RequireBuilderInput(sa > 0.0f && sa <= s, "sa", sa);
        }
    // Pipe 1 turns about the x axis through the weld's middle: past a few
    // degrees its weld face would reach through pipe 2's on one side.
    {
        const double t1 = (180.0 - JointAngle) * Pi / 180.0;
        const double root = 0.5 * g * std::cos(t1) - (0.5 * D1 - s1) * std::sin(t1) + 0.5 * g;
        const double top = 0.5 * c * std::cos(t1) - 0.5 * D1 * std::sin(t1) + 0.5 * c;
        RequireBuilderInput(root > 0.0 && top > 0.0, "angle", JointAngle);
    }
    if (std::fmod(nT, 4.0) != 0.0)
        nT = nT / 4 * 4 + 4;
    {
        const std::int64_t perLayer = static_cast<std::int64_t>(8 * n + 1) * (2 * nT + 1);
        RequireBuilderInput(perLayer * 400 <= MaxBuilderNodes, "nodes", static_cast<double>(perLayer * 400));
    }

    TBuilderFrame frame;
    frame.twenty = true;
    frame.thermal = kind == AnalysisThermal;
    StartBuilderFrame(frame, *this);
    AddBuilderMaterial(frame, Material1);
    AddBuilderMaterial(frame, Material2);
    std::int32_t end1 = 1, end2 = 2, weld = 3;
    if (StiffenedEnds == 1) {
        AddStiffenedMaterial(frame, Material1, StiffeningFactor, false);
        AddStiffenedMaterial(frame, Material2, StiffeningFactor, false);
        end1 = 3;
        end2 = 4;
        weld = 5;
    }
    AddBuilderMaterial(frame, Material4);
    AddSolidBuilderTypes(frame, CalcOptions.IntegrationSignFlag != 0);
    CGridModel& model = *frame.model;

    const float length = 2.0f * std::max(D1, D2);
    CSolidMeshBuilder b;
    TWeldPipe pipe1, pipe2;
    pipe1.R = 0.5f * D1;
    pipe1.s = s1;
    pipe1.D = D1;
    pipe1.tilt = 180.0f - JointAngle;
    pipe1.first = true;
    pipe1.material = 1;
    pipe1.endMaterial = end1;
    pipe1.machined = Side1On != 0;
    pipe1.La = Side1A;
    pipe1.Lb = Side1B;
    pipe1.sa = Side1Thickness;
    pipe2.R = 0.5f * D2;
    pipe2.s = s2;
    pipe2.D = D2;
    pipe2.tilt = 180.0f;
    pipe2.first = false;
    pipe2.material = 2;
    pipe2.endMaterial = end2;
    pipe2.machined = Side2On != 0;
    pipe2.La = Side2A;
    pipe2.Lb = Side2B;
    pipe2.sa = Side2Thickness;
    for (TWeldPipe* pipe : {&pipe1, &pipe2}) {
        BuildWeldPipe(b, model, *pipe, g, c, nW, nT, n, q, length);
        b.Release();
        b.Init();
    }
    b.BuildHexLayers(&model, pipe2.weldFace, pipe1.weldFace, hr, hr, hc, hc, nW, weld, nullptr);

    const auto forNodes = [&](std::int32_t bits, auto&& visit) {
        for (CGridNode* node : model.nodes)
            if (node != nullptr && (node->meshCode & bits) != 0)
                visit(*node);
    };
    const auto forElements = [&](std::int32_t bits, auto&& visit) {
        for (CBaseFE* element : model.elements)
            if (element != nullptr && (element->flags & bits) != 0)
                visit(*element);
    };
    const float Top = CurrentLoad.TempT, Tref = CurrentLoad.TempTX;
    if (frame.thermal) {
        forElements(kOuterElement, [&](CBaseFE& element) {
            CWinklerFace* face = AddFaceRecord(element, 2);
            face->values[0] = FaceParam1;
            face->values[1] = FaceParam2;
        });
        forNodes(kInnerNode, [&](CGridNode& node) { node.GetOrAddConstraints()->SetValue(1, Top); });
    } else {
        // The far end of pipe 2 held.
        if (P584 == 0) {
            forNodes(kEndNode2, [&](CGridNode& node) {
                for (int dof = 1; dof <= 3; ++dof)
                    node.GetOrAddConstraints()->SetValue(dof, 0.0f);
            });
        } else if (P584 == 1) {
            forNodes(kEndNode2, [&](CGridNode& node) { node.GetOrAddConstraints()->SetValue(3, 0.0f); });
            const bool local = CalcOptions.optionD != 0 || kind == 5 || kind == 6 || kind == 7;
            forElements(kEndElement2, [&](CBaseFE& element) {
                CWinklerFace* face = AddFaceRecord(element, 3);
                face->values[0] = 1000000.0f;
                if (local)
                    face->flag = 1;
                else
                    face->values[2] = -0.000001f;
            });
        }
        const float dT = Top - Tref;
        AppendLoadVariant(model, 2, 3, 0, dT != 0.0f ? 6 : 0);
        forElements(kInnerElement, [&](CBaseFE& element) { element.GetOrAddFacePressure(1, 1)->value = factors[0]; });

        // The loads of pipe 1's far end, taken in that end's frame: its
        // axis and the offsets from its centre (the pipe may be turned).
        const double R1 = 0.5 * D1, r1 = R1 - s1;
        const double A1 = Pi * (R1 * R1 - r1 * r1);
        const double W1 = Pi / 32.0 * std::pow(static_cast<double>(D1), 3) * (1.0 - std::pow(r1 / R1, 4));
        CVector3D centre;
        int ends = 0;
        forNodes(kEndNode1, [&](CGridNode& node) {
            centre += node.coords;
            ++ends;
        });
        if (ends == 0)
            ThrowText("Нарушение дипазона");
        centre = centre / static_cast<float>(ends);
        const CVector3D ex(1.0f, 0.0f, 0.0f);
        const CVector3D ey = Normalize(CrossProduct(Normalize(centre), ex));
        const double cap = factors[0] * Pi * r1 * r1 / A1;
        forNodes(kEndNode1, [&](CGridNode& node) {
            const CVector3D d = node.coords - centre;
            const double x = DotProduct(d, ex), y = DotProduct(d, ey);
            const double normal = cap + factors[2] / A1 + factors[3] * (y / R1) / W1 + factors[4] * (-x / R1) / W1;
            const double hoop = factors[5] * -std::sqrt(x * x + y * y) / (2.0 * R1 * W1);
            // Hoop, radial and normal components about the end face.
            AddEndStress(node, CVector3D(static_cast<float>(hoop), 0.0f, static_cast<float>(normal)));
            node.GetOrAddStressLoad(1)->signFlag = 1;
        });

        if (CalcOptions.WithThermal != 0) {
            ApplyHeatRunTemperatures(model, 1, Tref);
        } else if (dT != 0.0f) {
            for (CGridNode* node : model.nodes)
                if (node != nullptr)
                    node->GetOrAddTemperature(1)->value = dT;
        }
        for (CBaseFE* element : model.elements)
            if (element != nullptr)
                element->flags = 1;
    }

    // Written once the model stands: a refused input leaves the joint as
    // it was. One variant, the actual case.
    ModelForm = 2;
    FullLoading = 1;
    CGridModel* done = FinishBuilderFrame(frame, HookFlag != 0);
    if (done != nullptr)
        for (CBaseFE* element : done->elements)
            if (element != nullptr)
                element->InitPointResults(CVector3D(0.0f, 0.0f, 1.0f));
    return done;
}
