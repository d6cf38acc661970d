#pragma once
// Common base of the model objects: pipeline elements, geometric objects, FE
// elements, grid nodes, types, sections, materials and result shows. Views and
// documents reach every such object through these first virtual operations.
#include <cstdint>

#include "Vector3D.h"

class CStdObject;
class TOpenGLView;

// What a name change needs of an undo record; the pipeline model's undo
// record implements it, so this base stays free of the model.
class CNameChangeLog {
public:
    // Records the object's current name before it is replaced.
    virtual void AddTextChange(CStdObject* object, int flags) = 0;

protected:
    ~CNameChangeLog() = default;
};

class CStdObject {
public:
    CStdObject() = default;
    CStdObject(const CStdObject&) = delete;
    CStdObject& operator=(const CStdObject&) = delete;
    virtual ~CStdObject();

    virtual CStdObject* CreateNew() const = 0;
    virtual CStdObject* Clone() const = 0;
    virtual bool IsVisible() const { return visible; }
    virtual void SetVisible(bool value) { visible = value; }
    virtual bool IsSelected() const { return selected; }
    virtual void SetSelectedFlag(bool value) { selected = value; }
    virtual CVector3D GetColor() const;
    virtual CVector3D GetDisplayColor(bool highlighted) const;
    virtual bool IsShownIn(const TOpenGLView* view) const;

    // Valid until the next SetName; null when no name was set.
    const char* GetName() const { return name; }
    // A null text removes the name, an empty one gives an empty name. With a
    // log the current name is recorded first, so the change can be undone.
    void SetName(const char* text, CNameChangeLog* undo = nullptr);
    bool IsNameEmpty() const { return name == nullptr || name[0] == '\0'; }

    void SetNumber(std::int32_t value) { number = value; }
    std::int32_t GetNumber() const { return number; }
    void SetPosition(std::int32_t value) { position = value; }
    std::int32_t GetPosition() const { return position; }

protected:
    bool visible = true;
    bool selected = false;
    std::int32_t number = 0;
    char* name = nullptr;      // owned
    std::int32_t position = 0; // 1-based place in the owning FE container
};
