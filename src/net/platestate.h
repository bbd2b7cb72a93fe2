#pragma once

// The board's states are the common library's, so that readers without the network (the seats,
// the check before a meeting) can name them.
#include "common/platestate.h"
