// The run ends of the tee with weld seams, filled by the generator from the
// rings at the zone's ends to even end rings, and the model's loads: the
// supports, variants and end loads of the tee without seams on the three
// end rings, the generator's faces given their pressure or heat exchange,
// and every inner-surface node the operating temperature.
#include <cmath>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeDofValues.h"
#include "OrvTroinik.h"
#include "TextError.h"
#include "WeldSeamTee.h"

namespace {
constexpr double Pi = 3.141592653589793;
} // namespace

void TWeldSeamTee::BuildRunEnd(bool plus)
{
    const float Ri = R - s;
    CNodeGrid& end = plus ? endPlus : endMinus;
    const CNodeGrid& start = plus ? top : bottom;
    const float zE = R * std::tan(b) + (plus ? halfRun : -halfRun);
    for (int j = 0; j < K; ++j) {
        const float phi = static_cast<float>(Pi / 2.0 - 2.0 * Pi * j / K);
        const CVector3D in = RunPoint(Ri, phi, zE), out = RunPoint(R, phi, zE);
        Column(end, j, in, out, LiningPoint(in, out, false), false);
    }
    CloseRing(end);
    const CGridNode* from = start.At(0, 0);
    if (from == nullptr)
        ThrowText("Индекс вне диапазона");
    const float D = plus ? end.At(0, 0)->coords.z - from->coords.z : from->coords.z - end.At(0, 0)->coords.z;
    const float a = 2.0f * static_cast<float>(2.0 * Pi * Ri / K);
    float size = a, ratio = 1.0f;
    const int n = TeeEndZoneGrading(D, a, size, ratio);
    endLayers[plus ? 0 : 1] = n;
    const float band = lining ? tee.RunLayerThickness : 0.0f;
    // The end supports' face records ride on the last layer.
    CElementAttachList supports;
    const int key = Structural() ? EndSupportKey(plus) : 0;
    if (key != 0)
        FillEndSupportFace(plus, *supports.GetOrAddWinklerFace(key));
    generator.FillBetweenGridsPolar(frame.model.get(), R, s, start, end, 2, &size, &ratio, n, MaterialNumber(runMat),
                                    MaterialNumber(liningMat), band, nL, 2, key != 0 ? &supports : nullptr);
}

void TWeldSeamTee::BuildRunEnds()
{
    BuildRunEnd(true);
    BuildRunEnd(false);
    // The cylinder fill leaves the slots it reserves empty and appends
    // behind them: the model is handed over without holes.
    frame.model->CompactElements();
    frame.model->CompactNodes();
}

void TWeldSeamTee::FinishLoads()
{
    workNodes.clear();
    intersection.SetSize(0, 0);
    CGridModel& model = *frame.model;
    if (Structural()) {
        ApplySupportsAndLoads();
        if (p != 0.0f)
            for (int e = 1; e <= model.elements.GetCount(); ++e)
                if (CBaseFE* element = model.GetElement(e); element != nullptr && (element->flags & 0x2000) != 0)
                    element->GetOrAddFacePressure(1, 1)->value = p;
        return;
    }
    for (int e = 1; e <= model.elements.GetCount(); ++e)
        if (CBaseFE* element = model.GetElement(e); element != nullptr && (element->flags & 0x1000) != 0) {
            CWinklerFace* face = AddFaceRecord(*element, 2);
            face->values[0] = tee.WinklerValue1;
            face->values[1] = tee.WinklerValue2;
        }
    // One inner surface, one temperature: the generator's inner nodes as the
    // builder's own.
    for (int n = 1; n <= model.nodes.GetCount(); ++n)
        if (CGridNode* node = model.GetNode(n); node != nullptr && (node->meshCode & kRowFirstBit) != 0)
            node->GetOrAddConstraints()->SetValue(1, innerTemperature);
}
