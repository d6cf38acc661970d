#pragma once
// The FE document's CDB exchange port served by the ANSYS model.
#include <utility>

#include "AnsysModel.h"
#include "GridDocPorts.h"
#include "GridModel.h"

class CAnsysExchange : public TAnsysExchange {
public:
    bool ImportFile(const std::string& path, CGridModel& model, std::string& error) override
    {
        CAnsysModel ansys;
        if (!ansys.ImportCdb(path, model, &error))
            return false;
        Warnings.insert(Warnings.end(), ansys.warnings.begin(), ansys.warnings.end());
        // Any other file reads as one without a block: no model to add.
        for (const CGridNode* node : model.nodes)
            if (node != nullptr)
                return true;
        for (const CBaseFE* element : model.elements)
            if (element != nullptr)
                return true;
        error = path + ": В файле нет ни узлов, ни элементов модели";
        return false;
    }
    // What the reads and writes left out gathers until it is taken: a
    // fitting's variants are written one call each.
    bool WriteCdbFiles(const std::string& stem, CGridModel& model, std::string& error) override
    {
        CAnsysModel ansys;
        LastWritten = ansys.WriteCdbFiles(stem, model, nullptr, &error);
        Warnings.insert(Warnings.end(), ansys.warnings.begin(), ansys.warnings.end());
        return LastWritten;
    }
    bool WriteNumberedCdbFiles(const std::string& stem, CGridModel& model, int& counter, std::string& error) override
    {
        CAnsysModel ansys;
        LastWritten = ansys.WriteCdbFiles(stem, model, &counter, &error);
        Warnings.insert(Warnings.end(), ansys.warnings.begin(), ansys.warnings.end());
        return LastWritten;
    }

    std::vector<std::string> TakeWarnings() override { return std::exchange(Warnings, {}); }

    bool LastWritten = false;
    std::vector<std::string> Warnings;
};
