// Runs of early releases brought into the current model after reading: the
// corner layout of elbows, segments at intermediate points, valves split into
// pieces, old insulation and soil data and general supports that stood in for
// the later support kinds.
#include <cmath>
#include <utility>
#include <vector>

#include "Armature.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Elbow.h"
#include "Ground.h"
#include "NaprOpor.h"
#include "Nkolc.h"
#include "NepodvOpor.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Reducer.h"
#include "Rigid.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"

namespace {
const char* const RangeText = "Нарушение дипазона";
constexpr int CommonOporKind = 206;

// A pipe of the run's own, not one of the fittings derived from the pipe kinds.
bool IsPlainPipe(const TSegment* segment)
{
    return dynamic_cast<const TPipe*>(segment) != nullptr && dynamic_cast<const TNkolc*>(segment) == nullptr &&
           dynamic_cast<const TArmature*>(segment) == nullptr && dynamic_cast<const TCompense*>(segment) == nullptr &&
           dynamic_cast<const TReducer*>(segment) == nullptr && dynamic_cast<const TRigid*>(segment) == nullptr;
}

// Whether a vertex must stand between two segments of an old run.
bool KindsDiffer(const TSegment* a, const TSegment* b)
{
    const auto* valveA = dynamic_cast<const TArmature*>(a);
    const auto* valveB = dynamic_cast<const TArmature*>(b);
    if ((valveA != nullptr) != (valveB != nullptr))
        return true;
    const auto* profileA = dynamic_cast<const TNkolc*>(a);
    const auto* profileB = dynamic_cast<const TNkolc*>(b);
    if ((profileA != nullptr) != (profileB != nullptr))
        return true;
    if (profileA != nullptr && profileA->NkolcDataDiffers(profileB))
        return true;
    return (dynamic_cast<const TCompense*>(a) != nullptr) != (dynamic_cast<const TCompense*>(b) != nullptr);
}

bool Fixed(float v)
{
    return v == 1.0f;
}
} // namespace

void TSuperElement::ConvertCornerElbows()
{
    const std::int32_t count = GetSectionCount();
    for (std::int32_t k = 0; k < count;) {
        TElbow* elbow = FindElbowAt(k);
        if (elbow == nullptr) {
            ++k;
            continue;
        }
        const std::int32_t c = k + 1;
        if (c >= count)
            ThrowText(RangeText);
        TSection* corner = Sections[static_cast<std::size_t>(c)];
        const CVector3D a = Normalize(corner->Increment);
        std::int32_t j = c + 1;
        while (j < count && (Sections[static_cast<std::size_t>(j)]->Distance != 0.0f || IsElbowAt(j)))
            ++j;
        if (j >= count)
            ThrowText(RangeText);
        TSection* next = Sections[static_cast<std::size_t>(j)];
        const CVector3D b = Normalize(next->Increment);

        const float k0 = DotProduct(a, b);
        float t = 0.0f;
        if (k0 != -1.0f) {
            const float r = (1.0f - k0) / (1.0f + k0);
            t = r > 0.0f ? std::sqrt(r) : 0.0f;
        }
        const float arm = t * elbow->R;
        Sections[static_cast<std::size_t>(k)]->Increment = corner->Increment - a * arm;
        elbow->MiddleSection.Increment = a * arm;
        corner->Increment = b * arm;
        next->Increment -= b * arm;
        k += 2;
    }
}

void TSuperElement::UpgradeAfterRead(const TPipe& P, bool /*soilSplit: never asked for*/)
{
    const std::int32_t release = GetPipeline() != nullptr ? GetPipeline()->Release : ProgramRelease;

    // A vertex wherever valves, profiles or expansion joints begin or end.
    for (std::int32_t i = 1; i < GetSectionCount(); ++i)
        if (KindsDiffer(Sections[static_cast<std::size_t>(i - 1)]->Segment, Sections[static_cast<std::size_t>(i)]->Segment))
            PromotePointToVertex(i);

    // A valve stored in pieces becomes one valve of the whole weight.
    for (std::int32_t i = 0; i < GetSectionCount(); ++i) {
        auto* valve = dynamic_cast<TArmature*>(Sections[static_cast<std::size_t>(i)]->Segment);
        if (valve == nullptr)
            continue;
        for (std::int32_t k = i + 1; IsIntermediateAt(k); ++k) {
            auto* piece = dynamic_cast<TArmature*>(Sections[static_cast<std::size_t>(k)]->Segment);
            if (piece == nullptr)
                break;
            valve->Wmat += piece->Wmat;
            DeleteSegmentAt(k);
        }
    }

    if (release < 200511) {
        const TSegmentLoad& common = FirstLoad(P);
        for (TSection* section : Sections)
            if (auto* profile = dynamic_cast<TNkolc*>(section->Segment)) {
                TSegmentLoad& own = FirstLoad(*profile);
                own.PipeQ1 = common.PipeQ1;
                own.PipeQ2 = common.PipeQ2;
                own.PipeQ3 = common.PipeQ3;
            }
    }

    // Every vertex without a segment gets a pipe like the last plain pipe
    // before it, or the file's common pipe data.
    TPipe work;
    work.Dh = P.Dh;
    work.S = P.S;
    work.C1 = P.C1;
    {
        const TSegmentLoad& common = FirstLoad(P);
        TSegmentLoad& own = FirstLoad(work);
        own.PipeQpro = common.PipeQpro;
        own.PipeQ1 = common.PipeQ1;
        own.PipeQ2 = common.PipeQ2;
        own.PipeQ3 = common.PipeQ3;
        own.PipeM3 = common.PipeM3;
    }
    work.Qmat = P.Qmat;
    work.Qiso = P.Qiso;
    work.Siso = P.Siso;
    for (std::int32_t j = 0; j + 1 < GetSectionCount(); ++j) {
        TSection* section = Sections[static_cast<std::size_t>(j)];
        if (IsPlainPipe(section->Segment)) {
            const auto* pipe = static_cast<const TPipe*>(section->Segment);
            work.AssignPipeAttrib(pipe);
            work.Assign(*pipe);
            if (IsIntermediateAt(j))
                PromotePointToVertex(j);
        } else if (section->Segment == nullptr && section->IsVertex()) {
            TPipe* pipe = GetPipe(j);
            pipe->AssignPipeAttrib(&work);
            pipe->Assign(work);
        }
    }

    for (std::int32_t i = 0; i < GetSectionCount(); ++i) {
        auto* pipe = dynamic_cast<TPipe*>(Sections[static_cast<std::size_t>(i)]->Segment);
        if (pipe == nullptr)
            continue;
        // Up to 200603 the soil element held the casing diameter.
        if (release <= 200603)
            if (const TGround* soil = FindGroundAtSection(i))
                pipe->Siso = (soil->LegacyDiameter - pipe->Dh) * 0.5f;
        if (pipe->Siso < 0.0f)
            pipe->Siso = 0.0f;
    }

    ReplaceCommonSupports();

    for (std::int32_t i = 0; i < GetSectionCount(); ++i)
        if (IsIntermediateAt(i) && Sections[static_cast<std::size_t>(i)]->Segment != nullptr)
            DeleteSegmentAt(i);
}

namespace {
// The leg direction at a support: its own increment at a vertex that does
// not end an elbow, else that of the next vertex.
CVector3D LegDirectionAt(const TSuperElement& run, std::int32_t i)
{
    const TSection* section = run.GetSection(i);
    if (section != nullptr && section->IsVertex() && !section->EndsElbow())
        return section->Increment;
    for (std::int32_t j = (i < 0 ? ~i : i) + 1; j < run.GetSectionCount(); ++j) {
        const TSection* vertex = run.GetSection(j);
        if (vertex->Distance == 0.0f && !vertex->StartsElbow())
            return vertex->Increment;
    }
    return CVector3D();
}

enum class TSupportKind { Anchor, Fixed, Sliding, Guide, General };

TSupportKind KindFor(const TCommonOpor& general, const CVector3D& u)
{
    const TSixValues& fixity = general.Stiffness.At(0);
    general.Displacements.At(0); // an index fault without a displacement record
    const float* f = fixity.Values;
    if (Fixed(f[0]) && Fixed(f[1]) && Fixed(f[3]) && Fixed(f[4]) && Fixed(f[5]))
        return TSupportKind::Anchor;
    if (Fixed(f[0]) && Fixed(f[1]) && Fixed(f[2]) && f[3] == 0.0f && f[4] == 0.0f && f[5] == 0.0f)
        return TSupportKind::Fixed;
    const bool noRotation = f[3] == 0.0f && f[4] == 0.0f && f[5] == 0.0f;
    if (noRotation && ((general.LCS == 1 && f[0] == 0.0f && Fixed(f[1]) && f[2] == 0.0f) ||
                       (general.LCS == 0 && f[0] == 0.0f && f[1] == 0.0f && Fixed(f[2]))))
        return TSupportKind::Sliding;
    if (general.LCS == 0) {
        if (f[0] == 0.0f && f[1] != 0.0f && f[2] != 0.0f && u.x != 0.0f && std::fabs(u.y) < 0.001f)
            return TSupportKind::Guide;
        if (f[0] != 0.0f && f[1] == 0.0f && f[2] != 0.0f && u.y != 0.0f && std::fabs(u.x) < 0.001f)
            return TSupportKind::Guide;
    } else if (f[0] != 0.0f && f[1] != 0.0f && f[2] == 0.0f) {
        return TSupportKind::Guide;
    }
    return TSupportKind::General;
}

// The support of the class at the section, or a new one put there; null
// when the section refuses it.
template <class Support>
Support* SupportAt(TSuperElement& run, std::int32_t i, Support* (TSuperElement::*find)(int) const,
                   bool (TSuperElement::*add)(int, Support*))
{
    if (Support* found = (run.*find)(i))
        return found;
    auto* made = new Support();
    if ((run.*add)(i, made))
        return made;
    delete made;
    return nullptr;
}
} // namespace

void TSuperElement::ReplaceCommonSupports()
{
    // Gathered first: the walk must not run over lists that change under it.
    std::vector<std::pair<std::int32_t, TCommonOpor*>> generals;
    int cursor = RunValueNotGiven;
    while (TCommonOpor* general = NextCommonOpor(&cursor))
        generals.emplace_back(cursor, general);

    for (const auto& [i, general] : generals) {
        TOpor* replacement = nullptr;
        switch (KindFor(*general, LegDirectionAt(*this, i))) {
        case TSupportKind::Anchor:
            replacement = SupportAt<TMertvOpor>(*this, i, &TSuperElement::FindMertvOporAtSection,
                                                &TSuperElement::AddMertvOporAtSection);
            break;
        case TSupportKind::Fixed:
            replacement = SupportAt<TNepodvOpor>(*this, i, &TSuperElement::FindNepodvOporAtSection,
                                                 &TSuperElement::AddNepodvOporAtSection);
            break;
        case TSupportKind::Sliding:
            replacement = SupportAt<TSlideOpor>(*this, i, &TSuperElement::FindSlideOporAtSection,
                                                &TSuperElement::AddSlideOporAtSection);
            break;
        case TSupportKind::Guide:
            replacement = SupportAt<TNaprOpor>(*this, i, &TSuperElement::FindNaprOporAtSection,
                                               &TSuperElement::AddNaprOporAtSection);
            break;
        case TSupportKind::General:
            break;
        }
        if (replacement == nullptr)
            continue;
        replacement->AssignFromCommonOpor(general);
        if (TSection* section = GetSection(i))
            delete section->DetachElementOfKind(CommonOporKind);
    }
}
