#pragma once
// The element library draws through its entry table, so that it links no
// GL itself; whoever holds a GL fills the table with these functions.
// The table first: it names the GL constants itself unless gl.h came before.
#include "GLEntries.h"

#include <GL/gl.h>

inline void FillGLEntries()
{
    g_GLEntries.PolygonMode = &glPolygonMode;
    g_GLEntries.FrontFace = &glFrontFace;
    g_GLEntries.Disable = &glDisable;
    g_GLEntries.LineWidth = &glLineWidth;
    g_GLEntries.PointSize = &glPointSize;
    g_GLEntries.Begin = &glBegin;
    g_GLEntries.End = &glEnd;
    g_GLEntries.Normal3fv = &glNormal3fv;
    g_GLEntries.Vertex3fv = &glVertex3fv;
    g_GLEntries.Color3fv = &glColor3fv;
    g_GLEntries.EnableClientState = &glEnableClientState;
    g_GLEntries.DisableClientState = &glDisableClientState;
    g_GLEntries.VertexPointer = &glVertexPointer;
    g_GLEntries.NormalPointer = &glNormalPointer;
    g_GLEntries.ColorPointer = &glColorPointer;
    g_GLEntries.DrawArrays = &glDrawArrays;
    g_GLEntries.PushMatrix = &glPushMatrix;
    g_GLEntries.PopMatrix = &glPopMatrix;
    g_GLEntries.Translatef = &glTranslatef;
}
