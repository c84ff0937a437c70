// Must not compile: platform is the lowest layer and sees no header above it.
#include <tafel/tafel.h>
