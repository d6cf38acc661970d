/*
 * Joins components into a graph and lays runs over it. AddComponent turns pieces into edges
 * between joints, which TJoints merges within the tolerance; supports come afterwards, because
 * they mark an existing joint or split a straight piece. Tee centres, and joints whose edge count
 * is not two, become numbered nodes, and BuildRun walks from node to node, marking the edges it
 * takes so that none is used twice. Closed loops are left over by that pass and get a node of
 * their own. Tee elements are attached to their nodes last.
 */
#include "PcfModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "Armature.h"
#include "Elbow.h"
#include "Flanc.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Reducer.h"
#include "Section.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {

// A point where pieces meet. It keeps the coordinates of the first point that made it, and later
// points within the tolerance snap to them. Edges holds indices into TGraph::Edges, so edges must
// never be removed or reordered.
struct TJoint {
    double X, Y, Z;
    std::vector<int> Edges;
    bool Support = false;
    bool Flange = false;
    bool Tee = false;
    double TeeMain = 0.0, TeeBranch = 0.0;
    // 0 until BuildPcfPipeline numbers the joint; a joint inside a run stays 0.
    std::int32_t Node = 0;
};

// One straight piece between two joints; an elbow's piece bends at Centre.
struct TEdge {
    int A, B;
    TPcfKind Kind;
    // The bore at A and the bore at B. They follow the edge's own direction, so BuildRun swaps
    // them when it walks from B to A.
    double BoreA, BoreB;
    bool Bent = false;
    double CX = 0, CY = 0, CZ = 0;
    // Set once a run has taken the edge.
    bool Used = false;
};

double Distance(double ax, double ay, double az, double bx, double by, double bz)
{
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz));
}

class TJoints {
public:
    // A cell is never smaller than the tolerance, so a joint near enough lies in the point's own
    // cell or one next to it. The floor of 1.0e-3 keeps the division in Key valid for a tolerance
    // of 0.
    explicit TJoints(double tolerance) : m_Tolerance(tolerance), m_Cell(std::max(tolerance, 1.0e-3)) {}

    // The joint within the tolerance of the point, made when there is none.
    int At(const TPcfPoint& p)
    {
        // The 27 cells around the point are searched and the nearest joint wins. With a tolerance
        // of 0.5, a joint at x = 9.9 lies in cell 19 and a point at x = 10.1 in cell 20; looking
        // only in the point's own cell would miss a joint 0.2 away.
        const auto key = Key(p);
        int best = -1;
        double bestDistance = 0.0;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = m_Grid.find({std::get<0>(key) + dx, std::get<1>(key) + dy, std::get<2>(key) + dz});
                    if (found == m_Grid.end())
                        continue;
                    for (int j : found->second) {
                        const TJoint& joint = List[static_cast<std::size_t>(j)];
                        const double d = Distance(joint.X, joint.Y, joint.Z, p.X, p.Y, p.Z);
                        // The strict comparison alone would join nothing under a tolerance of 0; d
                        // == 0.0 lets identical points meet.
                        if ((d < m_Tolerance || d == 0.0) && (best < 0 || d < bestDistance)) {
                            best = j;
                            bestDistance = d;
                        }
                    }
                }
        if (best >= 0)
            return best;
        List.push_back(TJoint{p.X, p.Y, p.Z, {}});
        m_Grid[key].push_back(static_cast<int>(List.size()) - 1);
        return static_cast<int>(List.size()) - 1;
    }
    // Only an existing joint; -1 when none is near.
    int Find(const TPcfPoint& p)
    {
        // At does the search, and a joint it had to make is taken back. That works because At
        // appends to the end of both List and the cell, so the two pop_back calls remove just that
        // joint.
        const std::size_t before = List.size();
        const int j = At(p);
        if (List.size() == before)
            return j;
        List.pop_back();
        auto& cell = m_Grid[Key(p)];
        cell.pop_back();
        return -1;
    }
    double Tolerance() const { return m_Tolerance; }

    std::vector<TJoint> List;

private:
    std::tuple<std::int64_t, std::int64_t, std::int64_t> Key(const TPcfPoint& p) const
    {
        return {static_cast<std::int64_t>(std::floor(p.X / m_Cell)), static_cast<std::int64_t>(std::floor(p.Y / m_Cell)),
                static_cast<std::int64_t>(std::floor(p.Z / m_Cell))};
    }
    double m_Tolerance;
    double m_Cell;
    std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, std::vector<int>> m_Grid;
};

struct TGraph {
    explicit TGraph(double tolerance) : Joints(tolerance) {}
    TJoints Joints;
    std::vector<TEdge> Edges;
    std::vector<std::string>* Notes = nullptr;

    void AddEdge(int a, int b, TPcfKind kind, double boreA, double boreB, const TPcfComponent& c)
    {
        // Both ends fell on one joint, so the piece has no length left in the graph. An edge from
        // a joint to itself would be counted twice in its list; the piece is noted and left out.
        if (a == b) {
            Notes->push_back("Компонент " + c.Keyword + " (строка " + std::to_string(c.Line) +
                             ") короче допуска и пропущен");
            return;
        }
        Edges.push_back(TEdge{a, b, kind, boreA, boreB});
        Joints.List[static_cast<std::size_t>(a)].Edges.push_back(static_cast<int>(Edges.size()) - 1);
        Joints.List[static_cast<std::size_t>(b)].Edges.push_back(static_cast<int>(Edges.size()) - 1);
    }

    void AddComponent(const TPcfComponent& c)
    {
        if (c.Kind == TPcfKind::Support)
            return; // placed once every piece is there
        // A blind flange has no length: it adds no edge and only marks its joint.
        if (c.Kind == TPcfKind::Flange && c.Ends.size() == 1) {
            Joints.List[static_cast<std::size_t>(Joints.At(c.Ends[0]))].Flange = true;
            return;
        }
        const int a = Joints.At(c.Ends[0]);
        const int b = Joints.At(c.Ends[1]);
        if (c.Kind == TPcfKind::Tee) {
            const int centre = Joints.At(c.Centre);
            const int branch = Joints.At(c.Branch);
            // The reference is taken after all four calls of At, since At may grow List and move
            // its joints. AddEdge does not grow List, so it stays valid to the end of the branch.
            TJoint& joint = Joints.List[static_cast<std::size_t>(centre)];
            joint.Tee = true;
            joint.TeeMain = c.Ends[0].Bore;
            joint.TeeBranch = c.Branch.Bore;
            // A tee becomes three straight pipes meeting at its centre, each with the bore of its
            // own outer end. A support may later split them like other pipes.
            AddEdge(a, centre, TPcfKind::Pipe, c.Ends[0].Bore, c.Ends[0].Bore, c);
            AddEdge(centre, b, TPcfKind::Pipe, c.Ends[1].Bore, c.Ends[1].Bore, c);
            AddEdge(centre, branch, TPcfKind::Pipe, c.Branch.Bore, c.Branch.Bore, c);
            return;
        }
        if (c.Kind == TPcfKind::Flange)
            Joints.List[static_cast<std::size_t>(a)].Flange = true;
        // A flange with two ends is a short pipe with the flange element at its first end.
        const TPcfKind kind = c.Kind == TPcfKind::Flange ? TPcfKind::Pipe : c.Kind;
        const std::size_t before = Edges.size();
        AddEdge(a, b, kind, c.Ends[0].Bore, c.Ends[1].Bore, c);
        // AddEdge may have skipped the piece; without the size test, back() would bend another
        // component's edge.
        if (kind == TPcfKind::Elbow && Edges.size() > before) {
            TEdge& edge = Edges.back();
            edge.Bent = true;
            edge.CX = c.Centre.X;
            edge.CY = c.Centre.Y;
            edge.CZ = c.Centre.Z;
        }
    }

    // On its joint, or on a straight piece it lies on (which is split there).
    void PlaceSupport(const TPcfComponent& c)
    {
        const int found = Joints.Find(c.Coords);
        if (found >= 0) {
            Joints.List[static_cast<std::size_t>(found)].Support = true;
            return;
        }
        for (std::size_t e = 0; e < Edges.size(); ++e) {
            // A copy, because the push_back below may move the edges and the old B is still needed
            // after Edges[e].B has changed.
            TEdge edge = Edges[e];
            if (edge.Bent || edge.Kind != TPcfKind::Pipe)
                continue;
            const TJoint& a = Joints.List[static_cast<std::size_t>(edge.A)];
            const TJoint& b = Joints.List[static_cast<std::size_t>(edge.B)];
            const double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
            const double length2 = dx * dx + dy * dy + dz * dz;
            // Position of the support's foot along the piece, 0 at A and 1 at B. On a pipe from x
            // = 0 to x = 3000, a support at x = 1200 gives 1200 * 3000 / 9000000 = 0.4, and the
            // pipe is split into 1200 and 1800. Only points strictly between the ends count.
            const double t = ((c.Coords.X - a.X) * dx + (c.Coords.Y - a.Y) * dy + (c.Coords.Z - a.Z) * dz) / length2;
            if (!(t > 0.0 && t < 1.0))
                continue;
            if (Distance(a.X + t * dx, a.Y + t * dy, a.Z + t * dz, c.Coords.X, c.Coords.Y, c.Coords.Z) >=
                std::max(Joints.Tolerance(), 1.0e-6))
                continue;
            const int middle = Joints.At(c.Coords);
            if (middle == edge.A || middle == edge.B)
                continue;
            // The second half keeps the piece's place in the list of B.
            Edges[e].B = middle;
            Joints.List[static_cast<std::size_t>(middle)].Edges.push_back(static_cast<int>(e));
            Edges.push_back(TEdge{middle, edge.B, edge.Kind, edge.BoreA, edge.BoreB});
            auto& ofB = Joints.List[static_cast<std::size_t>(edge.B)].Edges;
            // Edge e now ends at the middle, so B must refer to the new edge instead. A keeps e,
            // and the middle joint gets both, which leaves it with two edges and so inside a run.
            std::replace(ofB.begin(), ofB.end(), static_cast<int>(e), static_cast<int>(Edges.size()) - 1);
            Joints.List[static_cast<std::size_t>(middle)].Edges.push_back(static_cast<int>(Edges.size()) - 1);
            Joints.List[static_cast<std::size_t>(middle)].Support = true;
            return;
        }
        Notes->push_back("Опора (строка " + std::to_string(c.Line) + ") не лежит на трубе и пропущена");
    }

    bool IsNode(int j) const
    {
        // Two edges mean the run passes through; one is a free end and three or more a branching.
        // A tee's centre is a node even if a skipped arm left it with two edges, because the tee
        // element needs a node to sit on.
        const TJoint& joint = Joints.List[static_cast<std::size_t>(j)];
        return joint.Edges.size() != 2 || joint.Tee;
    }
};

// A vertex of a run under construction with the leg that starts there.
struct TVertex {
    double X, Y, Z;
    int Joint = -1;         // -1 at an elbow's centre
    TPcfKind Leg = TPcfKind::Pipe;
    double Bore1 = 0, Bore2 = 0;
    bool LegOfElbow = false; // the straight arm of an elbow
    double ElbowRadius = 0;  // > 0 at an elbow's centre
    double ElbowBore = 0;
};

// The elbow's radius from its tangent length; 0 for a straight or folded one.
double ElbowRadius(const TVertex& before, const TVertex& centre, double ex, double ey, double ez)
{
    // The angle between the two arm directions is the angle of turn, and the tangent length is R *
    // tan(angle / 2). Arms of 150 at a 90 degree turn give 150 / tan(45) = 150. With unequal arms
    // the shorter one decides, so the arc fits on both.
    const double ax = centre.X - before.X, ay = centre.Y - before.Y, az = centre.Z - before.Z;
    const double bx = ex - centre.X, by = ey - centre.Y, bz = ez - centre.Z;
    const double la = std::sqrt(ax * ax + ay * ay + az * az), lb = std::sqrt(bx * bx + by * by + bz * bz);
    if (la <= 0.0 || lb <= 0.0)
        return 0.0;
    const double cosine = std::clamp((ax * bx + ay * by + az * bz) / (la * lb), -1.0, 1.0);
    const double angle = std::acos(cosine);
    // Near 0 the tangent vanishes and the radius grows without bound; near pi the pipe turns back
    // on itself and the radius shrinks to nothing.
    if (angle < 1.0e-3 || angle > 3.14)
        return 0.0;
    return std::min(la, lb) / std::tan(angle / 2.0);
}

TSegment* MakeSegment(const TVertex& v)
{
    // Makes the segment of the leg that starts at the vertex. An elbow never arrives here as a
    // kind: BuildRun turns its legs into pipes and inserts the bend later.
    if (v.Leg == TPcfKind::Reducer) {
        auto* reducer = new TReducer();
        reducer->Dh1 = static_cast<float>(v.Bore1);
        reducer->Dh2 = static_cast<float>(v.Bore2);
        return reducer;
    }
    if (v.Leg == TPcfKind::Valve)
        return new TArmature();
    auto* pipe = new TPipe();
    pipe->Dh = static_cast<float>(v.Bore1);
    return pipe;
}

// Puts a flange or support where the model looks for it: on the section inside a run, on the
// shared node at its ends. The node number is used only in the second case, as inner joints have
// none.
template <class T>
void PutOnPoint(TPipeline& pipeline, TSuperElement& run, std::int32_t index, std::int32_t node, T* element)
{
    // At a run's end the element belongs to the node.
    if (run.IsEndSection(index)) {
        TNode* where = pipeline.GetOrCreateNode(node);
        where->Elements.Append(element);
        element->AttachToNode(where);
        return;
    }
    TSection* section = run.GetSection(index);
    section->Elements.Append(element);
    element->AttachToSection(section);
}

// The chain of joints from a node along the edge to the next node.
void BuildRun(TGraph& graph, int startJoint, int firstEdge, TPipeline& pipeline)
{
    // First the edges are walked into a list of vertices, then needless vertices are dropped, and
    // only then are sections, elements and elbows made. Each vertex describes the leg from itself
    // to the next one; the last has no leg.
    std::vector<TVertex> vertices;
    const auto& joints = graph.Joints.List;
    auto vertexAt = [&](int j) {
        const TJoint& joint = joints[static_cast<std::size_t>(j)];
        TVertex v{joint.X, joint.Y, joint.Z};
        v.Joint = j;
        return v;
    };
    vertices.push_back(vertexAt(startJoint));
    int joint = startJoint;
    int e = firstEdge;
    while (true) {
        TEdge& edge = graph.Edges[static_cast<std::size_t>(e)];
        edge.Used = true;
        const bool forward = edge.A == joint;
        const int next = forward ? edge.B : edge.A;
        // This reference dies with the next push_back, so the leg is filled in before another
        // vertex is added.
        TVertex& from = vertices.back();
        from.Leg = edge.Kind == TPcfKind::Elbow ? TPcfKind::Pipe : edge.Kind;
        // Bore1 is the bore where the walk enters the piece. A reducer stored from 200 to 100 and
        // walked from B to A gives Bore1 = 100 and Bore2 = 200.
        from.Bore1 = forward ? edge.BoreA : edge.BoreB;
        from.Bore2 = forward ? edge.BoreB : edge.BoreA;
        if (edge.Kind == TPcfKind::Elbow) {
            from.LegOfElbow = true;
            TVertex centre{edge.CX, edge.CY, edge.CZ};
            const TJoint& end = joints[static_cast<std::size_t>(next)];
            centre.ElbowRadius = ElbowRadius(from, centre, end.X, end.Y, end.Z);
            // Kept apart from Bore1, which the neighbouring pipe may overwrite below when the
            // elbow's end is dropped.
            centre.ElbowBore = from.Bore1;
            if (centre.ElbowRadius > 0.0) {
                centre.Bore1 = centre.Bore2 = from.Bore1;
                centre.LegOfElbow = true;
                vertices.push_back(centre);
            } else {
                from.LegOfElbow = false; // straight as it stands
            }
        }
        vertices.push_back(vertexAt(next));
        joint = next;
        // The second test ends a closed loop, whose starting joint has two edges and is no node by
        // IsNode.
        if (graph.IsNode(joint) || joint == startJoint)
            break;
        const auto& around = joints[static_cast<std::size_t>(joint)].Edges;
        // A joint inside a run has exactly two edges, so the walk leaves by the one it did not
        // come in by.
        e = around[0] == e ? around[1] : around[0];
        if (graph.Edges[static_cast<std::size_t>(e)].Used)
            break;
    }

    // An elbow's end between its arms and a pipe is no point of its own.
    std::vector<TVertex> kept;
    // Pipe J0-J1, elbow J1-J2 with centre C and pipe J2-J3 give the vertices J0, J1, C, J2, J3. J1
    // and J2 are dropped, leaving J0, C, J3: two straight legs meeting at C, where the elbow is
    // inserted later.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const TVertex& v = vertices[i];
        const bool inner = i > 0 && i + 1 < vertices.size() && v.Joint >= 0;
        if (inner) {
            const TJoint& j = joints[static_cast<std::size_t>(v.Joint)];
            TVertex& before = kept.back();
            const bool elbowSide = before.LegOfElbow || v.LegOfElbow;
            const bool pipeSides = before.Leg == TPcfKind::Pipe && v.Leg == TPcfKind::Pipe;
            // A support or flange needs a section to sit on, so its joint stays even at an elbow's
            // end.
            if (elbowSide && pipeSides && !j.Support && !j.Flange) {
                if (before.LegOfElbow && !v.LegOfElbow)
                    before.Bore1 = before.Bore2 = v.Bore1; // the pipe's own bore
                // Once a plain pipe has been merged in, the leg no longer counts as an elbow's
                // arm. Otherwise the next ordinary joint along that pipe would be dropped too.
                before.LegOfElbow = before.LegOfElbow && v.LegOfElbow;
                continue;
            }
        }
        kept.push_back(v);
    }

    // The walk starts and ends with a joint's vertex, and neither end is dropped, so both Joint
    // indices are valid.
    const TJoint& first = joints[static_cast<std::size_t>(kept.front().Joint)];
    const TJoint& last = joints[static_cast<std::size_t>(kept.back().Joint)];
    // Owned here until the pipeline takes it: an elbow that does not fit throws.
    auto owned = std::make_unique<TSuperElement>(&pipeline);
    TSuperElement* run = owned.get();
    run->SetNumber(pipeline.GetRuns().GetCount() + 1);
    run->SetStartNode(first.Node);
    run->SetEndNode(last.Node);
    std::vector<TSection*> centres;
    std::vector<double> radii, bores;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The first section holds the run's absolute start, the others the step from the section
        // before. The step is taken in double and narrowed afterwards: near 1000000 a float moves
        // in steps of 0.0625, which would spoil short pieces.
        auto* section = new TSection();
        if (i == 0)
            section->Coordinates = CVector3D(static_cast<float>(kept[i].X), static_cast<float>(kept[i].Y),
                                             static_cast<float>(kept[i].Z));
        else
            section->Increment = CVector3D(static_cast<float>(kept[i].X - kept[i - 1].X),
                                           static_cast<float>(kept[i].Y - kept[i - 1].Y),
                                           static_cast<float>(kept[i].Z - kept[i - 1].Z));
        // The last section starts no leg and so has no segment.
        if (i + 1 < kept.size()) {
            TSegment* segment = MakeSegment(kept[i]);
            section->Segment = segment;
            segment->AttachToSection(section);
        }
        run->AddSection(section);
        if (kept[i].ElbowRadius > 0.0) {
            centres.push_back(section);
            radii.push_back(kept[i].ElbowRadius);
            bores.push_back(kept[i].ElbowBore);
        }
    }
    run->RebuildSegmentList();
    // Done before the elbows go in, while section i still matches kept[i].
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
        const int j = kept[static_cast<std::size_t>(i)].Joint;
        if (j < 0)
            continue;
        const TJoint& at = joints[static_cast<std::size_t>(j)];
        if (at.Flange)
            PutOnPoint(pipeline, *run, i, at.Node, new TFlanc());
        if (at.Support)
            PutOnPoint(pipeline, *run, i, at.Node, new TNepodvOpor());
    }
    // The centres are remembered as sections and their index is asked just before each insertion,
    // so an earlier elbow that shifts the numbering does no harm. Where no elbow comes back, there
    // is no bore to set.
    for (std::size_t c = 0; c < centres.size(); ++c)
        if (TElbow* elbow = run->InsertElbow(centres[c]->GetIndex(), static_cast<float>(radii[c]), nullptr))
            elbow->Dh = static_cast<float>(bores[c]);
    run->RebuildSegmentList();
    run->UpdateGeometry();
    pipeline.AppendRun(owned.release());
}

} // namespace

bool BuildPcfPipeline(const TPcfFile& file, double tolerance, TPipeline& pipeline, std::vector<std::string>& notes,
                      std::string& error)
{
    // A tolerance that is negative or not finite counts as 0, which joins identical points only;
    // above 1.0e4 it is cut to that.
    TGraph graph(std::isfinite(tolerance) && tolerance > 0.0 ? std::min(tolerance, 1.0e4) : 0.0);
    graph.Notes = &notes;
    for (const TPcfComponent& c : file.Components)
        graph.AddComponent(c);
    // Supports wait until all pieces are in, whatever their place in the file: one listed before
    // its pipe would otherwise find nothing to rest on.
    for (const TPcfComponent& c : file.Components)
        if (c.Kind == TPcfKind::Support)
            graph.PlaceSupport(c);
    if (graph.Edges.empty()) {
        error = "В файле нет ни одного участка трубопровода";
        return false;
    }
    // Node numbers in the order the joints first appear; a closed loop
    // without branches gets one at its first joint.
    std::int32_t nodes = 0;
    // Joints without edges, such as one marked only by a blind flange, get no number, so the
    // numbers run from 1 without gaps.
    for (std::size_t j = 0; j < graph.Joints.List.size(); ++j)
        if (graph.IsNode(static_cast<int>(j)) && !graph.Joints.List[j].Edges.empty())
            graph.Joints.List[j].Node = ++nodes;
    for (std::size_t j = 0; j < graph.Joints.List.size(); ++j) {
        TJoint& joint = graph.Joints.List[j];
        if (joint.Node == 0)
            continue;
        // A run between two nodes is built from the one that comes first in the list. Its edges
        // are Used by then, so the other node does not build it again backwards.
        for (std::size_t k = 0; k < joint.Edges.size(); ++k)
            if (!graph.Edges[static_cast<std::size_t>(joint.Edges[k])].Used)
                BuildRun(graph, static_cast<int>(j), joint.Edges[k], pipeline);
    }
    // What is still unused lies on loops without a node. The number is set before BuildRun, which
    // reads it for both the start and the end of the run.
    for (std::size_t e = 0; e < graph.Edges.size(); ++e)
        if (!graph.Edges[e].Used) {
            TJoint& joint = graph.Joints.List[static_cast<std::size_t>(graph.Edges[e].A)];
            joint.Node = ++nodes;
            BuildRun(graph, graph.Edges[e].A, static_cast<int>(e), pipeline);
        }
    for (const TJoint& joint : graph.Joints.List)
        if (joint.Tee && joint.Node > 0) {
            // The element takes the main bore from the tee's first end and the branch bore from
            // BRANCH1-POINT; either is 0 if its line gave none.
            auto* tee = new TTroinik();
            tee->Dmag = static_cast<float>(joint.TeeMain);
            tee->Dst = static_cast<float>(joint.TeeBranch);
            TNode* node = pipeline.GetOrCreateNode(joint.Node);
            node->Elements.Append(tee);
            tee->AttachToNode(node);
        }
    return true;
}
