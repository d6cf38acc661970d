#pragma once
// Drawing stamps: a small flat DXF drawing of lines and texts in millimetres,
// with macros in its texts, drawn into a corner of the printed frame.
#include <string>
#include <vector>

struct TStampLine {
    float x1, y1, z1, x2, y2, z2;
};
struct TStampText {
    float x, y, z;
    std::string Text;
    float Height;
};

class TStamp {
public:
    void Clear();
    // True when read; false when the file cannot be opened or a line leaves
    // the plane z = 0. Afterwards x runs right and y down from the top left.
    bool ReadDxf(const std::string& fileName);
    // The same from the file's bytes, for the reader's fuzzing and tests.
    bool ReadDxfText(const std::string& bytes);

    std::string Dir, Name, Title; // the macro values
    std::vector<TStampLine> Lines;
    std::vector<TStampText> Texts;
    float Width = 0, Height = 0;
};

// The position of a line's text in the table of DXF codes and keywords, 0 when absent.
int DxfTokenCode(const std::string& text);
// The text with its macros %DIR%, %NAME%, %TITLE% and %DATE% filled in, at
// most size - 1 characters; an unknown name gives the DIR text.
std::string ExpandStampText(const TStamp& stamp, const std::string& text, size_t size);

class QPainter;
struct TWindowRect;
// Reads the stamp and draws it into its corner (1 left top, 2 left bottom, 3
// right top, 4 right bottom) of the frame; an unreadable stamp is not drawn.
void DrawStamp(QPainter* painter, const TWindowRect& frame, float sx, float sy, int corner,
               const std::string& fileName, const char* dir, const char* name, int viewWidth, int viewHeight);
