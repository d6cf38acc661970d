/*
 * Draws three coloured lines and their letters from one model point, first turning a fixed pixel
 * length into model units through the model-view, then saving GL state around the drawing.
 */
#include "AxisCross.h"

#include <cmath>

#include "ViewGL.h"

void DrawAxisCross(const CVector3D& position, const CVector3D& x, const CVector3D& y, const CVector3D& z)
{
    // Pixels per model unit: the length of a model unit under the model-view.
    GLfloat m[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float scale = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    if (!(scale > 0.0f))
        return;
    // With a scale of 2 pixels per unit the arms are 40 / 2 = 20 model units long. A zero or NaN
    // scale has returned above, so the division is defined.
    const float length = AxisCrossPixels / scale;
    const CVector3D axes[3] = {x, y, z};
    const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const std::uint8_t* letters[3] = {AxisLetterX, AxisLetterY, AxisLetterZ};
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < 3; ++i) {
        const CVector3D tip = position + axes[i] * length;
        glColor3fv(colours[i]);
        glBegin(GL_LINES);
        glVertex3fv(position.Data());
        glVertex3fv(tip.Data());
        glEnd();
        glRasterPos3fv(tip.Data());
        glBitmap(8, 12, 0, 2, 10, 0, letters[i]);
    }
    glPopClientAttrib();
    glPopAttrib();
}
