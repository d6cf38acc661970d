#pragma once
// A matrix superelement inside a model: its external nodes, its DOF counts
// and two square matrices of one order. The model's list owns its records.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SparseMatrix.h"

class CSuperElementRef {
public:
    CSuperElementRef() = default;
    // An empty record that then takes the other's contents.
    CSuperElementRef(const CSuperElementRef& other) { Assign(other); }
    CSuperElementRef& operator=(const CSuperElementRef&) = delete;
    virtual ~CSuperElementRef();

    // Everything but the first integer.
    CSuperElementRef& Assign(const CSuperElementRef& other);
    // Names and node lists only.
    bool IsEqual(const CSuperElementRef& other) const;
    bool Differs(const CSuperElementRef& other) const { return !IsEqual(other); }

    void SetFirstName(const char* text);
    void SetSecondName(const char* text);
    const char* GetFirstName() const { return firstName; }
    const char* GetSecondName() const { return secondName; }
    void AddNode(std::int32_t number) { nodes.push_back(number); }

    void Write(std::FILE* stream, int version) const;
    // False on a short read or a count the file cannot hold, in the fields or
    // in either matrix; the record then holds what was read.
    bool Read(std::FILE* stream, int version);

    // The matrix files; a file that cannot be opened does nothing or
    // answers false.
    void WriteMatrixText(const std::string& path) const;
    // False, the DOF count unchanged, unless both matrices are square and
    // of one order.
    bool ReadMatrixText(const std::string& path);
    void WriteMatrixMarket(const std::string& path) const;
    bool ReadHarwellBoeing(const std::string& path);
    void WriteHarwellBoeing(const std::string& path) const;
    void WriteDenseValues(const std::string& path) const;

    std::vector<std::int32_t> nodes; // external node numbers, in order
    char* secondName = nullptr; // owned
    char* firstName = nullptr;  // owned
    std::int32_t firstInteger = 1;
    std::int32_t dofCount = 0;
    std::int32_t boundaryDofCount = 0;
    std::int32_t fourthInteger = 0;
    std::int32_t internalNodeCount = 0;
    CSparseMatrix firstMatrix;
    CSparseMatrix secondMatrix;
    double firstScale = 1.0;
    double secondScale = 1.0;
};

// A count, then that many numbers appended to the list; a short read throws
// "Ошибка при чтении файла!", as does a count the file cannot hold.
bool ReadIntList(std::FILE* stream, std::vector<std::int32_t>& list);
