// The untagged model body of releases before 201307: tables in a fixed
// order, nodes inside their node types and elements inside their element
// types. Like the tagged body it is read into a model of its own first.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "FEElementFactory.h"
#include "FileBlocks.h"
#include "GridModel.h"
#include "RecordIO.h"
#include "TextError.h"

namespace {
constexpr int kMaterialCodeVersion = 200909;
constexpr int kOutputModeVersion = 200802;
constexpr int kUnusedWordsVersion = 200810;
constexpr int kSuperElementVersion = 201004;
constexpr int kConstraintValuesVersion = 201006;
constexpr int kSupportVersion = 201203;
constexpr int kNodeListVersion = 201209;

constexpr std::int64_t kMinRecordSize = 4;

std::int32_t ReadCount(std::FILE* stream, std::int64_t itemSize)
{
    const std::int32_t count = ReadRecordInt(stream);
    if (!CountFitsInFile(stream, count, itemSize))
        ThrowText("Нарушение дипазона");
    return count;
}

// The node table is sized to the largest number once every node is read;
// the number must be plausible for the file (RecordIO.h).
void CheckNodeNumber(std::FILE* stream, std::int32_t number)
{
    if (number < 1 || !TableSizeFitsInFile(stream, number))
        ThrowText("Нарушение дипазона");
}

void ReadMaterials(std::FILE* stream, CGridModel& model, int version)
{
    const std::int32_t count = ReadCount(stream, kMinRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<CMaterial> material;
        if (version >= kMaterialCodeVersion) {
            material.reset(CreateMaterialByCode(ReadRecordInt(stream)));
            if (material == nullptr)
                ThrowText("Ошибочный код материала");
            if (!material->ReadBinary(stream, version))
                ThrowText("Ошибка при чтении материала");
        } else {
            material.reset(ReadLegacyMaterial(stream));
            if (material == nullptr)
                ThrowText("Ошибка при чтении материала");
        }
        material->SetPosition(i + 1);
        model.materials.Append(material.release());
    }
}

void ReadNodeTypesAndNodes(std::FILE* stream, CGridModel& model, int version)
{
    std::vector<std::unique_ptr<CGridNode>> read;
    const std::int32_t typeCount = ReadCount(stream, kMinRecordSize);
    std::int32_t largest = 0;
    for (std::int32_t t = 0; t < typeCount; ++t) {
        auto type = std::make_unique<CNodeType>(&model);
        if (!type->ReadBinary(stream, version))
            ThrowText("Ошибка при чтении файла!");
        CNodeType* placed = type.get();
        model.nodeTypes.Append(type.release());
        placed->typeNumber = t + 1;
        const std::int32_t nodeCount = ReadCount(stream, kMinRecordSize);
        for (std::int32_t i = 0; i < nodeCount; ++i) {
            auto node = std::make_unique<CGridNode>(nullptr);
            if (!node->ReadFromStream(stream, version))
                ThrowText("Ошибка при чтении файла!");
            CheckNodeNumber(stream, node->GetPosition());
            node->SetNodeType(placed);
            node->dofCount = placed->GetDofCount();
            node->model = &model;
            largest = std::max(largest, static_cast<std::int32_t>(node->GetPosition()));
            read.push_back(std::move(node));
        }
    }
    model.nodes.SetCount(largest);
    model.nodes.Reserve(largest);
    for (std::unique_ptr<CGridNode>& node : read) {
        model.nodes.SetAt(node->GetPosition() - 1, node.get());
        node.release();
    }
}

void ReadElementTypesAndElements(std::FILE* stream, CGridModel& model, int version)
{
    const std::int32_t typeCount = ReadCount(stream, kMinRecordSize);
    for (std::int32_t t = 0; t < typeCount; ++t) {
        auto type = std::make_unique<CElementType>(0, &model);
        if (!type->ReadFromStream(stream, version))
            ThrowText("Ошибка при чтении файла!");
        CElementType* placed = type.get();
        model.AddElementType(type.release());
        const std::int32_t elementCount = ReadCount(stream, kMinRecordSize);
        for (std::int32_t i = 0; i < elementCount; ++i) {
            std::unique_ptr<CBaseFE> element(CreateElementByCode(placed->code));
            if (element == nullptr)
                ThrowText("Ошибочный код элемента");
            element->model = &model;
            element->ownCode = placed->code;
            CBaseFE* stored = element.get();
            model.elements.Append(element.release());
            if (!stored->ReadFromStream(stream, version))
                ThrowText("Ошибка при чтении файла!");
            stored->SetElementType(placed);
            if (stored->linkList != nullptr)
                model.linkedElements.Append(stored);
        }
        // A material number outside the table names none.
        if (placed->KMAT != 0 && model.GetMaterial(placed->KMAT) == nullptr)
            placed->KMAT = 0;
    }
    model.RenumberElements();
}

// The node of a constraint or support record: one number from 201210 on,
// before that a list whose last number names the node (0 for none).
std::int32_t ReadRecordNode(std::FILE* stream, int version)
{
    if (version > kNodeListVersion)
        return ReadRecordInt(stream);
    const std::int32_t count = ReadCount(stream, 4);
    std::int32_t number = 0;
    for (std::int32_t i = 0; i < count; ++i)
        number = ReadRecordInt(stream);
    return number;
}

using TGetRecord = CNodeDofValues* (CGridNode::*)();

// A number outside the node table fails the body; an empty slot, or 0 (no
// node at all, as a body without a support record has it), skips the record.
void StoreNodeValues(CGridModel& model, std::int32_t number, const float* values, TGetRecord get)
{
    if (number == 0)
        return;
    if (number < 1 || number > model.nodes.GetCount())
        ThrowText("Нарушение дипазона");
    CGridNode* node = model.GetNode(number);
    if (node == nullptr)
        return;
    CNodeDofValues* record = (node->*get)();
    if (values != nullptr)
        for (int d = 0; d < 6; ++d)
            record->values[d] = values[d];
}

void ReadConstraints(std::FILE* stream, CGridModel& model, int version)
{
    const std::int32_t count = ReadCount(stream, kMinRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        float values[6];
        const bool withValues = version >= kConstraintValuesVersion;
        if (withValues)
            ReadFileBlock(stream, values, sizeof(values));
        const std::int32_t number = ReadRecordNode(stream, version);
        StoreNodeValues(model, number, withValues ? values : nullptr, &CGridNode::GetOrAddConstraints);
    }
}

void ReadNodeValueBlock(std::FILE* stream, CGridModel& model, TGetRecord get)
{
    ReadRecordInt(stream); // not used
    const std::int32_t count = ReadCount(stream, 28);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t number = ReadRecordInt(stream);
        float values[6];
        ReadFileBlock(stream, values, sizeof(values));
        StoreNodeValues(model, number, values, get);
    }
}

void ReadUntaggedBody(std::FILE* stream, CGridModel& model, int version)
{
    ReadMaterials(stream, model, version);
    ReadNodeTypesAndNodes(stream, model, version);
    ReadElementTypesAndElements(stream, model, version);
    if (version >= kSuperElementVersion) {
        const std::int32_t count = ReadCount(stream, kMinRecordSize);
        for (std::int32_t i = 0; i < count; ++i) {
            auto record = std::make_unique<CSuperElementRef>();
            if (!record->Read(stream, version))
                ThrowText("Ошибка при чтении файла!");
            model.superElementRefs.Append(record.release());
        }
    }
    const std::int32_t variants = ReadCount(stream, 20);
    for (std::int32_t i = 0; i < variants; ++i) {
        auto variant = std::make_unique<CGridLoadVariant>();
        if (!variant->Read(stream, version))
            ThrowText("Ошибка при чтении файла!");
        model.loadVariants.Append(variant.release());
    }
    if (version >= kUnusedWordsVersion)
        for (int i = 0; i < 6; ++i)
            ReadRecordInt(stream);
    ReadConstraints(stream, model, version);
    if (version >= kNodeListVersion) {
        ReadNodeValueBlock(stream, model, &CGridNode::GetOrAddStiffnesses);
        ReadNodeValueBlock(stream, model, &CGridNode::GetOrAddMasses);
        ReadNodeValueBlock(stream, model, &CGridNode::GetOrAddDampers);
    }
    const std::int32_t externals = ReadCount(stream, 4);
    for (std::int32_t i = 0; i < externals; ++i) {
        auto record = std::make_unique<CExternalNode>();
        record->Read(stream, version);
        model.externalNodes.Append(record.release());
    }
    if (version >= kSupportVersion) {
        float values[6];
        ReadFileBlock(stream, values, sizeof(values));
        const std::int32_t number = ReadRecordNode(stream, version);
        StoreNodeValues(model, number, values, &CGridNode::GetOrAddSupports);
    }
    if (version >= kOutputModeVersion && !model.outputMode.Read(stream, version))
        ThrowText("Ошибка при чтении файла!");
}
} // namespace

bool CGridModel::ReadLegacyBinary(std::FILE* stream, int version, std::string* error)
{
    CGridModel read(document);
    try {
        ReadUntaggedBody(stream, read, version);
    } catch (const std::exception& e) {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
    TakeContents(read);
    return true;
}
