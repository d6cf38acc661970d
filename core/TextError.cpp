/*
 * Throws CTextError; a null pointer never reaches the std::string constructor.
 */
#include "TextError.h"

void ThrowText(const char* text) { throw CTextError(text ? text : ""); }
void ThrowText(const std::string& text) { throw CTextError(text); }
