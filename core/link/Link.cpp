#include "link/Link.h"

#include "link/ByteChannel.h"

Link::Link() = default;
Link::~Link() = default;
