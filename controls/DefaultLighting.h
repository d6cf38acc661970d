#pragma once
// The light, material and shading every 3-D window of the program starts
// with: one directional light from the viewer's upper right, the current
// colour taken as ambient and diffuse colour of front faces.
void SetDefaultLighting();
