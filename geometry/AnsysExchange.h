#pragma once
// The FE document's CDB exchange port served by the ANSYS model.
#include "AnsysModel.h"
#include "GridDocPorts.h"

class CAnsysExchange : public TAnsysExchange {
public:
    bool ImportFile(const std::string& path, CGridModel& model, std::string& error) override
    {
        return CAnsysModel().ImportCdb(path, model, &error);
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
