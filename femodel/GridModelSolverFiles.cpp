// The files of the solver programs written from one model, and the computed
// temperatures read back into it.
#include <cstring>
#include <vector>

#include "GridDoc.h"
#include "GridModel.h"
#include "SolverWorkFiles.h"

namespace {
const char* ProblemOf(const TGridDoc* document)
{
    if (document == nullptr)
        return "ELASTIC";
    switch (document->CalcOptions.kind) {
    case AnalysisThermal:
        return "THERMAL";
    case AnalysisModal:
        return "EPS";
    case AnalysisPlastic:
    case AnalysisLimitLoad:
        return "PLASTIC";
    case AnalysisAutofrettage:
        return document->AutofrettageStage == 3 ? "ELASTIC" : "PLASTIC";
    case AnalysisDynamics:
        return "MDA";
    default:
        return "ELASTIC";
    }
}

bool CloseChecked(std::FILE* file)
{
    const bool good = std::ferror(file) == 0;
    return std::fclose(file) == 0 && good;
}
} // namespace

void CGridModel::WriteSolverData(std::FILE* stream) const
{
    int nodeCount = 0;
    for (int i = 0; i < nodes.GetCount(); ++i)
        nodeCount += nodes.GetAt(i) != nullptr ? 1 : 0;
    int elementCount = 0;
    for (int i = 0; i < elements.GetCount(); ++i)
        elementCount += elements.GetAt(i) != nullptr ? 1 : 0;
    std::fprintf(stream, "MODEL, %d\n", number);
    std::fprintf(stream, "NODES, %d\n", nodeCount);
    for (int i = 0; i < nodes.GetCount(); ++i)
        if (const CGridNode* node = nodes.GetAt(i))
            std::fprintf(stream, "N, %d, %.9G, %.9G, %.9G\n", i + 1, static_cast<double>(node->coords.x),
                         static_cast<double>(node->coords.y), static_cast<double>(node->coords.z));
    std::fprintf(stream, "ELEMENTS, %d\n", elementCount);
    for (int i = 0; i < elements.GetCount(); ++i) {
        const CBaseFE* element = elements.GetAt(i);
        if (element == nullptr)
            continue;
        std::fprintf(stream, "E, %d, %d, %d", i + 1, element->GetTypeCode(),
                     static_cast<int>(element->nodeNumbers.size()));
        for (std::int32_t n : element->nodeNumbers)
            std::fprintf(stream, ", %d", n);
        std::fprintf(stream, "\n");
    }
    std::fprintf(stream, "END\n");
}

bool CGridModel::WriteTextModel(const std::string& path) const
{
    std::FILE* file = OpenSolverFile(path, "w");
    if (file == nullptr)
        return false;
    std::fprintf(file, "PROBLEM, %s\n", ProblemOf(document));
    if (document != nullptr) {
        document->CalcOptions.WriteText(file);
    }
    if (!InitialStrainFile.empty())
        std::fprintf(file, "INITSTRAIN, \"%s\"\n", InitialStrainFile.c_str());
    WriteSolverData(file);
    return CloseChecked(file);
}

bool CGridModel::WriteTable5(const std::string& path, int flag) const
{
    std::FILE* file = OpenSolverFile(path, "w");
    if (file == nullptr)
        return false;
    outputMode.WriteSolverTable(file, flag != 0);
    return CloseChecked(file);
}

bool CGridModel::LoadThermalTemperatures(float reference)
{
    if (document == nullptr)
        return false;
    std::FILE* file = OpenSolverFile(document->PathStem + "_therm_displ.001", "rb");
    if (file == nullptr)
        return false;
    // Every record is read before any element changes, so a short file
    // leaves the loads as they were.
    std::vector<float> temperatures;
    bool good = true;
    for (int i = 0; good && i < elements.GetCount(); ++i) {
        if (elements.GetAt(i) == nullptr)
            continue;
        unsigned char record[28];
        good = std::fread(record, sizeof record, 1, file) == 1;
        float temperature = 0.0f;
        std::memcpy(&temperature, record + 4, sizeof temperature);
        temperatures.push_back(temperature);
    }
    std::fclose(file);
    if (!good)
        return false;
    std::size_t next = 0;
    for (int i = 0; i < elements.GetCount(); ++i)
        if (CBaseFE* element = elements.GetAt(i)) {
            float* load = element->GetOrAddTemperature(1);
            load[0] = load[1] = temperatures[next++] - reference;
        }
    return true;
}
