// The vibration strength assessment: point by point the pipe data, the
// vibration response per frequency step and the static stresses go to the
// vibration library, which writes its verdict into the open report; the
// document writes the headings between its outputs.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "ByteBuffer.h"
#include "Cp1251.h"
#include "ElementIterators.h"
#include "ElementKindTable.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "Segment.h"
#include "SharedLibrary.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "Support.h"
#include "VibrMeterage.h"
#include "VibrStrength.h"

namespace {

using TCalcVibrStrength = int (*)(int file, const void* block);

constexpr int PipeKind = 101;
constexpr int ElbowKind = 102;
constexpr int ReducerKind = 106;
// Of the tee element (TTroinik) on a node.
constexpr int TeeKind = 4;

// FillPoint alone applies this test: a section on another kind still gets its heading, then a line
// saying that the part is not assessed, and the library is not called. FillNode sends end segments
// without it.
bool IsAssessedKind(int kind)
{
    return kind == PipeKind || kind == ElbowKind || kind == ReducerKind;
}

bool HasSupport(const TNode& node)
{
    for (const TElement* element : node.Elements)
        if (dynamic_cast<const TSupport*>(element) != nullptr)
            return true;
    return false;
}

const TVibrMeterage* FirstMeterage(const TNode& node)
{
    for (const TElement* element : node.Elements)
        if (const auto* meterage = dynamic_cast<const TVibrMeterage*>(element))
            return meterage;
    return nullptr;
}

} // namespace

// One command's report, library entry, record and buffer.
class TVibrAssessment {
public:
    // Reads VibrationResults without a test, so build it only after AssessVibrationStrength has
    // found the results present. The step count set here fixes the size of Record.Steps, and the
    // fill loops run over that size, not over the length of the series they read.
    TVibrAssessment(TPipelineDoc& document, int file, TCalcVibrStrength calc)
        : Document(document), File(file), Calc(calc)
    {
        Record.Norm = document.NormCode;
        Record.VibrationMode = document.NRVib;
        Record.SetStepCount(VibrationResults->FrequencyCount);
    }

    // The measurements stay in Record until the next call, so this has to come before the
    // FillPoint or FillNode they belong to.
    void SetMeasurement(const TVibrMeterage& meterage) { Record.SetMeasurements(meterage); }

    void FillPoint(const TSuperElement& run, std::int32_t c);
    void FillNode(const TNode& node);

private:
    void SetDisplacements(const TSection* section);
    void SetSide(const std::vector<TStressPairs>& elements, int value, float staticStress);
    void Send();
    // The run's place in the model's run order; the list keeps mutable pointers.
    std::int32_t RunIndex(const TSuperElement* run) const
    {
        return Document.GetRuns().IndexOf(const_cast<TSuperElement*>(run));
    }
    // The segment judged on a side of section c: null when there is none.
    static const TSegment* SideSegment(const TSuperElement& run, std::int32_t c, int side);

    TPipelineDoc& Document;
    int File;
    TCalcVibrStrength Calc;
    // One record serves the whole command. The fill methods overwrite parts of it, so whatever a
    // step does not set keeps its value from the entry before.
    TVibrStrength Record;
    CByteBuffer Buffer;
};

void TVibrAssessment::SetDisplacements(const TSection* section)
{
    const std::vector<TSixValues> series = VibrationResults->ReadSectionSeries(section, false);
    for (std::size_t k = 0; k < Record.Steps.size(); ++k) {
        TVibrStep& step = Record.Steps[k];
        step.Frequency = VibrationResults->GetFrequency(static_cast<std::int32_t>(k));
        // A series shorter than the step count gives zeros beyond its end: with 5 steps and 3
        // entries, steps 3 and 4 get zero displacements instead of keeping those of the previous
        // point.
        const TSixValues values = k < series.size() ? series[k] : TSixValues{};
        std::copy(std::begin(values.Values), std::end(values.Values), std::begin(step.Displacements));
    }
}

// Gives each step its own force but one common static stress, since the static result does not
// depend on frequency. The value argument is an index into an element's stress values: FillPoint
// passes 0 for side 0 and 2 for side 1. Steps past the end of elements get zero force.
void TVibrAssessment::SetSide(const std::vector<TStressPairs>& elements, int value, float staticStress)
{
    for (std::size_t k = 0; k < Record.Steps.size(); ++k) {
        Record.Steps[k].Force = k < elements.size() ? elements[k].Values[value] : 0.0f;
        Record.Steps[k].StaticStress = staticStress;
    }
}

void TVibrAssessment::Send()
{
    // The library's entry with the open report; the buffer is sized anew only
    // when the measurement points change the record's size.
    struct TEntry : TVibrStrengthLibrary {
        TEntry(int file, TCalcVibrStrength calc) : File(file), Calc(calc) {}
        int CalcVibrStrength(CByteBuffer& buffer) override { return Calc(File, buffer.GetData()); }
        int File;
        TCalcVibrStrength Calc;
    } entry(File, Calc);
    SendVibrStrength(Record, Buffer, entry);
}

const TSegment* TVibrAssessment::SideSegment(const TSuperElement& run, std::int32_t c, int side)
{
    // A negative c is the bitwise complement of a section index: -3 stands for section 2, since
    // ~(-3) is 2. Both sides then get the segment of that section.
    if (c < 0) {
        const TSection* start = run.GetSection(~c);
        return start != nullptr ? start->Segment : nullptr;
    }
    // After an elbow's start section lies the elbow itself, though the
    // vertex test leaves elbow starts out.
    if (side == 1 && (run.IsVertex(c) || run.IsElbowAt(c)))
        return run.GetSection(c)->Segment;
    // Side 0 comes here, and so does side 1 of a section that is neither a vertex nor an elbow
    // start, so inside a segment both sides give the same one. With no vertex before c the result
    // is null and FillPoint leaves that side out.
    const std::int32_t vertex = run.FindVertexBefore(c);
    const TSection* before = vertex >= 0 ? run.GetSection(vertex) : nullptr;
    return before != nullptr ? before->Segment : nullptr;
}

void TVibrAssessment::FillPoint(const TSuperElement& run, std::int32_t c)
{
    const std::int32_t runIndex = RunIndex(&run);
    // A negative c reads two result points past the first point of its section: for c = -3 that is
    // ResultPointOfSection(2, 0) + 2.
    const std::int32_t u = c < 0 ? run.ResultPointOfSection(~c, 0) + 2 : run.ResultPointOfSection(c, 0);
    float left[2] = {}, right[2] = {};
    StaticResults->GetPointStressPairs(runIndex, u, left, right);
    SetDisplacements(run.GetSection(c));
    const std::vector<TStressPairs> elements = VibrationResults->ReadElementSeries(&run, c);
    // Both sides share the displacements and the element series read above; they differ in
    // segment, element value and static stress. A section with a segment on both sides therefore
    // gets two headed entries.
    for (const int side : {0, 1}) {
        const TSegment* segment = SideSegment(run, c, side);
        if (segment == nullptr)
            continue;
        Record.FillFromSegment(*segment);
        SetSide(elements, side == 0 ? 0 : 2, side == 0 ? left[0] : right[0]);
        const int kind = segment->GetKindCode();
        // dprintf writes straight to the descriptor without a stdio buffer, so the heading lands
        // before what the library writes through the same descriptor. A buffered stream would need
        // a flush before each Send.
        if (c < 0)
            dprintf(File, "Участок №%d (%d-%d), сечение №%d (Отвод)\n", run.GetNumber(), run.GetStartNode(),
                    run.GetEndNode(), -c);
        else if (const char* name = GetElementKindName(kind))
            dprintf(File, "Участок №%d (%d-%d), сечение №%d (%s)\n", run.GetNumber(), run.GetStartNode(),
                    run.GetEndNode(), c, name);
        else
            dprintf(File, "Участок №%d (%d-%d), сечение №%d ()\n", run.GetNumber(), run.GetStartNode(),
                    run.GetEndNode(), c);
        if (IsAssessedKind(kind)) {
            Send();
            if (run.FindSupportAtSection(c) != nullptr)
                dprintf(File, "ПРЕДУПРЕЖДЕНИЕ: в сечении установлена опорная конструкция\n");
        } else {
            dprintf(File, "\tПрочность детали данного типа не оценивается\n");
        }
        dprintf(File, "\n");
    }
}

void TVibrAssessment::FillNode(const TNode& node)
{
    const std::int32_t number = node.GetNumber();
    std::vector<TSegment*> segments;
    node.CollectSegments(segments);
    // All run ends at the node share this one set of displacements, and the tee entry further down
    // is sent with it as well.
    SetDisplacements(node.GetSection());
    for (const TSegment* segment : segments) {
        const TSuperElement* run = segment->GetRun();
        if (run == nullptr)
            continue;
        Record.FillFromSegment(*segment);
        // Picks the run's end that lies at this node: for node 7, a run 7-9 is read at section 0
        // and a run 3-7 at its last index.
        const std::int32_t c = run->GetStartNode() == number ? 0 : run->GetLastIndex();
        float left[2] = {}, right[2] = {};
        StaticResults->GetPointStressPairs(RunIndex(run), run->ResultPointOfSection(c, 0), left, right);
        SetSide(VibrationResults->ReadElementSeries(run, c), 0, left[0]);
        dprintf(File, "Узел №%d. Участок №%d (%d-%d)\n", number, run->GetNumber(), run->GetStartNode(),
                run->GetEndNode());
        Send();
        if (HasSupport(node))
            dprintf(File, "ПРЕДУПРЕЖДЕНИЕ: в узле установлена опорная конструкция\n");
    }
    if (node.FindElementOfKind(TeeKind) == nullptr)
        return;
    dprintf(File, "Узел №%d. Тройник\n", number);
    // The pipe data stay those of the last end segment.
    if (const TTeeResult* tee = StaticResults->FindTee(number)) {
        const std::vector<float> values = VibrationResults->ReadTeeStressSeries(number);
        for (std::size_t k = 0; k < Record.Steps.size(); ++k) {
            Record.Steps[k].Force = k < values.size() ? values[k] : 0.0f;
            Record.Steps[k].StaticStress = tee->Value;
        }
        Send();
    } else {
        dprintf(File, "\tТройник не найден в результатах статического расчёта\n");
    }
    dprintf(File, "\n");
}

void TPipelineDoc::CheckVibrationStrength()
{
    // Mode 2 goes through the sections without measurements; mode 1 works only where measurements
    // exist and asks for them when the document has none. With other values the command does
    // nothing.
    if (NRVib == 2) {
        AssessVibrationStrengthAtSections();
    } else if (NRVib == 1) {
        if (HasVibrMeterage())
            AssessVibrationStrengthAtMeasurements();
        else
            GetShellServices().ShowTrayBalloon(
                "Требуются результаты виброизмерений для оценки вибропрочности при расчёте по собственным формам!",
                nullptr, BalloonWarning);
    }
}

void TPipelineDoc::CheckVibrationStrengthUpdate(TActionBinding& binding)
{
    binding.SetEnabled(VibrationResults != nullptr);
}

void TPipelineDoc::AssessVibrationStrengthAtSections()
{
    AssessVibrationStrength([this](TVibrAssessment& a) {
        for (const TSuperElement* run : GetRuns()) {
            const std::int32_t last = run->GetLastIndex();
            std::int32_t c = RestartIteration;
            // NextSection moves c on, and the same c is the section argument of FillPoint. The
            // last index is passed over.
            while (run->NextSection(&c) != nullptr)
                if (c != last)
                    a.FillPoint(*run, c);
        }
        for (const TNode* node : GetNodes())
            if (node->FindElementOfKind(TeeKind) != nullptr)
                a.FillNode(*node);
    });
}

void TPipelineDoc::AssessVibrationStrengthAtMeasurements()
{
    AssessVibrationStrength([this](TVibrAssessment& a) {
        for (const TSuperElement* run : GetRuns()) {
            int cursor = RestartIteration;
            // The cursor that NextVibrMeterage moves on is also the section given to FillPoint, so
            // nothing inside the loop may change it.
            while (const TVibrMeterage* meterage = run->NextVibrMeterage(&cursor)) {
                a.SetMeasurement(*meterage);
                a.FillPoint(*run, cursor);
            }
        }
        for (const TNode* node : GetNodes())
            if (const TVibrMeterage* meterage = FirstMeterage(*node)) {
                a.SetMeasurement(*meterage);
                a.FillNode(*node);
            }
    });
}

// The common frame of both variants. Missing results, stage, library or entry point are refused
// before the report is opened, so a refusal adds no heading to the file. The fill callback runs
// with the report open and the stresses loaded.
void TPipelineDoc::AssessVibrationStrength(const std::function<void(TVibrAssessment&)>& fill)
{
    TShellServices& shell = GetShellServices();
    if (StaticResults == nullptr) {
        shell.ShowTrayBalloon("Для оценки вибропрочности необходимы результаты статического расчёта", nullptr,
                              BalloonWarning);
        return;
    }
    if (VibrationResults == nullptr) {
        shell.ShowTrayBalloon("Для оценки вибропрочности необходимы результаты вибрационного расчёта", nullptr,
                              BalloonWarning);
        return;
    }
    // The static stresses: the first stage of code 2, else 6, else 1.
    const std::vector<std::int32_t>& stages = StaticResults->StressStages;
    std::int32_t stage = -1;
    // The order of the codes sets the preference, and stage < 0 keeps the first hit. With
    // StressStages {1, 6, 2, 2} code 2 gives stage 2, and codes 6 and 1 no longer replace it; with
    // {1, 6} the stage is 1.
    for (const std::int32_t code : {2, 6, 1})
        if (const auto it = std::find(stages.begin(), stages.end(), code); stage < 0 && it != stages.end())
            stage = static_cast<std::int32_t>(it - stages.begin());
    if (stage < 0) {
        shell.ShowTrayBalloon("В результатах статического расчёта нет напряжений рабочего состояния для оценки "
                              "вибропрочности",
                              nullptr, BalloonWarning);
        return;
    }
    std::string path;
    if (!MakeReportPath("VibrStrength", path))
        return;
    // The library is opened at first use and its handle kept, so later commands skip the loading.
    if (VibrationLibrary == nullptr) {
        const std::string folder = ProgramFolder();
        const std::string file = SharedLibraryFileName("wendle.dll");
        if (!folder.empty() && !file.empty())
            VibrationLibrary = OpenSharedLibrary(folder + file);
        if (VibrationLibrary == nullptr) {
            shell.ShowTrayBalloon("Ошибка при загрузке модуля wendle", nullptr, BalloonError);
            return;
        }
    }
    auto calc = reinterpret_cast<TCalcVibrStrength>(FindSharedLibrarySymbol(VibrationLibrary, "CalcVibrStrength"));
    if (calc == nullptr) {
        shell.ShowTrayBalloon("Функция CalcVibrStrength не найдена", nullptr, BalloonError);
        return;
    }
    const int file = ::open(Cp1251ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // The file is opened without truncation, so earlier text stays, and the seek to the end makes
    // this assessment follow it.
    if (file >= 0 && ::lseek(file, 0, SEEK_END) >= 0) {
        dprintf(file, "----------------- ПРОВЕРКА ВИБРОПРОЧНОСТИ  ------------------\n\n");
        // Has to precede the fill callback, which takes the static stresses of the chosen stage
        // from StaticResults.
        StaticResults->ReadStresses(TResultSelector{0, stage, -1, 0});
        TVibrAssessment assessment(*this, file, calc);
        fill(assessment);
    }
    if (file >= 0)
        ::close(file);
    ShowReportFile(path, "Результаты проверки вибропрочности");
}
