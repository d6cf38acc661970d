#pragma once
// The FE document's CDB exchange port served by the ANSYS model.
#include "AnsysModel.h"
#include "GridDocPorts.h"
#include "GridModel.h"

class CAnsysExchange : public TAnsysExchange {
public:
    bool ImportFile(const std::string& path, CGridModel& model, std::string& error) override
    {
        if (!CAnsysModel().ImportCdb(path, model, &error))
            return false;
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
    // What the export left out stays in the warnings of the last one.
    bool WriteCdbFiles(const std::string& stem, CGridModel& model, std::string& error) override
    {
        CAnsysModel ansys;
        LastWritten = ansys.WriteCdbFiles(stem, model, nullptr, &error);
        Warnings = ansys.warnings;
        return LastWritten;
    }
    bool WriteNumberedCdbFiles(const std::string& stem, CGridModel& model, int& counter, std::string& error) override
    {
        CAnsysModel ansys;
        LastWritten = ansys.WriteCdbFiles(stem, model, &counter, &error);
        Warnings = ansys.warnings;
        return LastWritten;
    }

    bool LastWritten = false;
    std::vector<std::string> Warnings;
};
