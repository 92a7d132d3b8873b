#pragma once

// The one place that pulls in the GL ES 2.0 API, so the headless core includes no GL header.
#include <GLES2/gl2.h>
