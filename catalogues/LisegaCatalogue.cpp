#include "LisegaCatalogue.h"

#include <charconv>
#include <cmath>

#include "CatalogueFolder.h"
#include "DbfTable.h"
#include "SpringTables.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The first field of the number's record as text; false when the file, the
// record or the field cannot be read.
bool ReadFirstField(int type, const char* kind, int number, std::string& text)
{
    const int record = LisegaRecordIndex(number);
    const std::string file = LisegaCatalogueFile(type, kind, number);
    if (record < 0 || file.empty())
        return false;
    CDbfTable table(file, false);
    if (!table.Open(false))
        return false;
    const bool read = table.ReadHeader() && table.GetFieldCount() > 0 &&
                      static_cast<std::uint32_t>(record) < table.GetRecordCount() &&
                      table.GetFieldTextAt(record, 0, text);
    table.Close();
    if (read)
        text = Trimmed(text);
    return read;
}

} // namespace

int LisegaRecordIndex(int number)
{
    if (number <= 100)
        return -1;
    return (number % 1000000) / 10000 - 1;
}

std::string LisegaCatalogueFile(int type, const char* kind, int number)
{
    const char* folder = nullptr;
    if (type == HangerTypeLisega)
        folder = "LISEGA\\SPRING_HANGERS\\";
    else if (type == HangerTypeLisegaConstant)
        folder = "LISEGA\\CONSTANT_HANGERS\\";
    if (folder == nullptr || number <= 0)
        return std::string();
    return ResolveCatalogueFile(std::string(folder) + kind + std::to_string(number / 1000000) + ".dbf");
}

float LisegaMaxLoad(int type, int number)
{
    const float unreadable = type == HangerTypeLisegaConstant ? -1.0f : 0.0f;
    std::string text;
    if (!ReadFirstField(type, "LOAD", number, text))
        return unreadable;
    float value = 0.0f;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || !std::isfinite(value))
        return unreadable;
    return value;
}

std::string LisegaNote(int type, int number)
{
    std::string text;
    if (!ReadFirstField(type, "NOTE", number, text))
        return LisegaUnknownNoteText;
    return text;
}

std::string LisegaTravel(int number)
{
    std::string text;
    if (!ReadFirstField(HangerTypeLisega, "DISPL", number, text))
        return std::string();
    return text;
}
