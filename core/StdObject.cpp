/*
 * Gives model objects their defaults, black and shown in every view, and keeps the name as a heap
 * copy that the object owns.
 */
#include "StdObject.h"

#include <cstring>

CStdObject::~CStdObject()
{
    delete[] name;
    name = nullptr;
}

CVector3D CStdObject::GetColor() const
{
    return CVector3D(0.0f, 0.0f, 0.0f);
}

CVector3D CStdObject::GetDisplayColor(bool) const
{
    return CVector3D(0.0f, 0.0f, 0.0f);
}

bool CStdObject::IsShownIn(const TOpenGLView*) const
{
    return true;
}

void CStdObject::SetName(const char* text, CNameChangeLog* undo)
{
    if (undo != nullptr)
        undo->AddTextChange(this, 0);
    // Copy before releasing, in case the text is the current name itself.
    char* copy = nullptr;
    if (text != nullptr) {
        const std::size_t length = std::strlen(text);
        // If this allocation throws, the object still holds its old name.
        copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
    }
    delete[] name;
    name = copy;
}
