// Linux links Debian's libstb; here the two stb parts the host reads images and fonts with are compiled in.

#define STB_IMAGE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>
