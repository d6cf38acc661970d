#pragma once
// A scene: the drawable form of one document part, a list of items kept in
// the order they were added and the table of the model objects they show,
// numbered from 1 as their selection names. The list and the table are
// inline, so a document embeds its scene without the view library.
#include <atomic>
#include <cstdint>
#include <vector>

#include "SceneItem.h"

class TDocument;
class TOpenGLView;
class TViewTransform;

// A number no scene has had: a scene takes a new one whenever its list of
// items changes, so a view's vertex buffers of a scene are never taken for
// another list, nor for another scene made at the same address.
inline uint64_t NextSceneRevision()
{
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

class TScene {
public:
    explicit TScene(TDocument* document = nullptr) : Document(document) {}
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;
    virtual ~TScene()
    {
        TScene::ClearObjectTable();
        DeleteItems();
    }

    // Virtual operations in slot order.
    virtual void ClearObjectTable() { Objects.clear(); }
    virtual void BuildItems() {}
    virtual void Rebuild(int mode)
    {
        SceneMode = mode;
        ResetItems();
    }
    virtual void ResetItems()
    {
        ClearObjectTable();
        DeleteItems();
        BuildItems();
    }
    virtual void UpdateVisibility(TOpenGLView*) {}
    virtual void UpdateColors(TOpenGLView*) {}

    void Clear()
    {
        ClearObjectTable();
        DeleteItems();
    }
    TSceneItem* AddItem(CStdObject* object, int32_t number)
    {
        TSceneItem* item = NewItem(object, number);
        Node* node = new Node{nullptr, item};
        if (LastNode == nullptr) {
            node->Next = node;
        } else {
            node->Next = LastNode->Next;
            LastNode->Next = node;
        }
        LastNode = node;
        ++ItemCount;
        Revision = NextSceneRevision();
        return item;
    }
    TSceneItem* NewItem(CStdObject* object, int32_t number)
    {
        TSceneItem* item = new TSceneItem(this);
        item->Object = object;
        item->Number = number;
        return item;
    }
    void RemoveItemOf(const CStdObject* object)
    {
        if (LastNode == nullptr)
            return;
        Node* previous = LastNode;
        for (int32_t i = 0; i < ItemCount; ++i) {
            Node* node = previous->Next;
            if (node->Item->Object == object) {
                if (node == previous)
                    LastNode = nullptr;
                else {
                    previous->Next = node->Next;
                    if (node == LastNode)
                        LastNode = previous;
                }
                --ItemCount;
                delete node->Item;
                delete node;
                Revision = NextSceneRevision();
                return;
            }
            previous = node;
        }
    }
    // Calls f for every item in list order.
    template <class F> void ForEachItem(F f) const
    {
        if (LastNode == nullptr)
            return;
        const Node* node = LastNode->Next;
        for (int32_t i = 0; i < ItemCount; ++i, node = node->Next)
            f(node->Item);
    }
    int32_t GetItemCount() const { return ItemCount; }
    uint64_t GetRevision() const { return Revision; }

    void DrawItems(TOpenGLView* view);
    void ExtendBounds(CVector3D& min, CVector3D& max) const;
    void ExtendBoundsInView(const TViewTransform& camera, CVector3D& min, CVector3D& max) const;

    int32_t ObjectCount() const { return int32_t(Objects.size()); }
    CStdObject* ObjectAt(int32_t n) const { return Objects[size_t(n - 1)]; }
    TDocument* GetDocument() const { return Document; }

    // Building state of the derived scenes; the base reads none of it.
    CVector3D WorkPoint;
    float WorkScalar = 0.0f;
    CVector3D WorkVectors[13];
    TDocument* Document;
    int32_t SceneMode = 0;
    CVector3D ExtraPoints[2];
    std::vector<CStdObject*> Objects;
    bool Flags[4] = {false, true, true, true};
    // Set by the project view when it draws the scene; the FE view then takes
    // its bounds from the scene and clears it after each picture.
    bool BoundsFlag = false;

private:
    struct Node {
        Node* Next;
        TSceneItem* Item;
    };
    void DeleteItems()
    {
        if (LastNode == nullptr)
            return;
        Node* node = LastNode->Next;
        LastNode->Next = nullptr;
        while (node != nullptr) {
            Node* next = node->Next;
            delete node->Item;
            delete node;
            node = next;
        }
        LastNode = nullptr;
        ItemCount = 0;
        Revision = NextSceneRevision();
    }
    int32_t ItemCount = 0;
    Node* LastNode = nullptr;
    uint64_t Revision = NextSceneRevision();
};
