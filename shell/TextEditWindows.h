#pragma once
// The text windows behind the views' port.
#include "TextEditPort.h"

class TMainTextEditWindows : public TTextEditWindows {
public:
    TTextFileWnd* OpenTextEditWnd(const std::string& path, bool forceNew) override;
};
