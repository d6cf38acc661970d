/*
 * Carries external node numbers from text lines into a superelement and looks up its additional
 * mass matrix. Numbers are parsed first, can then be checked against the pipeline for a message,
 * and are finally stored, which replaces the earlier nodes.
 */
#include "MSEStore.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "MSE.h"
#include "Pipeline.h"

bool ParseMSENodeLines(const std::vector<std::string>& lines, std::vector<std::int32_t>& nodes)
{
    nodes.clear();
    std::set<std::int32_t> seen;
    for (const std::string& line : lines) {
        const char* text = line.c_str();
        char* end = nullptr;
        const long number = std::strtol(text, &end, 10);
        if (end == text)
            continue;
        const auto node = static_cast<std::int32_t>(number);
        if (!seen.insert(node).second)
            return false;
        nodes.push_back(node);
    }
    return true;
}

bool HasAdditionalMass(const TMSE& mse)
{
    for (const auto& matrix : mse.Matrices)
        if (matrix != nullptr && matrix->Type == MSEAdditionalMass)
            return true;
    return false;
}

std::int32_t MSEModeBound(const TMSE& mse)
{
    // Takes the first match, so with several additional mass matrices their order in the list
    // decides the bound.
    for (const auto& matrix : mse.Matrices)
        if (matrix != nullptr && matrix->Type == MSEAdditionalMass)
            return matrix->Second;
    return 0x7FFFFFFF;
}

std::string MissingMSENodesMessage(const TPipeline& pipeline, const std::vector<std::int32_t>& nodes)
{
    std::string missing;
    for (const std::int32_t node : nodes)
        if (pipeline.NodeHasRuns(node) == 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%i, ", static_cast<int>(node));
            missing += text;
        }
    return missing.empty() ? missing : "Следующие узлы отсутствуют в схеме:\n" + missing;
}

void StoreMSENodes(TMSE& mse, const std::vector<std::int32_t>& nodes)
{
    mse.Nodes.clear();
    for (const std::int32_t number : nodes) {
        TMSENode node;
        node.Number = number;
        mse.Nodes.push_back(node);
    }
    // Must follow the loop: the coordinates are looked up by the numbers just stored.
    mse.UpdateNodeCoordinates();
}
