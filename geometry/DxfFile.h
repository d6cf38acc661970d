#pragma once
// DXF exchange of the geometric model: a reader of LINE, ARC, POLYLINE and
// LWPOLYLINE entities on chosen layers into line objects, after a pass that
// lists the drawing's layers, and a writer of the R12 frame (header with
// limits and extents, an entities section, end of file). Text numbers are
// read and written the same in every locale.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Vector3D.h"

class TGModel;

struct TDxfLayer {
    char Name[257] = {};
    // Entities of the layer are imported while this is non-zero; a layer
    // starts imported, the caller clears what it does not want.
    std::uint8_t Import = 1;
};

// The X and Y axes of the object coordinate system of an extrusion direction.
void ArbitraryAxes(const CVector3D& extrusion, CVector3D& ax, CVector3D& ay);
// s, t with p = s a + t b from the first pair of components whose determinant
// is not 0 (x-y, x-z, y-z); false, s and t 0, when there is none.
bool SolvePlaneCoordinates(const CVector3D& p, const CVector3D& a, const CVector3D& b, float& s, float& t);

class TDxfFile {
public:
    TDxfFile(const char* path, const char* mode);
    explicit TDxfFile(TGModel* model);
    TDxfFile(const TDxfFile&) = delete;
    TDxfFile& operator=(const TDxfFile&) = delete;
    ~TDxfFile();

    void WriteGroupText(int code, const char* value);
    void WriteGroupFloat(int code, float value);
    void WriteGroupInt(int code, int value);
    void WriteHeader();
    void WriteEntitiesSection();
    void WriteEof();
    // The entities section and the end of file, no header; false when the
    // file cannot be created.
    bool WriteEmptyDrawing(const char* path);
    void Close();

    // Both false when the file cannot be opened; the model is then unchanged.
    bool ReadLayers(const char* path);
    bool Read(const char* path);
    int FindLayer(const char* name) const;

    static int LookupKeyword(const char* word);
    // The next line without its line end and leading blanks and tabs; null
    // at the end of the file.
    const char* ReadTrimmedLine();

    std::FILE* File = nullptr;
    TGModel* Model = nullptr;
    float LimMin[2] = {0, 0};
    float LimMax[2] = {0, 0};
    float ExtMin[3] = {0, 0, 0};
    float ExtMax[3] = {0, 0, 0};
    char Line[257] = {};
    float Scale = 1.0f;
    std::vector<TDxfLayer> Layers;

private:
    bool RunSections(const char* path, bool layersOnly);
    void SkipPairsUntil(int endWord);
    void ReadTablesSection();
    void ReadLayerTable();
    void ReadEntitiesSection();
    void SkipEntity();
    void ReadLine();
    void ReadArc();
    void ReadPolyline();
    void ReadLwPolyline();
    bool IsLayerImported(const char* name) const;
    void AddSegment(const CVector3D& p, const CVector3D& q, float bulge, const CVector3D& normal);
    void AddLine(class GLine* line);
};
