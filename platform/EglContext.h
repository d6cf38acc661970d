#pragma once
// An OpenGL context without a window: EGL on Mesa's surfaceless platform,
// asking for a compatibility profile so that the fixed-function calls work.
// The views draw into framebuffer objects of their own, so no surface is made.
class CEglContext {
public:
    CEglContext() = default;
    CEglContext(const CEglContext&) = delete;
    CEglContext& operator=(const CEglContext&) = delete;
    ~CEglContext();

    // False when no display or no compatibility-profile context can be made.
    bool Create();
    bool MakeCurrent() const;
    void Release() const;
    bool IsCreated() const { return Context != nullptr; }

private:
    void* Display = nullptr;
    void* Context = nullptr;
};
