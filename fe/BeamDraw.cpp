// The beam in the FE view: axis, end points and the body of its section,
// plain or in the band colours of its two end values.
#include <cmath>

#include "BeamAxes.h"
#include "BeamFE.h"
#include "FEMaterial.h"
#include "GLEntries.h"
#include "GridSection.h"
#include "FEDrawView.h"
#include "ShowFE.h"
#include "TextError.h"

namespace {
void Vertex(const CVector3D& p)
{
    const float v[3] = {p.x, p.y, p.z};
    CallGL(&CGLEntries::Vertex3fv, v);
}

// ASEC: a box of the section's area whose side ratio keeps its moments'.
bool AsecSides(const CGridSection& s, float& w, float& h)
{
    // The sides multiply to F, and h/w is the square root of JX/JY. For F = 4, JX = 16, JY = 1
    // this gives w = 1 and h = 4: area 4, and moments in the ratio 16 to 1.
    const float F = s.data[CGridSection::F], JX = s.data[CGridSection::JX], JY = s.data[CGridSection::JY];
    // Zero or negative values would break the division and the roots below; the negated form also
    // turns away NaN.
    if (!(F > 0.0f && JX > 0.0f && JY > 0.0f))
        return false;
    w = std::sqrt(F) * std::pow(JY / JX, 0.25f);
    h = std::sqrt(F) * std::pow(JX / JY, 0.25f);
    return true;
}
} // namespace

const CGridSection* CBeamFE::BodySection() const
{
    if (GetSection() != nullptr)
        return GetSection();
    return GetMaterial() != nullptr ? GetMaterial()->GetOwnSection() : nullptr;
}

void CBeamFE::GetEnds(float scale, CVector3D& end0, CVector3D& end1) const
{
    // These points already include the rigid link offsets added by Prepare, so Prepare must have
    // run before anything is drawn.
    end0 = nodePoints[0];
    end1 = nodePoints[1];
    if (show == nullptr || scale == 0.0f)
        return;
    // The presentation has its own node list, whose length is checked here because both entries
    // are indexed next.
    if (show->GetNodeCount() < 2)
        ThrowText("Нарушение дипазона");
    end0 += show->nodes[0].displacement * scale;
    end1 += show->nodes[1].displacement * scale;
}

namespace {
// Steps 1 to 3 of both drawings; false when the simple line was all.
bool DrawAxisAndEnds(const CBeamFE& beam, const TFEDrawView* view)
{
    CVector3D a, b;
    beam.GetEnds(view->deformationScale, a, b);
    // The simple line stands for the whole beam: false makes Draw and DrawContour stop before any
    // section body.
    if (view->simpleLine) {
        view->SetGLColor(0);
        CallGL(&CGLEntries::Begin, GL_LINE_STRIP);
        Vertex(a);
        Vertex(b);
        CallGL(&CGLEntries::End);
        return false;
    }
    // With the outline on, the axis is left out, and the callers draw the body in line mode in the
    // same colour.
    if (!view->outline) {
        view->SetGLColor(view->outlineColour);
        CallGL(&CGLEntries::Begin, GL_LINES);
        Vertex(a);
        Vertex(b);
        CallGL(&CGLEntries::End);
    }
    if (view->nodes) {
        // OpenGL does not accept a point size between Begin and End, so it is set before the
        // points are opened.
        CallGL(&CGLEntries::PointSize, 5.0f);
        CallGL(&CGLEntries::Begin, GL_POINTS);
        Vertex(a);
        Vertex(b);
        CallGL(&CGLEntries::End);
    }
    return true;
}
} // namespace

void CBeamFE::Draw(const TFEDrawView* view)
{
    // The section test comes first, so a beam without a section draws nothing at all, not even its
    // axis. It also keeps FrameOf from dereferencing a null section.
    if (BodySection() == nullptr || !DrawAxisAndEnds(*this, view))
        return;
    if (view->fill)
        DrawSectionBody(view, view->deformationScale, view->fillColour, GL_FILL);
    if (view->outline)
        DrawSectionBody(view, view->deformationScale, view->outlineColour, GL_LINE);
}

void CBeamFE::DrawContour(const TFEDrawView* view)
{
    if (BodySection() == nullptr || !DrawAxisAndEnds(*this, view))
        return;
    DrawSectionContour(view, view->deformationScale);
    if (view->outline)
        DrawSectionBody(view, view->deformationScale, view->outlineColour, GL_LINE);
}

namespace {
// The local frame of the body: origin at end 0 or the middle.
struct BeamFrame {
    CVector3D a, b, X, Y, Z;
    float length = 0.0f;
};

// Takes the axes from the displaced ends, so the body follows the deformed beam. The caller must
// have made sure that BodySection is not null. The length is that of the displaced beam too.
BeamFrame FrameOf(const CBeamFE& beam, float scale)
{
    BeamFrame f;
    beam.GetEnds(scale, f.a, f.b);
    f.length = (f.b - f.a).Length();
    ComputeElementBeamAxes(f.a, f.b, beam.BodySection()->data[CGridSection::ANGLE], f.Y, f.Z, f.X);
    return f;
}
} // namespace

void CBeamFE::DrawSectionBody(const TFEDrawView* view, float scale, std::int32_t colour, std::uint32_t mode) const
{
    const CGridSection* s = BodySection();
    if (GetMaterial() == nullptr || s == nullptr)
        return;
    const BeamFrame f = FrameOf(*this, scale);
    // The polygon mode is global GL state and stays set after the return, so each drawing sets the
    // mode it needs.
    CallGL(&CGLEntries::PolygonMode, GL_FRONT_AND_BACK, static_cast<GLenum>(mode));
    view->SetGLColor(colour);
    const CVector3D middle = (f.a + f.b) * 0.5f;
    // Each case must leave the switch by break, even when AsecSides refuses, so that PopMatrix
    // below balances this push.
    CallGL(&CGLEntries::PushMatrix);
    const float R = s->data[CGridSection::R], S = s->data[CGridSection::S];
    switch (s->kind) {
    case CGridSection::kAsec: {
        float w = 0.0f, h = 0.0f;
        // The box is placed by its middle, while the round sections below start at end 0 and run
        // the full length from there.
        view->ApplyFrame(f.Y, f.Z, f.X, middle);
        if (AsecSides(*s, w, h))
            view->DrawBox(w, h, f.length, true);
        break;
    }
    case CGridSection::kRect:
        view->ApplyFrame(f.Y, f.Z, f.X, middle);
        view->DrawBox(s->data[CGridSection::A], s->data[CGridSection::B], f.length, true);
        break;
    case CGridSection::kTube:
        view->ApplyFrame(f.Y, f.Z, f.X, f.a);
        // R is the mean radius and S the wall thickness: R = 10 and S = 2 give an inner radius of
        // 9 and an outer one of 11.
        view->DrawConeSide(R - S / 2, f.length, 12, false, true);
        view->DrawConeSide(R + S / 2, f.length, 12, true, false);
        view->DrawAnnulus(R - S / 2, R + S / 2, 12, false, false);
        // The beam's X is passed as the third axis of the frame, so a shift along local z moves to
        // end 1 for the closing ring.
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, f.length);
        view->DrawAnnulus(R - S / 2, R + S / 2, 12, true, true);
        break;
    case CGridSection::kSolid:
        view->ApplyFrame(f.Y, f.Z, f.X, f.a);
        view->DrawConeSide(R, f.length, 12, true, true);
        view->DrawDisk(R, 12, false, false);
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, f.length);
        view->DrawDisk(R, 12, true, true);
        break;
    default:
        break;
    }
    CallGL(&CGLEntries::PopMatrix);
}

void CBeamFE::DrawSectionContour(const TFEDrawView* view, float scale) const
{
    const CGridSection* s = BodySection();
    if (show == nullptr || s == nullptr)
        return;
    // GetEnds makes the same check only for a non-zero scale, and the end values are read here at
    // any scale.
    if (show->GetNodeCount() < 2)
        ThrowText("Нарушение дипазона");
    const CVector3D c0 = view->ColorOf(show->nodes[0].value), c1 = view->ColorOf(show->nodes[1].value);
    const auto colour = [](const CVector3D& c) {
        const float v[3] = {c.x, c.y, c.z};
        CallGL(&CGLEntries::Color3fv, v);
    };
    const BeamFrame f = FrameOf(*this, scale);
    const float half = f.length / 2;
    const float R = s->data[CGridSection::R], S = s->data[CGridSection::S];
    CallGL(&CGLEntries::PolygonMode, GL_FRONT_AND_BACK, GL_FILL);
    CallGL(&CGLEntries::PushMatrix);
    // Unlike the plain body, every kind starts at end 0 here, because the halves are placed by
    // steps along the beam.
    view->ApplyFrame(f.Y, f.Z, f.X, f.a);
    switch (s->kind) {
    case CGridSection::kAsec:
    case CGridSection::kRect: {
        float w = s->data[CGridSection::A], h = s->data[CGridSection::B];
        // For ASEC the sides just read from A and B are replaced by computed ones; without usable
        // area and moments no box is drawn.
        if (s->kind == CGridSection::kAsec && !AsecSides(*s, w, h))
            break;
        // Each half box is placed by its own middle. With length 8, half is 4: the first box is
        // centred at 2 and covers 0 to 4, the second is centred at 6 and covers 4 to 8.
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, half / 2);
        colour(c0);
        view->DrawBox(w, h, half, true);
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, half);
        colour(c1);
        view->DrawBox(w, h, half, true);
        break;
    }
    case CGridSection::kTube:
        colour(c0);
        view->DrawAnnulus(R - S / 2, R + S / 2, 12, false, false);
        view->DrawConeSide(R - S / 2, half, 12, false, true);
        view->DrawConeSide(R + S / 2, half, 12, true, true);
        // The two shifts add up: the first reaches the middle, where the colour changes to that of
        // end 1, and the second reaches end 1 for the closing ring.
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, half);
        colour(c1);
        view->DrawConeSide(R - S / 2, half, 12, true, true);
        view->DrawConeSide(R + S / 2, half, 12, true, true);
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, half);
        view->DrawAnnulus(R - S / 2, R + S / 2, 12, false, false);
        break;
    case CGridSection::kSolid:
        colour(c0);
        view->DrawDisk(R, 12, false, false);
        view->DrawConeSide(R, half, 12, true, true);
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, half);
        colour(c1);
        view->DrawConeSide(R, half, 12, true, true);
        CallGL(&CGLEntries::Translatef, 0.0f, 0.0f, half);
        view->DrawDisk(R, 12, true, true);
        break;
    default:
        break;
    }
    CallGL(&CGLEntries::PopMatrix);
}
