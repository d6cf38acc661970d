// The model check of a run: its node numbers, the consistency of its section
// array and geometry, then the checks of its segments and point elements.
// Every finding is one listing line and one count of the input check.
#include <cmath>
#include <vector>

#include "DocumentGlobals.h"
#include "DynLib.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Mass.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Closed runs and node positions are compared with 0.1 mm per axis.
constexpr float ClosingTolerance = 0.1f;
// Neighbouring sections closer than this on every axis make a zero interval.
constexpr float ZeroIntervalTolerance = 0.001f;
// A straight meets an elbow arm in line when the cosine is within this of 1.
constexpr float CollinearTolerance = 0.01f;

void RunError(std::FILE* stream, const TSuperElement& run, int index, const char* finding)
{
    FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s\n", run.GetNumber(), index, finding);
    ++CheckErrorCount;
}

void RunWarning(std::FILE* stream, const TSuperElement& run, int index, const char* finding)
{
    FilePrintf(stream, "[Предупреждение] Участок №%d(%d). %s\n", run.GetNumber(), index, finding);
    ++CheckWarningCount;
}

bool DiffersBeyond(const CVector3D& a, const CVector3D& b, float tolerance)
{
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance ||
           std::fabs(a.z - b.z) > tolerance;
}

// The cosine between a vertex's increment and the arm that follows it: the
// elbow's first arm when an elbow starts there, else the increment of the
// next section with distance 0. 1 at the run's ends, 0 at an intermediate
// point.
float CosToNext(const TSuperElement& run, std::int32_t i)
{
    const std::int32_t count = run.GetSectionCount();
    const TSection* section = run.GetSection(i);
    if (section == nullptr || i == 0 || i == count - 1)
        return 1.0f;
    if (section->Distance != 0.0f)
        return 0.0f;
    CVector3D next;
    if (const TElbow* elbow = dynamic_cast<const TElbow*>(section->Segment)) {
        next = elbow->GetMiddleSection()->Increment;
    } else {
        const TSection* after = nullptr;
        for (std::int32_t j = i + 1; j < count && after == nullptr; ++j)
            if (run.GetSection(j)->Distance == 0.0f)
                after = run.GetSection(j);
        if (after == nullptr)
            return 1.0f;
        next = after->Increment;
    }
    return DotProduct(Normalize(section->Increment), Normalize(next));
}

// Holds the run's section link on the section being checked; clears it
// however the check ends.
class CSectionCursor {
public:
    explicit CSectionCursor(TElement& run) : m_Run(run) {}
    ~CSectionCursor() { m_Run.AttachToSection(nullptr); }
    CSectionCursor(const CSectionCursor&) = delete;
    CSectionCursor& operator=(const CSectionCursor&) = delete;
    void Set(TSection* section) { m_Run.AttachToSection(section); }

private:
    TElement& m_Run;
};

// NRSta 2 for the time of a type 2 check.
class CNRStaOverride {
public:
    CNRStaOverride(TPipeline* pipeline, bool active) : m_Pipeline(active ? pipeline : nullptr)
    {
        if (m_Pipeline != nullptr) {
            m_Saved = m_Pipeline->NRSta;
            m_Pipeline->NRSta = 2;
        }
    }
    ~CNRStaOverride()
    {
        if (m_Pipeline != nullptr)
            m_Pipeline->NRSta = m_Saved;
    }
    CNRStaOverride(const CNRStaOverride&) = delete;
    CNRStaOverride& operator=(const CNRStaOverride&) = delete;

private:
    TPipeline* m_Pipeline;
    std::int32_t m_Saved = 0;
};
} // namespace

bool TSuperElement::CheckModel(std::FILE* stream, int type)
{
    CNRStaOverride nrsta(GetPipeline(), type == 2);
    bool nodesGiven = true;
    if (StartNode == RunValueNotGiven) {
        FilePrintf(stream, "[Ошибка] Участок №%d. Данные участка: не задан номер начала\n", GetNumber());
        ++CheckErrorCount;
        nodesGiven = false;
    }
    if (EndNode == RunValueNotGiven) {
        FilePrintf(stream, "[Ошибка] Участок №%d. Данные участка: не задан номер конца\n", GetNumber());
        ++CheckErrorCount;
        nodesGiven = false;
    }
    // Both parts run, so that the listing shows every finding at once.
    const bool runPassed = CheckRun(stream);
    const bool elementsPassed = CheckElements(stream, type);
    bool passed = runPassed && elementsPassed && nodesGiven;
    if (type != 1) {
        int cursor = RestartIteration;
        while (TMass* mass = NextMass(&cursor))
            if (!mass->CheckModel(stream, type))
                passed = false;
        cursor = RestartIteration;
        while (TDynLib* dynLib = NextDynLib(&cursor))
            if (!dynLib->CheckModel(stream, type))
                passed = false;
    }
    return passed;
}

bool TSuperElement::CheckRun(std::FILE* stream) const
{
    const std::int32_t count = GetSectionCount();
    bool passed = true;
    auto error = [&](std::int32_t index, const char* finding) {
        RunError(stream, *this, index, finding);
        passed = false;
    };

    if (count < 2) {
        error(0, "Задано меньше 2-х сечений.");
        if (count == 0)
            ThrowText("Нарушение дипазона");
    }
    if (Sections[0]->Distance != 0.0f)
        error(0, "Первый элемент - не координата.");
    if (Sections[count - 1]->Distance != 0.0f)
        error(count - 1, "Последний элемент - не координата.");
    for (std::int32_t i = 0; i < count; ++i)
        if (Sections[i]->HasInvalidIncrement())
            error(i, "Неверное вещественное значение.");

    // The vertex before and after each intermediate point, found in one pass
    // each way so that long legs cost no more than short ones.
    std::vector<std::int32_t> vertexAfter(static_cast<std::size_t>(count), -1);
    for (std::int32_t i = count - 2; i >= 0; --i)
        vertexAfter[i] = Sections[i + 1]->Distance == 0.0f ? i + 1 : vertexAfter[i + 1];
    std::int32_t vertexBefore = Sections[0]->Distance == 0.0f ? 0 : -1;
    for (std::int32_t i = 1; i < count; ++i) {
        const float d = Sections[i]->Distance;
        if (d == 0.0f) {
            vertexBefore = i;
            continue;
        }
        if (d < 0.0f)
            error(i, "Отрицательное значение смещения.");
        else if (Sections[i - 1]->Distance != 0.0f && Sections[i - 1]->Distance >= d)
            error(i, "Ошибка в задании смещения.");
        const std::int32_t after = vertexAfter[i];
        if (vertexBefore >= 0 && after >= 0) {
            const CVector3D& a = Sections[vertexBefore]->Coordinates;
            const CVector3D& b = Sections[after]->Coordinates;
            const double dx = static_cast<double>(b.x) - a.x;
            const double dy = static_cast<double>(b.y) - a.y;
            const double dz = static_cast<double>(b.z) - a.z;
            if (d >= static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)))
                error(i, "Смещение больше или равно длине детали.");
        }
    }

    for (std::int32_t k = 0; k + 1 < count; ++k)
        if ((Sections[k + 1]->Coordinates - Sections[k]->Coordinates).IsZero(ZeroIntervalTolerance))
            error(k, "Нулевая длина отрезка.");
    for (std::int32_t i = 1; i < count; ++i)
        if (Sections[i]->Distance != 0.0f && Sections[i]->Segment != nullptr)
            error(i, "Деталь в сечении, заданном смещением");

    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const TElbow* elbow = dynamic_cast<const TElbow*>(Sections[i]->Segment);
        if (elbow == nullptr)
            continue;
        if (!elbow->CanFitRadius())
            error(i, "Невозможно вписать гиб");
        if (std::fabs(CosToNext(*this, i) - 1.0f) > CollinearTolerance)
            RunWarning(stream, *this, i, "Несоосная стыковка с отводом");
        const std::int32_t end = vertexAfter[i];
        if (end >= 0 && std::fabs(CosToNext(*this, end) - 1.0f) > CollinearTolerance)
            RunWarning(stream, *this, end, "Несоосная стыковка с отводом");
    }

    if (StartNode == EndNode &&
        DiffersBeyond(Sections[0]->Coordinates, Sections[count - 1]->Coordinates, ClosingTolerance))
        error(0, "Координаты начала и конца участка не совпадают при совпадении номеров.");
    return passed;
}

bool TSuperElement::CheckElements(std::FILE* stream, int type)
{
    CSectionCursor cursor(*this);
    bool passed = true;
    std::int32_t at = RestartIteration;
    while (TSection* s = NextSection(&at)) {
        cursor.Set(s);
        if (TSegment* segment = s->GetSegmentForKind(0))
            if (!segment->CheckModel(stream, type))
                passed = false;
        for (TElement* element : s->Elements)
            if (!element->CheckModel(stream, type))
                passed = false;
    }
    return passed;
}
