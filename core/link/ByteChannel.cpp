#include "link/ByteChannel.h"
