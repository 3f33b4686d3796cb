// Linux links Debian's libstb; here the two stb parts the host reads images and fonts with are compiled in.

// No thread-local state: a DLL loaded at run time has no TLS directory of its own here.
#define STBI_NO_THREAD_LOCALS
#define STB_IMAGE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_truetype.h>
