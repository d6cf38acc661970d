#pragma once
// The gasket list "Прокладки плоские эластичные ГОСТ 15180-86": one entry a
// record of FLANGES\FLLABEL.dbf (its first field the item, its second a
// column), each naming in its third field the table of its executions, in
// the same folder. Choosing an execution (TFlTable, "Выбор исполнения") gives
// the gasket's outer and inner diameter and allowable pressure.
#include <string>
#include <vector>

// The executions of one gasket: every record's fields as texts.
class TFlTable {
public:
    void SetFileName(const std::string& fileName) { FileName = fileName; }
    const std::string& GetFileName() const { return FileName; }
    // False when the table cannot be read; the records are then empty.
    bool Open();
    // Fields 4 and 5 the diameters, field 3 times 0.0981 the pressure
    // (fields from 1); false, and nothing kept, for a record that is not
    // there or whose fields are no numbers.
    bool Choose(int record);

    std::vector<std::vector<std::string>> Records;
    float OuterDiameter = 0.0f;
    float InnerDiameter = 0.0f;
    float AllowedPressure = 0.0f;
    bool Ok = false;

private:
    std::string FileName;
};

class TFlLabelTable {
public:
    struct TEntry {
        std::string Name;   // field 1
        std::string Column; // field 2
        std::string Table;  // field 3: the executions' file
    };

    void SetFileName(const std::string& fileName) { FileName = fileName; }
    const std::string& GetFileName() const { return FileName; }
    bool Open();
    // The executions of entry i, the file found beside the list without
    // regard to case; false when it cannot be read or the entry names more
    // than a bare file name (a path out of the folder).
    bool OpenExecutions(int entry, TFlTable& form) const;
    // The folder of the list followed by the entry's file name, as the
    // entry writes it; empty for no entry.
    std::string ExecutionsPath(int entry) const;
    bool IsBareName(int entry) const;
    // The file of a bare name found beside the list without regard to case;
    // empty for any other name.
    std::string ExecutionsFile(int entry) const;
    // The execution chosen in the entry's form: the three values kept and
    // the form ends with OK.
    bool ChooseExecution(int entry, int record);

    std::vector<TEntry> Entries;
    float OuterDiameter = 0.0f;
    float InnerDiameter = 0.0f;
    float AllowedPressure = 0.0f;
    bool Ok = false;

private:
    std::string FileName;
};
