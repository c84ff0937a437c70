// Must not compile: modify and tafel are sibling options, neither sees the other.
#include "tafel/tafel.h"
