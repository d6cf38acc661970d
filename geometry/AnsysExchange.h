#pragma once
// The FE document's CDB exchange port served by the ANSYS model.
#include "AnsysModel.h"
#include "GridDocPorts.h"

class CAnsysExchange : public TAnsysExchange {
public:
    bool ImportFile(const std::string& path, CGridModel& model) override { return CAnsysModel().ImportCdb(path, model); }
    // The port answers nothing; what the export left out or failed on stays
    // in the last result and warnings.
    void WriteCdbFiles(const std::string& stem, CGridModel& model) override
    {
        CAnsysModel ansys;
        LastWritten = ansys.WriteCdbFiles(stem, model);
        Warnings = ansys.warnings;
    }

    bool LastWritten = false;
    std::vector<std::string> Warnings;
};
