#pragma once
// A reading the user stopped through the progress callback. It carries the
// plain text the readers throw; a caller that goes on after a failed file
// tells the stop by this type, never by the text.
#include "TextError.h"

class CReadCancelled : public CTextError {
public:
    CReadCancelled() : CTextError("Прервано по требованию") {}
};
