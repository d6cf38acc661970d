#pragma once
// A font as the program keeps it apart from any toolkit: face, height,
// weight, italic and text colour. The view layer turns it into a toolkit font.
#include <cstdint>
#include <string>

struct TFontSetting {
    std::string FaceName;
    int32_t Height = 0; // logical units; 0 takes the toolkit's default
    int32_t Weight = 400;
    bool Italic = false;
    uint32_t Color = 0; // packed 0x00BBGGRR
};
