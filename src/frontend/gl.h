#pragma once

// OpenGL 3.3 core entry points, straight from libGL (GLVND exports every core function).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
