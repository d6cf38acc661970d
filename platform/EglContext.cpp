/*
 * Makes an OpenGL context that needs no window system and binds it to the calling thread. Creation
 * finds the surfaceless display, initialises it, picks a config, creates the context and makes it
 * current. The display and context handles are stored together only once the context exists, so a
 * null Context means there is nothing to bind or destroy.
 */
#include "EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>

namespace {

// The extension string is asked for without a display, which gives the client extensions; it is
// null where EGL does not support that query. The entry point is an extension too, so it is
// fetched at run time.
EGLDisplay SurfacelessDisplay()
{
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr)
        return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

CEglContext::~CEglContext()
{
    if (Context != nullptr) {
        Release();
        eglDestroyContext(static_cast<EGLDisplay>(Display), static_cast<EGLContext>(Context));
    }
    // The display stays initialised: other contexts of the process share it.
}

bool CEglContext::Create()
{
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return false;
    EGLint major = 0, minor = 0;
    // The bound API is a per-thread setting that decides what eglCreateContext makes, so desktop
    // OpenGL must be chosen before that call.
    if (!eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
        return false;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        config = nullptr; // surfaceless contexts may do without one
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return false;
    // Stored before the context is bound: if MakeCurrent fails, Create answers false but the
    // destructor still frees the context.
    Display = display;
    Context = context;
    return MakeCurrent();
}

bool CEglContext::MakeCurrent() const
{
    return Context != nullptr && eglMakeCurrent(static_cast<EGLDisplay>(Display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                                                static_cast<EGLContext>(Context)) == EGL_TRUE;
}

// Unbinds whatever context is current on the calling thread; before a successful Create it does
// nothing.
void CEglContext::Release() const
{
    if (Display != nullptr)
        eglMakeCurrent(static_cast<EGLDisplay>(Display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}
