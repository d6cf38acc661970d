#pragma once
// FE materials: isotropic (with the thermal words and, for models of the
// oldest formats, a bar or shell section), orthotropic, and the fluid kind,
// whose own operations do nothing. A material writes itself as the model
// file's binary record, a packed byte buffer, the MAT/TB records of the text
// model file, the block of solver table 2 and the solver data file record.
// The number is the position word of the base, set by the model.
#include <cstdint>
#include <cstdio>
#include <string>

#include "DoubleTable.h"
#include "StdObject.h"

class CByteBuffer;
class CGridSection;

// Stress-strain diagram kinds.
enum : std::int32_t { kDiagramLinear = 1, kDiagramBiso = 2, kDiagramMiso = 4 };

class CMaterial : public CStdObject {
public:
    CMaterial() = default;
    ~CMaterial() override;

    CMaterial* CreateNew() const override = 0;
    CMaterial* Clone() const override = 0;

    virtual void WriteBinary(std::FILE* stream, int version) const = 0;
    virtual bool ReadBinary(std::FILE* stream, int version) = 0;
    virtual int GetPackedSize() const = 0;
    virtual void UnpackFromBuffer(CByteBuffer& buffer) = 0;
    virtual void PackToBuffer(CByteBuffer& buffer) const = 0;
    virtual void WriteSolverTable(std::FILE* stream, int kind) const = 0;
    virtual void WriteTextRecords(std::FILE* stream, int kind) const = 0;
    virtual void WriteSolverRecord(std::FILE* stream, int mode) const = 0;
    // A MAT record's property; the name is upper-cased first.
    virtual bool SetProperty(const char* name, float a, float b, float c);
    virtual int GetTypeCode() const { return 1; }

    // A multilinear diagram must start on the elastic line; the message,
    // when a buffer is given, says why not.
    bool CheckDiagram(const char* prefix, std::string* message) const;
    void WriteShellSectionRecords(std::FILE* stream) const;
    void WriteShellSectionLine(std::FILE* stream) const;

    CGridSection* GetOwnSection() const { return section; }
    // The material owns the section it is given.
    void SetOwnSection(CGridSection* value);
    // Hands the section over without deleting it.
    CGridSection* DetachOwnSection();
    // The owned section's thickness, 0 without one.
    float GetOwnThickness() const;
    bool HasBarSection() const;
    // A new shell section of the thickness, numbered like the material.
    void AttachShellSection(float thickness);

    std::int32_t type = 1;
    std::int32_t colour = 0xFFFF00;
    std::int32_t diagramKind = kDiagramLinear;
    float diagramValue1 = 0.0f;
    float diagramValue2 = 0.0f;
    CDoubleTable diagram{2}; // rows of strain, stress

protected:
    // The modulus a multilinear diagram is checked against.
    virtual float GetModulus() const = 0;
    void CopyDiagramFrom(const CMaterial& other);
    bool IsDiagramEqual(const CMaterial& other) const;

    CGridSection* section = nullptr;
};

class CMaterialIso : public CMaterial {
public:
    enum Word { E, G, NU, ALPHA, RHO, CM, CK, CAPACITY, CONDUCTION, ANGLE };

    CMaterialIso* CreateNew() const override { return new CMaterialIso; }
    CMaterialIso* Clone() const override;

    void WriteBinary(std::FILE* stream, int version) const override;
    bool ReadBinary(std::FILE* stream, int version) override;
    int GetPackedSize() const override { return 128; }
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;
    void WriteSolverTable(std::FILE* stream, int kind) const override;
    void WriteTextRecords(std::FILE* stream, int kind) const override;
    void WriteSolverRecord(std::FILE* stream, int mode) const override;
    bool SetProperty(const char* name, float a, float b, float c) override;
    int GetTypeCode() const override { return HasBarSection() ? 3 : 1; }

    // Type, colour, E to CONDUCTION and the diagram; the number only when
    // this one has none. ANGLE and the section stay.
    CMaterialIso& Assign(const CMaterialIso& other);
    // E to CONDUCTION and the diagram.
    bool IsEqual(const CMaterialIso& other) const;
    bool Differs(const CMaterialIso& other) const { return !IsEqual(other); }

    // The bar part of the binary record; false for a kind that is no bar.
    bool ReadBarSection(std::FILE* stream, int version);
    void ReadShellThickness(std::FILE* stream);

    float properties[10] = {};

protected:
    float GetModulus() const override { return properties[E]; }

private:
    void WriteOldBinary(std::FILE* stream) const;
    bool ReadOldBinary(std::FILE* stream);
};

class CMaterialOrtho : public CMaterial {
public:
    enum Word { E1, E2, E3, G1, G2, G3, NU1, NU2, NU3, ALPHA1, ALPHA2, ALPHA3, RHO, CM, CK, W1, W2, W3, W4, W5 };

    CMaterialOrtho() { type = 2; }
    CMaterialOrtho* CreateNew() const override { return new CMaterialOrtho; }
    CMaterialOrtho* Clone() const override;

    void WriteBinary(std::FILE* stream, int version) const override;
    bool ReadBinary(std::FILE* stream, int version) override;
    int GetPackedSize() const override { return 0; }
    void UnpackFromBuffer(CByteBuffer&) override {}
    void PackToBuffer(CByteBuffer&) const override {}
    void WriteSolverTable(std::FILE* stream, int kind) const override;
    void WriteTextRecords(std::FILE* stream, int kind) const override;
    void WriteSolverRecord(std::FILE*, int) const override {}
    bool SetProperty(const char* name, float a, float b, float c) override;
    int GetTypeCode() const override { return 2; }

    // Type, colour and all twenty words; the number only when this one has none.
    CMaterialOrtho& Assign(const CMaterialOrtho& other);
    // Every word but W5, and the diagram.
    bool IsEqual(const CMaterialOrtho& other) const;
    bool Differs(const CMaterialOrtho& other) const { return !IsEqual(other); }

    float properties[20] = {};

protected:
    float GetModulus() const override { return properties[E1]; }
};

class CMaterialFluid : public CMaterial {
public:
    CMaterialFluid* CreateNew() const override { return new CMaterialFluid; }
    CMaterialFluid* Clone() const override { return new CMaterialFluid; }

    void WriteBinary(std::FILE*, int) const override {}
    bool ReadBinary(std::FILE*, int) override { return false; }
    int GetPackedSize() const override { return 0; }
    void UnpackFromBuffer(CByteBuffer&) override {}
    void PackToBuffer(CByteBuffer&) const override {}
    void WriteSolverTable(std::FILE*, int) const override {}
    void WriteTextRecords(std::FILE*, int) const override {}
    void WriteSolverRecord(std::FILE*, int) const override {}
    int GetTypeCode() const override { return 5; }

    float properties[6] = {};

protected:
    float GetModulus() const override { return properties[0]; }
};

// 1 isotropic, 2 orthotropic, 3 isotropic awaiting its bar section, 5 fluid;
// null for any other code.
CMaterial* CreateMaterialByCode(int code);
// "ISO" or "ORTHO", in any case; null otherwise.
CMaterial* CreateMaterialByName(const char* word);
// The material record of model files before 200909; null when it cannot be
// read or its kind is unknown.
CMaterial* ReadLegacyMaterial(std::FILE* stream);
