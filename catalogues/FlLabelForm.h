#pragma once
// The gasket list "Прокладки плоские эластичные ГОСТ 15180-86": one entry a
// record of FLANGES\FLLABEL.dbf (its first field the item, its second a
// column), each naming in its third field the table of its executions, in
// the same folder. Choosing an execution (TFlForm, "Выбор исполнения") gives
// the gasket's outer and inner diameter and allowable pressure.
#include <string>
#include <vector>

// The executions of one gasket: every record's fields as texts.
class TFlForm {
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

class TFlLabelForm {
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
    // regard to case; false when it cannot be read.
    bool OpenExecutions(int entry, TFlForm& form) const;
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
