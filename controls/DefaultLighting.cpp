/*
 * Loads fixed material, light and shading values into the current OpenGL context, which must exist
 * before the call.
 */
#include "DefaultLighting.h"

#include <GL/gl.h>

void SetDefaultLighting()
{
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat diffuse[] = {0.1f, 1.0f, 1.0f, 1.0f};
    const GLfloat specular[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat position[] = {0.2f, 0.2f, 1.0f, 0.0f};
    const GLfloat modelAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 30.0f);
    // The fourth component 0 makes the light directional. OpenGL transforms the vector by the
    // modelview matrix in force at this call, so later matrix changes leave the light where it is.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // The tracked material is chosen before tracking starts.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
}
