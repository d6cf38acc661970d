// The selected plates of the model as a Gmsh geometry script: points with
// their mesh length, lines and circle arcs, a line loop per contour, a plane
// surface per plate and the recombine statement of quadrilateral plates.
#include "GModel.h"
#include "TextTools.h"

namespace {

// Entity counters of one export; curves and line loops share a counter so
// that their numbers never collide.
struct TGmshCounters {
    std::int32_t Points = 0;
    std::int32_t Curves = 0;
    std::int32_t Surfaces = 0;
    std::int32_t Spare = 0;
};
TGmshCounters Counters;

// Collects whether every piece of text reached the stream.
class TScriptOut {
public:
    explicit TScriptOut(std::FILE* stream) : m_Stream(stream) {}

    template <class... A>
    void Print(const char* format, A... args)
    {
        int written;
        // A line without values is written as it stands.
        if constexpr (sizeof...(A) == 0)
            written = FilePrintf(m_Stream, "%s", format);
        else
            written = FilePrintf(m_Stream, format, args...);
        if (written < 0)
            m_Failed = true;
    }
    bool Good() const { return !m_Failed && m_Stream && !std::ferror(m_Stream); }

private:
    std::FILE* m_Stream;
    bool m_Failed = false;
};

void WritePoints(TScriptOut& out, const TGContour& contour, bool ownMeshSize)
{
    for (TGEdge* edge : contour.Edges) {
        TGNode* start = edge->GetStart();
        start->SetNumber(++Counters.Points);
        const double size = ownMeshSize ? start->MeshSize : 0.8f;
        out.Print("Point(%d)={%G,%G,%G,%G};\n", start->GetNumber(), double(start->Position.x),
                  double(start->Position.y), double(start->Position.z), size);
        if (TGNode* middle = edge->GetMiddle()) {
            middle->SetNumber(++Counters.Points);
            CVector3D centre;
            edge->GetArcCentre(centre);
            out.Print("Point(%d)={%G,%G,%G,%G};\n", middle->GetNumber(), double(centre.x), double(centre.y),
                      double(centre.z), double(0.8f));
        }
    }
}

void WriteCurves(TScriptOut& out, const TGContour& contour)
{
    for (TGEdge* edge : contour.Edges) {
        edge->SetNumber(++Counters.Curves);
        if (edge->Radius != 0.0f && edge->GetMiddle())
            out.Print("Circle(%d)={%d,%d,%d};\n", edge->GetNumber(), edge->GetStart()->GetNumber(),
                      edge->GetMiddle()->GetNumber(), edge->GetEnd()->GetNumber());
        else
            out.Print("Line(%d)={%d,%d};\n", edge->GetNumber(), edge->GetStart()->GetNumber(),
                      edge->GetEnd()->GetNumber());
    }
}

void WriteLoop(TScriptOut& out, TGContour& contour)
{
    contour.SetNumber(++Counters.Curves);
    out.Print("Line Loop(%d)={", contour.GetNumber());
    const TGEdge* last = contour.Edges.Last();
    for (const TGEdge* edge : contour.Edges) {
        if (edge == last)
            out.Print("%d", edge->GetNumber());
        else
            out.Print("%d,", edge->GetNumber());
    }
    out.Print("};\n");
}

} // namespace

bool TGPolygon::WriteGmshGeometry(std::FILE* stream)
{
    TScriptOut out(stream);
    WritePoints(out, Outline, true);
    for (TGHole* hole : Holes)
        WritePoints(out, *hole, false);
    WriteCurves(out, Outline);
    for (TGHole* hole : Holes)
        WriteCurves(out, *hole);
    WriteLoop(out, Outline);
    for (TGHole* hole : Holes)
        WriteLoop(out, *hole);
    SetNumber(++Counters.Surfaces);
    out.Print("Plane Surface(%d)={%d", GetNumber(), Outline.GetNumber());
    for (const TGHole* hole : Holes)
        out.Print(",%d", hole->GetNumber());
    out.Print("};\n");
    if (Recombine != 0)
        out.Print("Recombine Surface {%d};\n", GetNumber());
    return out.Good();
}

bool TGModel::ExportGmshGeometry(std::FILE* stream)
{
    Counters = TGmshCounters();
    for (TGObject* object : Objects)
        object->SetNumber(0);
    bool good = true;
    for (TGObject* object : Selected) {
        // A line or beam goes to an edge writer that writes nothing.
        if (TGPolygon* plate = dynamic_cast<TGPolygon*>(object))
            good = plate->WriteGmshGeometry(stream) && good;
    }
    return good && stream && std::fflush(stream) == 0 && !std::ferror(stream);
}
