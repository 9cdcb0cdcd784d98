#pragma once
// emscripten's OpenAL ships no alext.h. The names of the loopback extension, which its Web Audio
// implementation does not offer (alcIsExtensionPresent says so at run time).

#include <AL/alc.h>

#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
